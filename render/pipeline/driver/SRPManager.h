#pragma once
// The scripts' manager of the render pipeline: hands out and tracks temporary render textures,
// owns the asset-bundle loader through which the render modules load their assets (the
// loader itself lives in the modules, reached through the modules' table), and cleans up when
// the game stops or restarts. Lives for the process; main thread only.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/core/Ref.h"
#include "platform/engine/core/RenderTextureFormat.h"
#include "platform/engine/render/RenderTexture.h"

namespace Zemble {
class AssetBundle;
}

namespace Vesk::Rendering::SRP {

class SRPManager {
public:
    // Asks the game's asset pipeline for a bundle (name, whether asynchronously) and gives one
    // back.
    using LoadAssetBundleDelegate = std::function<void(const std::string&, bool)>;
    using ReleaseAssetBundleDelegate = std::function<void(const std::string&)>;

    static SRPManager& Instance();
    // A manager of its own (tests); the scripts' New.
    SRPManager() = default;

    Zemble::RenderTexture* GetTemporaryRT(float percent, int32_t depthBits, Zemble::RenderTextureFormat format);
    void ReleaseTemporaryRT(Zemble::RenderTexture* texture);
    // False when a delegate is empty or a loader exists already (the first is kept).
    bool CreateAssetBundleLoader(LoadAssetBundleDelegate load, ReleaseAssetBundleDelegate release);
    void OnAssetBundleLoaded(const std::string& bundleName, Zemble::AssetBundle* bundle);
    void SetIsABMode(int32_t mode);
    void ReleaseAssetBundleLoader();
    void DisposeAllTerrains();
    // The game stops or restarts: terrains, tracked textures and the loader go.
    void OnGameStop();

    bool hasLoader() const { return hasLoader_; }
    size_t trackedCount() const { return tracked_.size(); }
    int StopCount() const { return stopCount_; }

private:
    std::vector<Zemble::Ref<Zemble::RenderTexture>> tracked_;  // null once destroyed
    bool hasLoader_ = false;
    int stopCount_ = 0;
};

} // namespace Vesk::Rendering::SRP
