#pragma once
// The version text of a manifest: h = 397, then h = h * 397 ^ (xor of the hash's four words)
// for every bundle in order and again for every bundle with a variant, in wrapping 32-bit
// arithmetic; printed as upper-case hex with at least four digits.
#include <string>

namespace Zemble {
class AssetBundleManifest;
}

namespace Takrel {

class AssetBundleManifestExtension {
public:
    static std::string CalculateVersion(const Zemble::AssetBundleManifest& manifest);
};

} // namespace Takrel
