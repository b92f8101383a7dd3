/*
 * Starts an asynchronous scene load as soon as the manager has an item for the bundle. Update asks
 * for that item on each step, copies its error if it has one, and otherwise starts the load.
 * Stepping ends there, while keepWaiting goes on following the engine operation until it is done.
 */
#include "framework/assets/WaitLoadLevelFull.h"

#include "framework/assets/AssetBundleItem.h"
#include "framework/assets/AssetBundleManager.h"

namespace Takrel {

// The folder is cut before the extension, so a dot in a folder name does no harm: "Maps.v1/Town"
// gives "Town", and "Maps/Town.v2.scene" gives "Town.v2".
std::string WaitLoadLevelFull::SceneNameOf(const std::string& path) {
    size_t slash = path.find_last_of("/\\");
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    size_t dot = name.find_last_of('.');
    if (dot != std::string::npos) name.erase(dot);
    return name;
}

WaitLoadLevelFull::WaitLoadLevelFull(AssetBundleManager* manager, std::string bundleName, const std::string& levelName,
                                     Zemble::LoadSceneMode loadMode)
    : manager_(manager), assetBundleName_(std::move(bundleName)), levelName_(SceneNameOf(levelName)), loadMode_(loadMode) {}

bool WaitLoadLevelFull::keepWaiting() {
    if (asyncOpt_) return !asyncOpt_->isDone();
    // A scene load that could not start (the scene is not in the bundle) ends at once.
    if (started_) return false;
    return error_.empty();
}

bool WaitLoadLevelFull::Update() {
    if (!manager_ || started_ || !error_.empty()) return false;
    auto item = manager_->GetAssetBundle(assetBundleName_);
    if (!item) return true;
    if (!item->Error().empty()) {
        error_ = item->Error();
        return false;
    }
    // Set before the outcome is known, so a refused load is not tried again.
    started_ = true;
    asyncOpt_ = Zemble::SceneManager::LoadSceneAsync(levelName_, loadMode_);
    if (!asyncOpt_) error_ = "Can not load scene " + levelName_ + " from bundle " + assetBundleName_ + ".";
    return false;
}

} // namespace Takrel
