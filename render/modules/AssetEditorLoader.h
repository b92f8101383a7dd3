#pragma once
// The loader used while asset-bundle mode is off: every request completes at once with nothing.
#include "render/modules/IAssetLoader.h"

namespace Vesk::Rendering::SRP::Modules {

class AssetEditorLoader final : public IAssetLoader {
public:
    int32_t LoadObject(const std::string& bundleName, const std::string& assetName, const std::string& subAssetName,
                       const std::string& assetType, Callback callback) override;
    int32_t LoadObjectAsync(const std::string& bundleName, const std::string& assetName,
                            const std::string& subAssetName, const std::string& assetType, Callback callback) override;
    void ReleaseObject(Zemble::Object*) override {}
    void CancelLoad(int32_t) override {}
};

} // namespace Vesk::Rendering::SRP::Modules
