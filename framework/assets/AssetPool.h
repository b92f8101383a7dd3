#pragma once
// The shared design of the typed asset pools (PrefabPool, SpritePool, TexturePool,
// MaterialPool, FontPool, ScriptablePool): one entry per asset with a reference count, the
// asset's bundle kept alive while anything holds the asset, and eviction once the count has
// stayed at zero for the entry's release delay. What differs between pools is the row of
// PoolTraits for T. Main thread only.
//
// The pool's state lives in a shared block so that load routines still in flight when a pool
// made with `New` goes away end without touching freed memory.
#include <deque>
#include <functional>
#include <memory>
#include <memory_resource>
#include <unordered_map>

#include "framework/assets/AssetCache.h"
#include "framework/core/DictionaryExtensions.h"
#include "framework/core/IntRange.h"
#include "platform/engine/base/Errors.h"

namespace Takrel {

template <class T>
class AssetPool {
public:
    using Cache = AssetCache<T>;
    using Waiter = WaitLoadPooled<T>;
    using Complete = std::function<void(T*)>;
    // The entries' nodes come from the pool's own memory, close together: the per-frame sweep
    // walks them all, and nodes spread over the heap made it wait on memory at every step.
    using Caches = std::pmr::unordered_map<AssetID, std::shared_ptr<Cache>>;
    using Lookup = typename Cache::Lookup;

    // One queued request of a queued pool.
    struct LoadItem {
        AssetID assetId;
        Complete complete;
    };

    AssetPool() : s_(std::make_shared<Shared>()) {
        s_->defaultReleaseAfterFree = Traits().defaultReleaseAfterFree;
        s_->maxLoadingCount = Traits().maxLoadingCount;
        EnsureAssetPipeline();
        RegisterStep();
    }
    // A pool made with New gives back what it holds when it goes.
    virtual ~AssetPool() {
        if (Scheduler::HasFrameListener(updateHandle_)) Scheduler::RemoveFrameListener(updateHandle_);
        Clear();
    }
    AssetPool(const AssetPool&) = delete;
    AssetPool& operator=(const AssetPool&) = delete;

    static const PoolTraits& Traits() { return PoolTraitsOf<T>(); }
    static Logger& logger() {
        static Logger& l = LogSystem::GetLogger(Traits().poolName);
        return l;
    }

    // Gives one reference back; with destroy and no reference left, evicts the entry at once.
    void Free(T* asset, bool destroy = false) {
        if (!asset) {
            logger().LogError(Traits().freeNull);
            return;
        }
        auto it = s_->lookup->find(Zemble::Ref<T>(asset));
        if (it == s_->lookup->end()) {
            logger().LogWarning(kNotAllocatedByPool, asset->name());
            return;
        }
        std::shared_ptr<Cache> cache = it->second;
        cache->Release();
        if (destroy && cache->ReferenceCount() == 0) {
            cache->Evict();
            auto found = s_->caches.find(cache->AssetID());
            if (found != s_->caches.end() && found->second == cache) s_->caches.erase(found);
        }
    }

    // Evicts at once every entry without references; failed entries are dropped.
    void ClearAllUnused() {
        DictionaryExtensions::RemoveAll(s_->caches, [](const AssetID&, const std::shared_ptr<Cache>& cache) {
            if (!cache->Error().empty()) return true;
            if (cache->ReferenceCount() != 0) return false;
            cache->Evict();
            return true;
        });
    }

    // Forgets every entry. The bundle uses the entries hold go back (those of loads still in
    // flight when they end); the assets themselves stay.
    void Clear() {
        for (auto& [id, cache] : s_->caches) cache->Detach();
        s_->caches.clear();
        s_->lookup->clear();
    }

    float DefaultReleaseAfterFree() const { return s_->defaultReleaseAfterFree; }
    void SetDefaultReleaseAfterFree(float value) {
        s_->defaultReleaseAfterFree = value;
        for (auto& [id, cache] : s_->caches) cache->SetDefaultReleaseAfterFree(value);
    }

    // The per-frame step: the queue dispatch (queued pools), then the sweep (queued pools at
    // most once per sweep interval).
    void Update() {
        if (Traits().queued) QueueDispatch(s_);
        if (Traits().sweepInterval > 0) {
            float now = Traits().Now();
            if (now - s_->lastCheckSweepTime < Traits().sweepInterval) return;
            s_->lastCheckSweepTime = now;
        }
        Sweep();
    }

    // One timed sweep: failed entries are dropped, idle entries past their delay evicted (at
    // most the pool's cap of them).
    void Sweep() {
        float now = Traits().Now();
        s_->unloadedCountInTime = 0;
        Shared* s = s_.get();
        DictionaryExtensions::RemoveAll(s->caches, [s, now](const AssetID&, const std::shared_ptr<Cache>& cache) {
            if (!cache->Error().empty()) return true;
            if (cache->HasDied()) {
                cache->Evict();
                return true;
            }
            if (cache->ReferenceCount() != 0) return false;
            int cap = Traits().sweepCap;
            if (cap > 0 && s->unloadedCountInTime >= cap) return false;
            if (!(now > cache->LastFreeTime() + cache->ReleaseAfterFree())) return false;
            ++s->unloadedCountInTime;
            cache->Evict();
            return true;
        });
    }

    // Back to the state of construction: forgets every entry (as Clear) and queued request,
    // restores the defaults and the sweep clock, and registers the per-frame step again when
    // it was dropped. For tests and a restart of the game.
    void Reset() {
        Clear();
        s_->loadQueue.clear();
        s_->loadingCount = 0;
        ++s_->generation;
        s_->unloadedCountInTime = 0;
        s_->lastCheckSweepTime = 0;
        s_->defaultReleaseAfterFree = Traits().defaultReleaseAfterFree;
        s_->maxLoadingCount = Traits().maxLoadingCount;
        EnsureAssetPipeline();
        if (!Scheduler::HasFrameListener(updateHandle_)) RegisterStep();
    }

    // Diagnostics and tests.
    size_t CacheCount() const { return s_->caches.size(); }
    size_t LookupCount() const { return s_->lookup->size(); }
    size_t QueueLength() const { return s_->loadQueue.size(); }
    int LoadingCount() const { return s_->loadingCount; }
    int MaxLoadingCount() const { return s_->maxLoadingCount; }
    std::shared_ptr<Cache> FindCache(const AssetID& id) const {
        auto it = s_->caches.find(id);
        return it == s_->caches.end() ? nullptr : it->second;
    }
    std::shared_ptr<Cache> FindCache(T* asset) const {
        auto it = s_->lookup->find(Zemble::Ref<T>(asset));
        return it == s_->lookup->end() ? nullptr : it->second;
    }
    // Visits every entry (benchmarks, diagnostics).
    const Caches& Entries() const { return s_->caches; }

protected:
    struct Shared {
        std::pmr::unsynchronized_pool_resource nodes;
        Caches caches{&nodes};
        std::shared_ptr<Lookup> lookup = std::make_shared<Lookup>();
        float defaultReleaseAfterFree = 30.0f;
        int32_t unloadedCountInTime = 0;
        float lastCheckSweepTime = 0.0f;
        std::deque<LoadItem> loadQueue;
        int32_t maxLoadingCount = 0;
        int32_t loadingCount = 0;
        // Counts resets: a queued load begun before one must not count down the new state's
        // loads (it would go negative when it ends).
        uint32_t generation = 0;
    };

    // Queued pools: normalises the name, then loads now (isSync, or a bundle that is not in
    // the local cache) or queues the request for the per-frame dispatch.
    void LoadQueued(const AssetID& assetID, Complete complete, bool isSync) {
        if (!complete) throw Zemble::ArgumentNullException("Value cannot be null. (Parameter 'complete')");
        AssetID id = Traits().Normalise(assetID);
        if (isSync) {
            Run(LoadImpl(s_, id, complete, true, false), id, complete);
        } else if (AssetManager::IsVersionCached(id.BundleName())) {
            s_->loadQueue.push_back(LoadItem{std::move(id), std::move(complete)});
        } else {
            Run(LoadImpl(s_, id, complete, false, false), id, complete);
        }
    }

    // Pools without a queue: the name as given, loaded now.
    void LoadDirect(const AssetID& assetID, Complete complete) {
        if (!complete) throw Zemble::ArgumentNullException("Value cannot be null. (Parameter 'complete')");
        Run(LoadImpl(s_, assetID, complete, false, false), assetID, complete);
    }

    // Starts a load routine; when the scheduler refuses it (no running game) the request still
    // completes, once, with nothing.
    static void Run(Zemble::Coroutine routine, const AssetID& id, const Complete& complete) {
        if (Scheduler::RunCoroutine(std::move(routine))) return;
        logger().LogError(Zemble::Format("Load of {0} not started: no running game", id.ToString()));
        complete(nullptr);
    }

    std::shared_ptr<Waiter> InternalLoad(const AssetID& assetID, bool isSync) { return InternalLoad(*s_, assetID, isSync); }

    void SetMaxLoadingCountImpl(int value) { s_->maxLoadingCount = value; }

    // One more reference on an asset this pool holds.
    bool RetainAsset(T* asset) {
        if (!asset) {
            logger().LogError(Traits().retainNull);
            return false;
        }
        auto it = s_->lookup->find(Zemble::Ref<T>(asset));
        if (it == s_->lookup->end()) return false;
        it->second->Retain();
        return true;
    }

private:
    void RegisterStep() {
        updateHandle_ = Scheduler::AddFrameListener([this] { Update(); });
    }

    static std::shared_ptr<Waiter> InternalLoad(Shared& s, const AssetID& assetID, bool isSync) {
        auto it = s.caches.find(assetID);
        std::shared_ptr<Cache> cache;
        if (it != s.caches.end() && it->second->HasDied()) {
            // Destroyed by code outside the pool: the entry can never serve again, so it goes
            // (with its bundle use) and the asset loads anew.
            logger().LogWarning("The pooled asset {0} was destroyed outside its pool; it is loaded again", assetID.ToString());
            it->second->Evict();
            s.caches.erase(it);
            it = s.caches.end();
        }
        if (it != s.caches.end()) {
            cache = it->second;
            cache->Retain();
        } else {
            cache = std::make_shared<Cache>(assetID, s.lookup);
            if (Traits().entryTakesPoolDefault) cache->SetDefaultReleaseAfterFree(s.defaultReleaseAfterFree);
            cache->SetIsSync(isSync);
            // In the map before the load starts: a load that ends at once must find its entry.
            s.caches.emplace(assetID, cache);
            cache->Retain();
            cache->LoadObject(assetID);
        }
        return std::make_shared<Waiter>(cache);
    }

    static void QueueDispatch(const std::shared_ptr<Shared>& s) {
        int n = static_cast<int>(s->loadQueue.size());
        if (n < 1) return;
        const int limit = SaturatingAdd(s->maxLoadingCount, n / 5);
        while (s->loadingCount < limit && !s->loadQueue.empty()) {
            ++s->loadingCount;
            LoadItem item = std::move(s->loadQueue.front());
            s->loadQueue.pop_front();
            if (!Scheduler::RunCoroutine(LoadImpl(s, item.assetId, item.complete, false, true))) {
                --s->loadingCount;
                logger().LogError(Zemble::Format("Load of {0} not started: no running game", item.assetId.ToString()));
                item.complete(nullptr);
            }
        }
    }

    // LoadAsyncImpl, LoadSyncImpl and LoadAsyncImplInQueueLoad in one routine.
    static Zemble::Coroutine LoadImpl(std::shared_ptr<Shared> s, AssetID id, Complete complete, bool isSync, bool fromQueue) {
        // The first pool made may have just started the pipeline: its manifest comes a few
        // frames later, and a request before it would fail.
        const uint32_t generation = s->generation;
        if (!isSync)
            while (AssetPipelineStarting()) co_yield nullptr;
        std::shared_ptr<Waiter> waiter = InternalLoad(*s, id, isSync);
        if (waiter->keepWaiting()) co_yield waiter;
        if (fromQueue && s->generation == generation) {
            --s->loadingCount;
            if (s->loadingCount < 0 && Traits().negativeQueue)
                Zemble::Debug::LogError(std::string(Traits().negativeQueue) + std::to_string(s->loadingCount));
        }
        if (waiter->Error().empty()) {
            complete(waiter->LoadedObject());
        } else {
            // A load the pool was reset under (a restart, which also unloads every bundle) ends
            // with nothing; that says nothing about the asset, so it is not reported as its fault.
            if (s->generation == generation) logger().LogError(waiter->Error());
            complete(nullptr);
        }
    }

    std::shared_ptr<Shared> s_;
    Scheduler::FrameListenerHandle updateHandle_;
};

} // namespace Takrel
