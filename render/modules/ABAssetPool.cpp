/*
 * Serves queued asset requests from one bundle, answers them through the loader and keeps the
 * loaded assets in a reference-counted cache. Update drives the work: it finishes loads that have
 * no routine host, serves waiting requests, then unloads assets whose cache time has run out. A
 * delivery adds a reference and Release takes one away; at zero the asset is only stamped with the
 * time, and a new request before it expires brings it back. The static owner map, shared by the
 * pools, leads from an object's instance id to its pool.
 */
#include "render/modules/ABAssetPool.h"

#include "platform/engine/assets/AssetBundle.h"
#include "platform/engine/assets/AssetBundleRequest.h"
#include "platform/engine/assets/Resources.h"
#include "platform/engine/base/Debug.h"
#include "platform/engine/core/Time.h"
#include "render/modules/AssetABDelegateLoader.h"
#include "render/modules/SRPScheduler.h"

namespace Vesk::Rendering::SRP::Modules {

namespace {
std::string NameOf(Zemble::Object* object) { return object ? object->name() : std::string("null"); }
} // namespace

std::unordered_map<int, ABAssetPool*>& ABAssetPool::AssetOwners() {
    static auto* owners = new std::unordered_map<int, ABAssetPool*>();  // outlives every pool
    return *owners;
}

ABAssetPool::ABAssetPool(std::string bundleName, AssetABDelegateLoader* loader)
    : bundleName_(std::move(bundleName)), loader_(loader) {}

ABAssetPool::~ABAssetPool() {
    // No owner entry may outlive its pool.
    auto& owners = AssetOwners();
    for (auto it = owners.begin(); it != owners.end();) {
        if (it->second == this) it = owners.erase(it);
        else ++it;
    }
}

void ABAssetPool::LoadAsset(const std::string& assetName, const std::string& subAssetName,
                            const std::string& assetType, int32_t requestId, bool isAsync) {
    requests_.push_back({assetName, subAssetName, assetType, requestId, isAsync});
}

void ABAssetPool::SetAssetBundle(Zemble::AssetBundle* bundle) {
    if (hasBundle_) {
        Zemble::Debug::LogError("[AssetPool] 不允许重复调用SetAssetBundle");
        return;
    }
    // A null bundle leaves the pool unset, so requests go on waiting and a later call can still
    // supply one.
    if (!bundle) return;
    assetBundle_ = Zemble::Ref<Zemble::AssetBundle>(bundle);
    hasBundle_ = true;
}

bool ABAssetPool::Update(float now) {
    const auto& setting = loader_->loadSetting;
    // Loads started without a routine host finish here, a frame after they started, as the
    // routine would have finished them.
    if (!unhosted_.empty()) {
        // FinishAsync calls out to the loader, so the walk uses a moved-out list that such a call
        // cannot change.
        std::vector<UnhostedLoad> due = std::move(unhosted_);
        unhosted_.clear();
        for (UnhostedLoad& u : due) {
            if (disposed_) break;
            FinishAsync(*u.load, u.request);
        }
    }
    ProcessRequests(now, setting.loadMeshPerFrame, setting.asyncLoadThreadCount);
    // Read after the requests are served, so a true result means that this pass unloaded the last
    // asset. A pool that has not loaded anything yet returns false.
    int32_t before = loadedCount_;
    // Runs after the requests, so one that arrives in the frame of expiry still rescues its asset.
    UnloadExpired(now, setting.cacheTime);
    // A pool with requests still waiting or loading stays, or they would never be answered.
    return loadedCount_ < 1 && before > 0 && requests_.empty() && asyncLoading_ == 0 && unhosted_.empty();
}

void ABAssetPool::ProcessRequests(float, int32_t perFrame, int32_t asyncLimit) {
    if (!hasBundle_) return;
    served_.clear();
    // Requests may join the queue from the callbacks of this walk; they wait for the next frame.
    const size_t waiting = requests_.size();
    for (size_t i = 0; i < waiting && static_cast<int32_t>(served_.size()) < perFrame && !disposed_; ++i) {
        // Copied because a callback may add to requests_ and move its storage.
        AssetRequest request = requests_[i];
        if (request.isAsync) {
            // A skipped request keeps its place and does not use up the frame's allowance. With
            // perFrame 2, asyncLimit 1 and uncached requests async A, async B, sync C, this pass
            // serves A and C, and B waits.
            if (asyncLoading_ >= asyncLimit) continue;
            served_.push_back(i);
            LoadAssetAsync(request);
        } else {
            served_.push_back(i);
            LoadAssetNow(request);
        }
    }
    // Erasing from the back keeps the smaller indexes right: for 0 and 2, entry 2 goes first.
    // Requests added during the walk sit behind them and are not disturbed.
    for (auto it = served_.rbegin(); it != served_.rend(); ++it) requests_.erase(requests_.begin() + *it);
    served_.clear();
}

// The name must match exactly, so the main asset is found only when subAssetName equals its own
// name. Of several matches the first wins.
Zemble::Object* ABAssetPool::FirstNamed(const std::vector<Zemble::Object*>& assets, const std::string& name) {
    for (Zemble::Object* asset : assets) {
        if (asset && asset->name() == name) return asset;
    }
    return nullptr;
}

void ABAssetPool::LoadAssetNow(const AssetRequest& request) {
    if (Zemble::Object* cached = TryGetLoaded(request.assetName, request.subAssetName)) {
        Deliver(cached, request.session);
        return;
    }
    Zemble::AssetBundle* bundle = assetBundle_.get();
    std::vector<Zemble::Object*> assets =
        bundle ? bundle->LoadAssetWithSubAssets(request.assetName, request.assetType) : std::vector<Zemble::Object*>{};
    if (Zemble::Object* asset = FirstNamed(assets, request.subAssetName)) {
        AddLoaded(asset, request.assetName, request.subAssetName);
        Deliver(asset, request.session);
    } else {
        DeliverNothing(request.session);
    }
}

void ABAssetPool::LoadAssetAsync(const AssetRequest& request) {
    if (Zemble::Object* cached = TryGetLoaded(request.assetName, request.subAssetName)) {
        Deliver(cached, request.session);
        return;
    }
    Zemble::AssetBundle* bundle = assetBundle_.get();
    // The reference can be empty although hasBundle_ is set; a null answer keeps the requester
    // from waiting forever.
    if (!bundle) {
        DeliverNothing(request.session);
        return;
    }
    auto load = bundle->LoadAssetWithSubAssetsAsync(request.assetName, request.assetType);
    ++asyncLoading_;
    // Without a routine host (no pipeline engine component) nothing would resume the wait:
    // the pool finishes the load itself.
    if (!SRPScheduler::Instance().RunCoroutine(WaitLoad(weak_from_this(), load, request)))
        unhosted_.push_back({std::move(load), request});
}

// Holds the pool weakly, so a waiting load does not keep it alive. The pool must be owned by a
// shared_ptr, or the lock fails and the load is never finished. A disposed pool gives no answer.
Zemble::Coroutine ABAssetPool::WaitLoad(std::weak_ptr<ABAssetPool> pool, std::shared_ptr<Zemble::AssetBundleRequest> load,
                                        AssetRequest request) {
    co_yield nullptr;
    auto self = pool.lock();
    if (!self || self->disposed_) co_return;
    self->FinishAsync(*load, request);
}

void ABAssetPool::FinishAsync(Zemble::AssetBundleRequest& load, const AssetRequest& request) {
    // Gives the slot back ahead of every return and of the call to the loader, so asyncLimit
    // counts only loads still under way.
    --asyncLoading_;
    std::vector<Zemble::Object*> assets = load.allAssets();
    // Another request may have brought the asset into the cache while this one loaded: hand
    // out that entry, or the cache would count the asset twice and never empty.
    if (Zemble::Object* cached = TryGetLoaded(request.assetName, request.subAssetName)) {
        Deliver(cached, request.session);
        return;
    }
    if (Zemble::Object* asset = FirstNamed(assets, request.subAssetName)) {
        AddLoaded(asset, request.assetName, request.subAssetName);
        Deliver(asset, request.session);
    } else {
        DeliverNothing(request.session);
    }
}

Zemble::Object* ABAssetPool::TryGetLoaded(const std::string& assetName, const std::string& subAssetName) {
    auto& inner = loadedAssets_[assetName];
    auto it = inner.find(subAssetName);
    if (it == inner.end()) return nullptr;
    Zemble::Object* object = it->second.get();
    if (!object) {
        // Destroyed behind the pool's back: forget it so that it is loaded again.
        for (auto n = assetNames_.begin(); n != assetNames_.end(); ++n) {
            if (n->second.first == assetName && n->second.second == subAssetName) {
                UnloadAsset(n->first, nullptr);
                break;
            }
        }
        return nullptr;
    }
    // Cancels a pending release, or UnloadExpired would unload the asset while its new user holds
    // it.
    releasedAt_.erase(object->GetInstanceID());
    return object;
}

void ABAssetPool::AddLoaded(Zemble::Object* object, const std::string& assetName, const std::string& subAssetName) {
    int id = object->GetInstanceID();
    AssetOwners()[id] = this;
    loadedAssets_[assetName][subAssetName] = Zemble::Ref<Zemble::Object>(object);
    assetNames_[id] = {assetName, subAssetName};
    ++loadedCount_;
}

void ABAssetPool::Deliver(Zemble::Object* object, int32_t requestId) {
    // Cached deliveries count too, so each non-null answer needs its own Release.
    ++refCounts_[object->GetInstanceID()];
    loader_->OnAssetLoaded(requestId, object);
}

void ABAssetPool::DeliverNothing(int32_t requestId) { loader_->OnAssetLoaded(requestId, nullptr); }

void ABAssetPool::Release(Zemble::Object* object) {
    if (!object) return;
    auto it = refCounts_.find(object->GetInstanceID());
    if (it == refCounts_.end()) {
        Zemble::Debug::LogError("[AssetPool] 此资源不是通过Pool创建" + NameOf(object));
        return;
    }
    // Two deliveries make the count 2; the first Release leaves 1, the second reaches 0 and starts
    // the cache time. The entry itself stays until the unload.
    if (--it->second < 1) MarkReleased(object);
}

void ABAssetPool::MarkReleased(Zemble::Object* object) {
    int id = object->GetInstanceID();
    if (releasedAt_.count(id)) {
        Zemble::Debug::LogError("[AssetPool]Bug! 释放一个正在释放的资源 " + NameOf(object));
        return;
    }
    releasedAt_[id] = {Zemble::Ref<Zemble::Object>(object), Zemble::Time::realtimeSinceStartup()};
}

void ABAssetPool::UnloadExpired(float now, float cacheTime) {
    toUnload_.clear();
    for (const auto& [id, released] : releasedAt_) {
        // Needs now on the same clock as realtimeSinceStartup, which made the stamp. Released at
        // 10 with a cacheTime of 5, an asset goes at 15.
        if (released.at + cacheTime <= now) toUnload_.emplace_back(id, released.object);
    }
    // Expired entries are collected first because erasing from releasedAt_ during its own walk
    // would invalidate the iterator.
    for (const auto& [id, object] : toUnload_) {
        releasedAt_.erase(id);
        UnloadAsset(id, object.get());
    }
    toUnload_.clear();
}

void ABAssetPool::UnloadAsset(int instanceId, Zemble::Object* object) {
    refCounts_.erase(instanceId);
    auto names = assetNames_.find(instanceId);
    // An id already forgotten stops here, so loadedCount_ falls only once per asset. This happens
    // when TryGetLoaded dropped a destroyed object whose release stamp had yet to expire.
    if (names == assetNames_.end()) return;
    auto inner = loadedAssets_.find(names->second.first);
    if (inner != loadedAssets_.end()) inner->second.erase(names->second.second);
    assetNames_.erase(names);
    AssetOwners().erase(instanceId);
    if (object) Zemble::Resources::UnloadAsset(object);
    --loadedCount_;
}

void ABAssetPool::Dispose() {
    // Set even without a bundle, as it also ends the loops in Update when a callback disposes of
    // the pool.
    disposed_ = true;
    if (!hasBundle_) return;
    assetBundle_ = {};
    hasBundle_ = false;
    loader_->ReleaseAssetBundle(bundleName_);
}

ABAssetPool* ABAssetPool::GetAssetPool(Zemble::Object* object) {
    auto it = object ? AssetOwners().find(object->GetInstanceID()) : AssetOwners().end();
    if (it == AssetOwners().end()) {
        Zemble::Debug::LogError("[AssetPool] GetAssetPool Fail! " + NameOf(object));
        return nullptr;
    }
    return it->second;
}

// Empties only the lookup; the pools keep their assets and counts, but GetAssetPool no longer
// finds the owners.
void ABAssetPool::ClearAssetPools() { AssetOwners().clear(); }

int32_t ABAssetPool::RefCount(Zemble::Object* object) const {
    auto it = object ? refCounts_.find(object->GetInstanceID()) : refCounts_.end();
    // An asset with all references released still reports 0 until it is unloaded; an object
    // without a count gives -1.
    return it == refCounts_.end() ? -1 : it->second;
}

bool ABAssetPool::IsReleased(Zemble::Object* object) const {
    return object && releasedAt_.count(object->GetInstanceID()) > 0;
}

} // namespace Vesk::Rendering::SRP::Modules
