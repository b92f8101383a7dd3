#pragma once
// Loads a scene of a bundle with the engine's synchronous scene load once the bundle is open.
#include <string>

#include "framework/assets/WaitLoadLevel.h"
#include "platform/engine/core/SceneManager.h"

namespace Takrel {

class AssetBundleManager;

class WaitLoadLevelFullSync : public WaitLoadLevel {
public:
    WaitLoadLevelFullSync(AssetBundleManager* manager, std::string bundleName, const std::string& levelName,
                          Zemble::LoadSceneMode loadMode);

    bool keepWaiting() override { return error_.empty() && !complete_; }
    bool Update() override;
    float Progress() const override { return 1.0f; }
    const std::string& LevelName() const { return levelName_; }

private:
    AssetBundleManager* manager_;
    std::string assetBundleName_;
    std::string levelName_;
    Zemble::LoadSceneMode loadMode_;
    bool complete_ = false;
};

} // namespace Takrel
