#pragma once
// Loads a scene of a bundle asynchronously once the bundle is open. The scene is named by its
// file name without folders and extension. The failed form carries its error from the start.
#include <memory>
#include <string>

#include "framework/assets/WaitLoadLevel.h"
#include "platform/engine/core/AsyncOperation.h"
#include "platform/engine/base/Format.h"
#include "platform/engine/core/SceneManager.h"

namespace Takrel {

class AssetBundleManager;

class WaitLoadLevelFull : public WaitLoadLevel {
public:
    WaitLoadLevelFull(AssetBundleManager* manager, std::string bundleName, const std::string& levelName,
                      Zemble::LoadSceneMode loadMode);
    template <class... A>
    static std::shared_ptr<WaitLoadLevelFull> Failed(std::string_view format, const A&... args) {
        auto wait = std::make_shared<WaitLoadLevelFull>(nullptr, std::string(), std::string(), Zemble::LoadSceneMode::Single);
        wait->error_ = Zemble::Format(format, args...);
        return wait;
    }

    bool keepWaiting() override;
    bool Update() override;
    float Progress() const override { return asyncOpt_ ? asyncOpt_->progress() : 0.0f; }
    const std::string& LevelName() const { return levelName_; }

    // "Assets/Scenes/Town.scene" -> "Town".
    static std::string SceneNameOf(const std::string& path);

private:
    AssetBundleManager* manager_;
    std::string assetBundleName_;
    std::string levelName_;
    Zemble::LoadSceneMode loadMode_;
    std::shared_ptr<Zemble::AsyncOperation> asyncOpt_;
    bool started_ = false;
};

} // namespace Takrel
