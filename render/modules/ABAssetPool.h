#pragma once
// The assets of one bundle, as the asset-bundle loader hands them out: requests queue until
// the bundle arrives and are served within the loader's per-frame and in-flight limits; loaded
// assets are cached with reference counts and unloaded a cache time after their last release.
// Main thread only.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/engine/core/Coroutine.h"
#include "platform/engine/core/Ref.h"

namespace Zemble {
class AssetBundle;
class AssetBundleRequest;
class Object;
}

namespace Vesk::Rendering::SRP::Modules {

class AssetABDelegateLoader;

struct AssetRequest {
    std::string assetName;
    std::string subAssetName;
    std::string assetType;
    int32_t session = 0;  // the request id
    bool isAsync = false;
};

class ABAssetPool : public std::enable_shared_from_this<ABAssetPool> {
public:
    ABAssetPool(std::string bundleName, AssetABDelegateLoader* loader);
    ~ABAssetPool();
    ABAssetPool(const ABAssetPool&) = delete;
    ABAssetPool& operator=(const ABAssetPool&) = delete;

    const std::string& bundleName() const { return bundleName_; }
    void LoadAsset(const std::string& assetName, const std::string& subAssetName, const std::string& assetType,
                   int32_t requestId, bool isAsync);
    // The first bundle stays; a second is logged.
    void SetAssetBundle(Zemble::AssetBundle* bundle);
    // True when the pool has just become empty and is to be removed.
    bool Update(float now);
    void Release(Zemble::Object* object);
    // Forgets the bundle and gives it back to the game.
    void Dispose();

    // The pool that handed the object out; logged when none did.
    static ABAssetPool* GetAssetPool(Zemble::Object* object);
    static void ClearAssetPools();

    bool hasAssetBundle() const { return hasBundle_; }
    int32_t loadedCount() const { return loadedCount_; }
    int32_t asyncLoading() const { return asyncLoading_; }
    size_t RequestCount() const { return requests_.size(); }
    // Hand-outs not yet released; -1 when the pool does not know the object.
    int32_t RefCount(Zemble::Object* object) const;
    bool IsReleased(Zemble::Object* object) const;

private:
    struct Released {
        Zemble::Ref<Zemble::Object> object;
        float at = 0.0f;
    };

    void ProcessRequests(float now, int32_t perFrame, int32_t asyncLimit);
    void LoadAssetNow(const AssetRequest& request);
    void LoadAssetAsync(const AssetRequest& request);
    static Zemble::Coroutine WaitLoad(std::weak_ptr<ABAssetPool> pool, std::shared_ptr<Zemble::AssetBundleRequest> load,
                                      AssetRequest request);
    void FinishAsync(Zemble::AssetBundleRequest& load, const AssetRequest& request);
    static Zemble::Object* FirstNamed(const std::vector<Zemble::Object*>& assets, const std::string& name);
    Zemble::Object* TryGetLoaded(const std::string& assetName, const std::string& subAssetName);
    void AddLoaded(Zemble::Object* object, const std::string& assetName, const std::string& subAssetName);
    void Deliver(Zemble::Object* object, int32_t requestId);
    void DeliverNothing(int32_t requestId);
    void MarkReleased(Zemble::Object* object);
    void UnloadExpired(float now, float cacheTime);
    void UnloadAsset(int instanceId, Zemble::Object* object);

    static std::unordered_map<int, ABAssetPool*>& AssetOwners();

    std::string bundleName_;
    AssetABDelegateLoader* loader_;
    Zemble::Ref<Zemble::AssetBundle> assetBundle_;
    bool hasBundle_ = false;
    bool disposed_ = false;
    std::vector<AssetRequest> requests_;
    std::unordered_map<std::string, std::unordered_map<std::string, Zemble::Ref<Zemble::Object>>> loadedAssets_;
    std::unordered_map<int, int32_t> refCounts_;
    std::unordered_map<int, std::pair<std::string, std::string>> assetNames_;
    int32_t loadedCount_ = 0;
    std::map<int, Released> releasedAt_;  // by instance id
    int32_t asyncLoading_ = 0;
    struct UnhostedLoad {
        std::shared_ptr<Zemble::AssetBundleRequest> load;
        AssetRequest request;
    };
    std::vector<UnhostedLoad> unhosted_;
    std::vector<size_t> served_;
    std::vector<std::pair<int, Zemble::Ref<Zemble::Object>>> toUnload_;
};

} // namespace Vesk::Rendering::SRP::Modules
