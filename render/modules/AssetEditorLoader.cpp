/*
 * Serves both kinds of request through one path that loads nothing and returns id 0.
 */
#include "render/modules/AssetEditorLoader.h"

namespace Vesk::Rendering::SRP::Modules {

int32_t AssetEditorLoader::LoadObject(const std::string&, const std::string&, const std::string&, const std::string&,
                                      Callback callback) {
    // Runs before the caller has received the id, and passes null, which the callback must be able
    // to take.
    if (callback) callback(nullptr);
    return 0;
}

int32_t AssetEditorLoader::LoadObjectAsync(const std::string& bundleName, const std::string& assetName,
                                           const std::string& subAssetName, const std::string& assetType,
                                           Callback callback) {
    return LoadObject(bundleName, assetName, subAssetName, assetType, std::move(callback));
}

} // namespace Vesk::Rendering::SRP::Modules
