#pragma once
// Hands out instances of templates and takes them back for reuse. Each template has a
// GameObjectCache: templates named by an AssetID are loaded through PrefabPool, templates
// handed in are used as they are. Returned instances are parked, inactive, under the hidden
// object "GameObjectPool" and reused by later spawns. Main thread only.
//
//   auto wait = GameObjectPool::Instance().SpawnAsset(AssetID("actors/hero", "Hero"));
//   co_yield wait;                                 // inside a routine
//   Zemble::GameObject* hero = wait->Instance();   // null when the template failed to load
//   ...
//   GameObjectPool::Instance().Free(hero, false);
#include <cstdint>
#include <memory>
#include <memory_resource>
#include <string>
#include <unordered_map>

#include "framework/assets/AssetID.h"
#include "framework/assets/GameObjectCache.h"
#include "framework/assets/WaitSpawnGameObject.h"
#include "framework/core/Logger.h"
#include "framework/core/Scheduler.h"
#include "framework/core/Singleton.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Ref.h"

namespace Takrel {

class InstantiateQueue;

class GameObjectPool : public Singleton<GameObjectPool> {
public:
    GameObjectPool();
    ~GameObjectPool();
    GameObjectPool(const GameObjectPool&) = delete;
    GameObjectPool& operator=(const GameObjectPool&) = delete;

    std::shared_ptr<WaitSpawnGameObject> SpawnAsset(const AssetID& assetID);
    std::shared_ptr<WaitSpawnGameObject> SpawnAsset(const std::string& bundleName, const std::string& assetName);
    std::shared_ptr<WaitSpawnGameObject> SpawnAssetWithQueue(const AssetID& assetID, std::shared_ptr<InstantiateQueue> queue,
                                                             int32_t priority);
    std::shared_ptr<WaitSpawnGameObject> SpawnAssetWithQueue(const std::string& bundleName, const std::string& assetName,
                                                             std::shared_ptr<InstantiateQueue> queue, int32_t priority);

    // An instance of a template the caller holds, under `parent` (null: the scene root).
    Zemble::GameObject* Spawn(Zemble::GameObject* prefab, Zemble::Transform* parent);
    // The T of an instance of the component's game object; null (and an error) when the
    // instance has none.
    template <class T>
    T* Spawn(T* component, Zemble::Transform* parent);

    void Free(Zemble::GameObject* instance, bool destroy = false);
    void Clear();
    void ClearAllUnused();

    float DefaultReleaseAfterFree() const { return defaultReleaseAfterFree_; }
    void SetDefaultReleaseAfterFree(float value);
    int32_t DefaultInstancePoolCount() const { return defaultInstancePoolCount_; }
    void SetDefaultInstancePoolCount(int32_t value);
    void SetDefaultReleaseAfterFree(const AssetID& assetID, int seconds);

    // The per-frame step: expiry of parked instances and eviction of caches.
    void Update();
    // Back to the state of construction (Clear, defaults, a parking object, the per-frame
    // step registered). For tests and a restart of the game.
    void Reset();

    // Diagnostics and tests.
    Zemble::Transform* Root() const { return root_.get(); }
    std::shared_ptr<GameObjectCache> FindCache(const AssetID& assetID) const;
    std::shared_ptr<GameObjectCache> FindCache(Zemble::GameObject* prefab) const;
    size_t AssetCacheCount() const { return assetCaches_.size(); }
    size_t ObjectCacheCount() const { return objectCaches_.size(); }
    size_t LentCount() const { return lookup_->size(); }

    static Logger& logger();

private:
    std::shared_ptr<GameObjectCache> MakeCache();
    void MakeRoot();
    // Handed-out instances destroyed elsewhere no longer count as handed out (checked once a
    // second by the per-frame step, and by ClearAllUnused).
    void ForgetLostInstances();
    static bool SweepChecker(const std::shared_ptr<GameObjectCache>& cache, bool clearAll);

    // The per-frame step walks both maps whole; their nodes come from memory of their own,
    // close together, rather than spread over the heap (a walk then waits on memory each step).
    std::pmr::unsynchronized_pool_resource nodes_;
    std::pmr::unordered_map<AssetID, std::shared_ptr<GameObjectCache>> assetCaches_{&nodes_};
    std::pmr::unordered_map<Zemble::Ref<Zemble::GameObject>, std::shared_ptr<GameObjectCache>> objectCaches_{&nodes_};
    std::shared_ptr<GameObjectCache::Lookup> lookup_ = std::make_shared<GameObjectCache::Lookup>();
    Zemble::Ref<Zemble::Transform> root_;
    float defaultReleaseAfterFree_ = 30.0f;
    int32_t defaultInstancePoolCount_ = 16;
    float lastLostCheckTime_ = 0.0f;
    Scheduler::FrameListenerHandle updateHandle_;
};

template <class T>
T* GameObjectPool::Spawn(T* component, Zemble::Transform* parent) {
    Zemble::GameObject* instance = Spawn(component ? component->gameObject() : nullptr, parent);
    if (!instance) return nullptr;
    T* found = instance->GetComponent<T>();
    if (!found) logger().LogError("Can not load prefab with componet: {0}", T::StaticType().name());
    return found;
}

} // namespace Takrel
