/*
 * Fetches an asset with one blocking call in the first step that finds the bundle's item without
 * an error, and keeps a reference to the result for GetObject.
 */
#include "framework/assets/WaitLoadObjectFullSync.h"

#include "framework/assets/AssetBundleItem.h"
#include "framework/assets/AssetBundleManager.h"

namespace Takrel {

WaitLoadObjectFullSync::WaitLoadObjectFullSync(AssetBundleManager* manager, std::string bundleName, std::string assetName,
                                               std::string assetType)
    : manager_(manager), assetBundleName_(std::move(bundleName)), assetName_(std::move(assetName)), assetType_(std::move(assetType)) {}

bool WaitLoadObjectFullSync::Update() {
    if (!manager_ || loaded_ || !error_.empty()) return false;
    auto item = manager_->GetAssetBundle(assetBundleName_);
    if (!item) return true;
    if (!item->Error().empty()) {
        error_ = item->Error();
        return false;
    }
    assetObj_ = item->AssetBundle()->LoadAsset(assetName_, assetType_);
    // Kept apart from assetObj_ because the load may yield null; testing the object alone would
    // wait for ever.
    loaded_ = true;
    return false;
}

} // namespace Takrel
