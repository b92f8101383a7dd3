#pragma once
// The manifest of a set of bundles: every bundle name in order, which have variants, each
// bundle's content hash and its direct and all (transitive) dependencies.
#include <map>
#include <string>
#include <vector>

#include "platform/engine/assets/AssetBundleIndex.h"
#include "platform/engine/assets/Hash128.h"
#include "platform/engine/core/Object.h"

namespace Zemble {

class AssetBundleManifest : public Object {
public:
    static constexpr const char* kAssetType = "AssetBundleManifest";
    std::string TypeName() const override { return kAssetType; }

    // Null with the reason in error when a hash is malformed, a name repeats or a dependency
    // names a bundle the manifest does not list.
    static AssetBundleManifest* Create(const AssetBundleManifestData& data, std::string& error);

    std::vector<std::string> GetAllAssetBundles() const { return names_; }
    std::vector<std::string> GetAllAssetBundlesWithVariant() const;
    // The zero hash for a bundle the manifest does not list.
    Hash128 GetAssetBundleHash(const std::string& bundle) const;
    std::vector<std::string> GetDirectDependencies(const std::string& bundle) const;
    // Direct dependencies first, then theirs, each once, never the bundle itself.
    std::vector<std::string> GetAllDependencies(const std::string& bundle) const;

private:
    struct Entry {
        Hash128 hash;
        bool hasVariant = false;
        std::vector<std::string> direct;
        std::vector<std::string> all;
    };
    std::vector<std::string> names_;
    std::map<std::string, Entry> entries_;
};

} // namespace Zemble
