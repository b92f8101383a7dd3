/*
 * Loads a scene with one blocking call in the first step that finds an item for the bundle without
 * an error. Until then Update returns true to be stepped again; an item's error is copied and ends
 * both stepping and waiting.
 */
#include "framework/assets/WaitLoadLevelFullSync.h"

#include "framework/assets/AssetBundleItem.h"
#include "framework/assets/AssetBundleManager.h"
#include "framework/assets/WaitLoadLevelFull.h"

namespace Takrel {

WaitLoadLevelFullSync::WaitLoadLevelFullSync(AssetBundleManager* manager, std::string bundleName, const std::string& levelName,
                                             Zemble::LoadSceneMode loadMode)
    : manager_(manager),
      assetBundleName_(std::move(bundleName)),
      levelName_(WaitLoadLevelFull::SceneNameOf(levelName)),
      loadMode_(loadMode) {}

bool WaitLoadLevelFullSync::Update() {
    if (!manager_ || complete_ || !error_.empty()) return false;
    // No item yet means the bundle is still pending, not failed; failure shows only in the item's
    // error.
    auto item = manager_->GetAssetBundle(assetBundleName_);
    if (!item) return true;
    if (!item->Error().empty()) {
        error_ = item->Error();
        return false;
    }
    Zemble::SceneManager::LoadScene(levelName_, loadMode_);
    complete_ = true;
    return false;
}

} // namespace Takrel
