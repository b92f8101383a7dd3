#pragma once
// The module asset loader over the game's asset pipeline: the game loads and takes back whole
// bundles through two delegates; a pool per bundle loads, caches and unloads its assets.
// Main thread only.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "render/modules/SRPScheduler.h"
#include "render/modules/ABAssetPool.h"
#include "render/modules/IAssetLoader.h"

namespace Zemble {
class AssetBundle;
}

namespace Vesk::Rendering::SRP::Modules {

class AssetABDelegateLoader final : public IAssetLoader, public std::enable_shared_from_this<AssetABDelegateLoader> {
public:
    // (bundle name, async): the game answers later with OnAssetBundleLoaded.
    using LoadAssetBundleDelegate = std::function<void(const std::string&, bool)>;
    using ReleaseAssetBundleDelegate = std::function<void(const std::string&)>;

    // The LOD module overwrites these with its settings asset's when given the loader.
    struct LoadSetting {
        int32_t loadMeshPerFrame = 5;      // requests served per pool and frame
        int32_t asyncLoadThreadCount = 5;  // asynchronous loads in flight per pool
        float cacheTime = 120.0f;          // seconds a released asset stays loaded
    };

    // Joins the module scheduler's frame listeners.
    AssetABDelegateLoader(LoadAssetBundleDelegate loadAssetBundle, ReleaseAssetBundleDelegate releaseAssetBundle);
    ~AssetABDelegateLoader() override;
    AssetABDelegateLoader(const AssetABDelegateLoader&) = delete;
    AssetABDelegateLoader& operator=(const AssetABDelegateLoader&) = delete;

    int32_t LoadObject(const std::string& bundleName, const std::string& assetName, const std::string& subAssetName,
                       const std::string& assetType, Callback callback) override;
    int32_t LoadObjectAsync(const std::string& bundleName, const std::string& assetName,
                            const std::string& subAssetName, const std::string& assetType, Callback callback) override;
    void ReleaseObject(Zemble::Object* object) override;
    // The load goes on; its result is released when it arrives.
    void CancelLoad(int32_t requestId) override;

    void OnAssetBundleLoaded(const std::string& bundleName, Zemble::AssetBundle* bundle);
    void OnAssetLoaded(int32_t requestId, Zemble::Object* object);
    void ReleaseAssetBundle(const std::string& bundleName);
    // Once per frame, from the scheduler.
    void Update();
    void Dispose();

    LoadSetting loadSetting;

    ABAssetPool* FindPool(const std::string& bundleName) const;
    size_t PoolCount() const { return pools_.size(); }
    size_t WaitingCallbackCount() const { return callbacks_.size(); }

private:
    void RequestAsset(const std::string& bundleName, const std::string& assetName, const std::string& subAssetName,
                      const std::string& assetType, int32_t requestId, bool isAsync);

    // A call out to the game (its delegates, a request's callback) may release this loader:
    // the caller keeps it until the call returns, then stops once it finds it disposed.
    std::shared_ptr<AssetABDelegateLoader> Hold() { return weak_from_this().lock(); }
    void CallRelease(const std::string& bundleName);

    LoadAssetBundleDelegate loadAssetBundle_;
    ReleaseAssetBundleDelegate releaseAssetBundle_;
    std::map<int32_t, Callback> callbacks_;
    std::map<std::string, std::shared_ptr<ABAssetPool>> pools_;
    SRPScheduler::ListenerHandle frameListener_;
    bool listening_ = false;
    bool disposed_ = false;
    std::vector<std::shared_ptr<ABAssetPool>> poolsToRemove_;
};

} // namespace Vesk::Rendering::SRP::Modules
