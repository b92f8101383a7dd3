#pragma once
// The instances of one template in the GameObjectPool: the template (from PrefabPool or handed
// in), the instances handed out, and the returned instances parked for reuse (inactive, under
// the pool's parking object) up to a count and for a limited real time.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "framework/assets/AssetID.h"
#include "framework/assets/PoolStrategy.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Ref.h"

namespace Takrel {

class InstantiateQueue;

class GameObjectCache : public std::enable_shared_from_this<GameObjectCache> {
public:
    // The pool's map from handed-out instance to its cache.
    using Lookup = std::unordered_map<Zemble::Ref<Zemble::GameObject>, std::shared_ptr<GameObjectCache>>;
    using SpawnCallback = std::function<void(Zemble::GameObject*)>;

    struct CacheItem {
        Zemble::Ref<Zemble::GameObject> CacheObject;
        float LastFreeTime = 0.0f;
    };

    explicit GameObjectCache(std::weak_ptr<Lookup> lookup) : lookup_(std::move(lookup)) {}

    void SetPrefab(Zemble::GameObject* prefab);
    // Starts the template load through PrefabPool.
    void LoadPrefab(const AssetID& assetID);
    // Gives the template back to PrefabPool when it came from there.
    void ClearPrefab();

    // An instance under `parent`: a parked one when there is one, else a new clone.
    Zemble::GameObject* Spawn(Zemble::Transform* parent);
    // A parked instance (left under the parking object) at once, else a clone through the queue.
    void Spawn(const std::shared_ptr<InstantiateQueue>& queue, int32_t priority, SpawnCallback callback);
    // Takes back an instance that the pool has already moved under the parking object.
    void PutBack(Zemble::GameObject* instance, bool destroy);
    // Destroys parked instances that waited too long (and drops ones destroyed elsewhere).
    void SweepCache();
    // Destroys every parked instance.
    void ClearCache();
    // An instance handed out by this cache was destroyed without being freed.
    void ForgetLostInstance() { --spawnCount_; }

    int32_t SpawnCount() const { return spawnCount_; }
    int32_t CacheCount() const { return static_cast<int32_t>(instances_.size()); }
    bool HasPrefab() const { return prefab_.get() != nullptr; }
    Zemble::GameObject* Prefab() const { return prefab_.get(); }
    bool IsFromAsset() const { return isFromAsset_; }
    bool Loading() const { return loading_; }
    // The template load started by LoadPrefab has not answered yet.
    bool TemplateLoading() const { return templateLoading_; }
    void SetLoading(bool value) { loading_ = value; }
    const std::string& Error() const { return error_; }
    void SetError(std::string error) { error_ = std::move(error); }
    float DefaultReleaseAfterFree() const { return defaultReleaseAfterFree_; }
    void SetDefaultReleaseAfterFree(float value);
    int32_t DefaultInstancePoolCount() const { return defaultInstancePoolCount_; }
    void SetDefaultInstancePoolCount(int32_t value);
    float ReleaseAfterFree() const { return releaseAfterFree_; }
    int32_t InstancePoolCount() const { return instancePoolCount_; }

    // Spawn requests (WaitSpawnGameObject) still waiting for an instance keep the cache alive.
    void AddPendingRequest() { ++pendingRequests_; }
    void RemovePendingRequest() { --pendingRequests_; }
    int32_t PendingRequests() const { return pendingRequests_; }
    // The pool forgot this cache: a template that arrives later goes straight back.
    void Detach() { detached_ = true; }

private:
    // The most recently parked live instance, taken out of the list; destroyed ones are
    // dropped with a message.
    Zemble::GameObject* TakeParked();
    void Enter(Zemble::GameObject* instance);
    void ApplyTemplatePlacement(Zemble::GameObject* instance) const;

    Zemble::Ref<Zemble::GameObject> prefab_;
    std::weak_ptr<Lookup> lookup_;
    Zemble::Ref<PoolStrategy> poolStrategy_;
    std::vector<CacheItem> instances_;
    int32_t spawnCount_ = 0;
    float defaultReleaseAfterFree_ = 30.0f;
    int32_t defaultInstancePoolCount_ = 16;
    float releaseAfterFree_ = 30.0f;
    int32_t instancePoolCount_ = 16;
    bool isFromAsset_ = false;
    std::string error_;
    bool loading_ = false;
    bool templateLoading_ = false;
    int32_t pendingRequests_ = 0;
    bool detached_ = false;
};

} // namespace Takrel
