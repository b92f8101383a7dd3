#pragma once
// One cache entry of an asset pool (AssetPool): the loaded asset, its reference count, its
// release delay, and the bundle use that its load took from the asset facade. The entry loads
// its asset with a routine run by the Scheduler; WaitLoadPooled waits on an entry.
//
// An entry holds one bundle use from the moment the facade accepted its load (the facade
// retains the bundle for every load it does not refuse outright) until the entry gives it
// back: when the load fails, when the entry is evicted, or when the pool forgets it.
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

#include "framework/assets/AssetID.h"
#include "framework/assets/AssetManager.h"
#include "framework/assets/PoolStrategy.h"
#include "framework/assets/PoolTraits.h"
#include "framework/assets/WaitLoadAsset.h"
#include "framework/assets/WaitLoadObject.h"
#include "framework/core/LogSystem.h"
#include "framework/core/Logger.h"
#include "framework/core/Scheduler.h"
#include "platform/engine/core/Coroutine.h"
#include "platform/engine/base/Debug.h"
#include "platform/engine/base/Format.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/assets/Resources.h"

namespace Takrel {

template <class T>
class AssetCache : public std::enable_shared_from_this<AssetCache<T>> {
public:
    // The owning pool's map from loaded asset to entry; the entry adds itself when its asset
    // arrives.
    using Lookup = std::unordered_map<Zemble::Ref<T>, std::shared_ptr<AssetCache>>;

    AssetCache(::Takrel::AssetID assetID, std::weak_ptr<Lookup> lookup)
        : assetID_(std::move(assetID)), lookup_(std::move(lookup)), defaultReleaseAfterFree_(Traits().defaultReleaseAfterFree) {}

    static const PoolTraits& Traits() { return PoolTraitsOf<T>(); }
    static Logger& logger() {
        static Logger& l = LogSystem::GetLogger(Traits().cacheName);
        return l;
    }

    const ::Takrel::AssetID& AssetID() const { return assetID_; }
    int32_t ReferenceCount() const { return referenceCount_; }
    float LastFreeTime() const { return lastFreeTime_; }
    float ReleaseAfterFree() const { return releaseAfterFree_; }
    bool IsSync() const { return isSync_; }
    void SetIsSync(bool value) { isSync_ = value; }
    float DefaultReleaseAfterFree() const { return defaultReleaseAfterFree_; }
    // Templates with a strategy keep the strategy's delay.
    void SetDefaultReleaseAfterFree(float value) {
        defaultReleaseAfterFree_ = value;
        if constexpr (std::is_same_v<T, Zemble::GameObject>)
            releaseAfterFree_ = poolStrategy_ ? poolStrategy_->PrefabReleaseAfterFree() : value;
        else
            releaseAfterFree_ = value;
    }
    const std::string& Error() const { return error_; }
    // The template's PoolStrategy (templates only; null otherwise).
    PoolStrategy* Strategy() const { return poolStrategy_.get(); }

    bool HasLoaded() const { return cachedObject_.get() != nullptr; }
    // Its asset arrived and has been destroyed since (by code outside the pool).
    bool HasDied() const { return loaded_ && cachedObject_.get() == nullptr; }
    T* GetObject() const { return cachedObject_.get(); }
    // The asset as first loaded, also after it died (lookup key).
    const Zemble::Ref<T>& ObjectRef() const { return cachedObject_; }

    void LoadObject(const ::Takrel::AssetID& id) {
        assetID_ = id;
        if (!Scheduler::RunCoroutine(LoadObjectImpl(this->shared_from_this())))
            error_ = Zemble::Format("Load of {0} not started: no running game", assetID_.ToString());
    }

    void Retain() { ++referenceCount_; }
    // A release beyond the last reference is reported and ignored: a count below zero would
    // keep the entry from ever being evicted.
    void Release() {
        --referenceCount_;
        lastFreeTime_ = Traits().Now();
        if (referenceCount_ < 0) {
            if (Traits().negativeCount)
                Zemble::Debug::LogError(Zemble::Format(Traits().negativeCount, assetID_.ToString(), referenceCount_));
            referenceCount_ = 0;
        }
    }

    // Pool use. Whether the entry still holds the bundle use of its load.
    bool HoldsBundle() const { return holdsBundle_; }
    // Leaves the lookup (when it maps to this entry), unloads the asset itself where the pool
    // does so, and gives the bundle use back.
    void Evict() {
        RemoveFromLookup();
        if (Traits().unloadAssetOnEvict)
            if (T* asset = cachedObject_.get()) Zemble::Resources::UnloadAsset(asset);
        GiveBackBundle();
    }
    // The pool forgot the entry: its bundle use goes back now, or when a load in flight ends.
    void Detach() {
        detached_ = true;
        RemoveFromLookup();
        GiveBackBundle();
    }

private:
    void GiveBackBundle() {
        if (!holdsBundle_) return;
        holdsBundle_ = false;
        AssetManager::UnloadAsseBundle(assetID_.BundleName());
    }
    void RemoveFromLookup() {
        auto lookup = lookup_.lock();
        if (!lookup || !cachedObject_.life()) return;
        auto it = lookup->find(cachedObject_);
        if (it != lookup->end() && it->second.get() == this) lookup->erase(it);
    }

    static Zemble::Coroutine LoadObjectImpl(std::shared_ptr<AssetCache> self) {
        const PoolTraits& traits = Traits();
        std::shared_ptr<WaitLoadObject> wait = self->isSync_ ? AssetManager::LoadObjectSync(self->assetID_, traits.requestType)
                                                             : AssetManager::LoadObject(self->assetID_, traits.requestType);
        // A load refused at once carries its error from the start and took no bundle use.
        self->holdsBundle_ = wait && wait->Error().empty() && !self->detached_;
        if (wait && wait->keepWaiting()) co_yield wait;
        if (!wait || !wait->Error().empty()) {
            self->error_ = wait ? wait->Error() : Zemble::Format(traits.wrongType, self->assetID_.ToString());
            self->GiveBackBundle();
            co_return;
        }
        T* asset = dynamic_cast<T*>(wait->GetObject());
        if (!asset) {
            self->error_ = Zemble::Format(traits.wrongType, self->assetID_.ToString());
            self->GiveBackBundle();
            co_return;
        }
        self->cachedObject_ = asset;
        self->loaded_ = true;
        if constexpr (std::is_same_v<T, Zemble::GameObject>) {
            self->poolStrategy_ = asset->template GetComponent<PoolStrategy>();
            self->releaseAfterFree_ =
                self->poolStrategy_ ? self->poolStrategy_->PrefabReleaseAfterFree() : self->defaultReleaseAfterFree_;
        } else {
            self->releaseAfterFree_ = self->defaultReleaseAfterFree_;
        }
        if (self->detached_) {
            // Forgotten while loading: the waiters still get their asset, the pool keeps nothing.
            self->GiveBackBundle();
            co_return;
        }
        auto lookup = self->lookup_.lock();
        if (!lookup) co_return;
        auto [it, added] = lookup->try_emplace(self->cachedObject_, self);
        if (!added) {
            logger().LogWarning(traits.loadedTwice, self->assetID_.ToString());
            it->second = self;
        }
    }

    // What a sweep reads first, side by side.
    Zemble::Ref<T> cachedObject_;
    int32_t referenceCount_ = 0;
    bool loaded_ = false;
    std::string error_;
    ::Takrel::AssetID assetID_;
    std::weak_ptr<Lookup> lookup_;
    Zemble::Ref<PoolStrategy> poolStrategy_;
    float lastFreeTime_ = -1.0f;
    float defaultReleaseAfterFree_;
    float releaseAfterFree_ = 0.0f;
    bool isSync_ = false;
    bool holdsBundle_ = false;
    bool detached_ = false;
};

// The waiter of one request on a pool entry; every waiter of an entry ends together.
template <class T>
class WaitLoadPooled : public WaitLoadAsset {
public:
    explicit WaitLoadPooled(std::shared_ptr<AssetCache<T>> cache) : cache_(std::move(cache)) {}

    bool keepWaiting() override {
        if (!cache_->Error().empty()) {
            error_ = cache_->Error();
            return false;
        }
        if (cache_->HasLoaded()) {
            loadedObject_ = cache_->GetObject();
            return false;
        }
        if (cache_->HasDied()) {  // it will never arrive again on this entry
            error_ = Zemble::Format("The pooled asset {0} was destroyed", cache_->AssetID().ToString());
            return false;
        }
        return true;
    }
    // Polled by the routine that waits on it; no step of its own.
    bool Update() override { return false; }

    T* LoadedObject() const { return loadedObject_.get(); }
    const std::shared_ptr<AssetCache<T>>& Cache() const { return cache_; }

private:
    std::shared_ptr<AssetCache<T>> cache_;
    Zemble::Ref<T> loadedObject_;
};

} // namespace Takrel
