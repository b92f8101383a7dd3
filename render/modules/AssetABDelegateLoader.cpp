/*
 * Routes asset requests to one pool per bundle and results back to their callbacks. A request
 * stores its callback under a fresh id, finds or creates the bundle's pool, asks the game for the
 * bundle when the pool is new, and queues there. The scheduler's frame listener drives the pools
 * through Update, which also retires those that report themselves empty. Results come back by id
 * through OnAssetLoaded. Delegates and callbacks may call in again or dispose the loader, so state
 * is settled before such a call and disposed_ is read again after it.
 */
#include "render/modules/AssetABDelegateLoader.h"

#include "platform/engine/core/Time.h"
#include "render/modules/Loaders.h"

namespace Vesk::Rendering::SRP::Modules {

// The listener captures a bare this, so Dispose has to remove it before the object goes away.
AssetABDelegateLoader::AssetABDelegateLoader(LoadAssetBundleDelegate loadAssetBundle,
                                             ReleaseAssetBundleDelegate releaseAssetBundle)
    : loadAssetBundle_(std::move(loadAssetBundle)), releaseAssetBundle_(std::move(releaseAssetBundle)) {
    // The scheduler skips a listener removed while it walks, and Dispose removes this one.
    frameListener_ = SRPScheduler::Instance().AddFrameListener([this] { Update(); });
    listening_ = true;
}

AssetABDelegateLoader::~AssetABDelegateLoader() { Dispose(); }

int32_t AssetABDelegateLoader::LoadObject(const std::string& bundleName, const std::string& assetName,
                                          const std::string& subAssetName, const std::string& assetType,
                                          Callback callback) {
    int32_t requestId = Loaders::Instance().NextRequestId();
    // Stored before the request is made, so that a result arriving during RequestAsset already
    // finds its callback.
    callbacks_[requestId] = std::move(callback);
    RequestAsset(bundleName, assetName, subAssetName, assetType, requestId, false);
    return requestId;
}

int32_t AssetABDelegateLoader::LoadObjectAsync(const std::string& bundleName, const std::string& assetName,
                                               const std::string& subAssetName, const std::string& assetType,
                                               Callback callback) {
    int32_t requestId = Loaders::Instance().NextRequestId();
    callbacks_[requestId] = std::move(callback);
    RequestAsset(bundleName, assetName, subAssetName, assetType, requestId, true);
    return requestId;
}

void AssetABDelegateLoader::RequestAsset(const std::string& bundleName, const std::string& assetName,
                                         const std::string& subAssetName, const std::string& assetType,
                                         int32_t requestId, bool isAsync) {
    if (disposed_) return;
    auto hold = Hold();
    auto it = pools_.find(bundleName);
    if (it == pools_.end()) {
        // The pool goes in before the game is asked: OnAssetBundleLoaded looks it up by name, and
        // an answer from inside the delegate would otherwise be handed straight back.
        pools_.emplace(bundleName, std::make_shared<ABAssetPool>(bundleName, this));
        if (loadAssetBundle_) {
            // From a copy: the game may release this loader (and so its delegates) meanwhile.
            LoadAssetBundleDelegate load = loadAssetBundle_;
            load(bundleName, isAsync);
            if (disposed_) return;
        }
        // The game may have answered at once and so changed the pools.
        it = pools_.find(bundleName);
        if (it == pools_.end()) return;
    }
    // The local reference keeps the pool alive through LoadAsset, even if that call leads to its
    // removal from pools_.
    std::shared_ptr<ABAssetPool> pool = it->second;
    pool->LoadAsset(assetName, subAssetName, assetType, requestId, isAsync);
}

void AssetABDelegateLoader::OnAssetBundleLoaded(const std::string& bundleName, Zemble::AssetBundle* bundle) {
    if (disposed_) return;
    auto it = pools_.find(bundleName);
    if (it != pools_.end()) {
        it->second->SetAssetBundle(bundle);
        return;
    }
    // With no pool under this name nothing here would use the bundle, so it goes back at once.
    CallRelease(bundleName);
}

void AssetABDelegateLoader::CallRelease(const std::string& bundleName) {
    if (!releaseAssetBundle_) return;
    auto hold = Hold();
    // Copies: the game may release this loader, or the pool that owns the name, meanwhile.
    ReleaseAssetBundleDelegate release = releaseAssetBundle_;
    const std::string name = bundleName;
    release(name);
}

void AssetABDelegateLoader::OnAssetLoaded(int32_t requestId, Zemble::Object* object) {
    auto it = callbacks_.find(requestId);
    if (it != callbacks_.end()) {
        // Moved out and erased before the call: an id is answered at most once, and the callback
        // can cancel or request freely without invalidating an iterator still in use.
        Callback callback = std::move(it->second);
        callbacks_.erase(it);
        auto hold = Hold();
        if (callback) callback(object);
        return;
    }
    // The request was cancelled, so nobody will release this hand-out later; it is given back
    // here, or the asset would stay referenced.
    if (object) ReleaseObject(object);
}

void AssetABDelegateLoader::ReleaseObject(Zemble::Object* object) {
    if (ABAssetPool* pool = ABAssetPool::GetAssetPool(object)) pool->Release(object);
}

void AssetABDelegateLoader::CancelLoad(int32_t requestId) { callbacks_.erase(requestId); }

void AssetABDelegateLoader::ReleaseAssetBundle(const std::string& bundleName) { CallRelease(bundleName); }

void AssetABDelegateLoader::Update() {
    if (disposed_) return;
    auto hold = Hold();
    poolsToRemove_.clear();
    float now = Zemble::Time::realtimeSinceStartup();
    // Callbacks run inside a pool's update and may ask for new bundles.
    std::vector<std::shared_ptr<ABAssetPool>> pools;
    pools.reserve(pools_.size());
    for (const auto& [name, pool] : pools_) pools.push_back(pool);
    for (const auto& pool : pools) {
        // A callback run by the previous pool may have disposed the loader; the remaining pools in
        // the copy are then already disposed.
        if (disposed_) return;
        if (pool->Update(now)) poolsToRemove_.push_back(pool);
    }
    // Taken out: disposing a pool hands its bundle back to the game, which may call in here.
    std::vector<std::shared_ptr<ABAssetPool>> removing = std::move(poolsToRemove_);
    poolsToRemove_.clear();
    for (const auto& pool : removing) {
        if (disposed_) return;
        auto it = pools_.find(pool->bundleName());
        // Erased before Dispose, so that a request made while the bundle goes back starts a new
        // pool. The comparison spares a newer pool under the same name.
        if (it != pools_.end() && it->second == pool) pools_.erase(it);
        pool->Dispose();
    }
}

// The order matters: disposed_ comes first, so that calls coming back in stop early, and the
// delegates are cleared last, because disposing the pools still has to hand their bundles back.
// Waiting callbacks are dropped without being called.
void AssetABDelegateLoader::Dispose() {
    disposed_ = true;
    if (listening_) {
        SRPScheduler::Instance().RemoveFrameListener(frameListener_);
        frameListener_.reset();
        listening_ = false;
    }
    callbacks_.clear();
    // Moved to a local, so that calls made while the pools are disposed cannot disturb this walk.
    auto pools = std::move(pools_);
    pools_.clear();
    for (const auto& [name, pool] : pools) pool->Dispose();
    ABAssetPool::ClearAssetPools();
    loadAssetBundle_ = nullptr;
    releaseAssetBundle_ = nullptr;
}

// The pointer is borrowed and null when there is no such pool; a later Update may remove the pool.
ABAssetPool* AssetABDelegateLoader::FindPool(const std::string& bundleName) const {
    auto it = pools_.find(bundleName);
    return it == pools_.end() ? nullptr : it->second.get();
}

} // namespace Vesk::Rendering::SRP::Modules
