/*
 * Keeps one GameObjectCache per template, in one map by AssetID and in another by the template
 * object, and sends spawns and frees to the right one. The caches get a weak pointer to lookup_,
 * the map from handed-out instance to cache, which is how Free finds the cache without being told
 * the template. Asset spawns return a request to wait on, while spawns from a template in hand
 * return the instance directly. A frame listener runs Update, which writes off instances destroyed
 * elsewhere, expires parked ones and drops caches that nothing needs any more.
 */
#include "framework/assets/GameObjectPool.h"

#include <vector>

#include "framework/assets/InstantiateQueue.h"
#include "framework/core/DictionaryExtensions.h"
#include "framework/core/LogSystem.h"
#include "platform/engine/base/Debug.h"
#include "platform/engine/core/Time.h"

namespace Takrel {

Logger& GameObjectPool::logger() {
    static Logger& l = LogSystem::GetLogger("GameObjectPool");
    return l;
}

GameObjectPool::GameObjectPool() {
    MakeRoot();
    // The listener captures this, so the destructor has to remove it before the pool's memory
    // goes.
    updateHandle_ = Scheduler::AddFrameListener([this] { Update(); });
}

GameObjectPool::~GameObjectPool() {
    if (Scheduler::HasFrameListener(updateHandle_)) Scheduler::RemoveFrameListener(updateHandle_);
}

void GameObjectPool::MakeRoot() {
    auto* go = Zemble::GameObject::Create("GameObjectPool");
    // Parking works by hierarchy: an object under an inactive parent is itself inactive in the
    // scene.
    go->SetActive(false);
    // Without this a scene change would destroy the parking object together with the instances
    // under it.
    Zemble::Object::DontDestroyOnLoad(go);
    root_ = go->transform();
}

std::shared_ptr<GameObjectCache> GameObjectPool::MakeCache() {
    auto cache = std::make_shared<GameObjectCache>(lookup_);
    cache->SetDefaultReleaseAfterFree(defaultReleaseAfterFree_);
    cache->SetDefaultInstancePoolCount(defaultInstancePoolCount_);
    return cache;
}

std::shared_ptr<WaitSpawnGameObject> GameObjectPool::SpawnAsset(const AssetID& assetID) {
    return SpawnAssetWithQueue(assetID, nullptr, 0);
}

std::shared_ptr<WaitSpawnGameObject> GameObjectPool::SpawnAsset(const std::string& bundleName, const std::string& assetName) {
    return SpawnAssetWithQueue(AssetID(bundleName, assetName), nullptr, 0);
}

std::shared_ptr<WaitSpawnGameObject> GameObjectPool::SpawnAssetWithQueue(const std::string& bundleName,
                                                                         const std::string& assetName,
                                                                         std::shared_ptr<InstantiateQueue> queue, int32_t priority) {
    return SpawnAssetWithQueue(AssetID(bundleName, assetName), std::move(queue), priority);
}

std::shared_ptr<WaitSpawnGameObject> GameObjectPool::SpawnAssetWithQueue(const AssetID& assetID,
                                                                         std::shared_ptr<InstantiateQueue> queue, int32_t priority) {
    if (assetID.IsEmpty()) Zemble::Debug::LogAssertion("The AssetID is empty.");
    std::shared_ptr<GameObjectCache> cache;
    auto it = assetCaches_.find(assetID);
    if (it != assetCaches_.end()) {
        cache = it->second;
    } else {
        cache = MakeCache();
        // Entered in the map before the load starts, so further requests for the same id find this
        // cache and share its load.
        assetCaches_.emplace(assetID, cache);
        cache->LoadPrefab(assetID);
    }
    return std::make_shared<WaitSpawnGameObject>(cache, std::move(queue), priority);
}

Zemble::GameObject* GameObjectPool::Spawn(Zemble::GameObject* prefab, Zemble::Transform* parent) {
    if (!prefab) {
        Zemble::Debug::LogAssertion("Try to spawn a null prefab.");
        return nullptr;
    }
    // The template object itself is the key, so two different templates with the same name get
    // separate caches.
    Zemble::Ref<Zemble::GameObject> key(prefab);
    std::shared_ptr<GameObjectCache> cache;
    auto it = objectCaches_.find(key);
    if (it != objectCaches_.end()) {
        cache = it->second;
    } else {
        cache = MakeCache();
        cache->SetPrefab(prefab);
        objectCaches_.emplace(key, cache);
    }
    return cache->Spawn(parent);
}

void GameObjectPool::Free(Zemble::GameObject* instance, bool destroy) {
    if (!instance) {
        logger().LogError("Try to free a null GameObject.");
        return;
    }
    // With the parking object gone there is nowhere to park, so the instance is destroyed. Its
    // lookup_ entry stays behind until ForgetLostInstances removes it and corrects the count.
    Zemble::Transform* root = root_.get();
    if (!root) {
        Zemble::Object::Destroy(instance);
        return;
    }
    auto it = lookup_->find(Zemble::Ref<Zemble::GameObject>(instance));
    // Freeing the same instance twice also ends here, because the first Free erased its entry; the
    // parked instance is then destroyed. Free each instance once.
    if (it == lookup_->end()) {
        logger().LogWarning("Try to free an instance {0} not allocated by this pool.", instance->name());
        Zemble::Object::Destroy(instance);
        return;
    }
    // Copied before the erase, which destroys the map's own pointer and would leave a reference to
    // it dangling.
    std::shared_ptr<GameObjectCache> cache = it->second;
    lookup_->erase(it);
    instance->SetActive(false);
    instance->transform()->SetParent(root, true);
    cache->PutBack(instance, destroy);
}

// Returns true when the cache should leave its map. A failed cache goes at once, so the next spawn
// of that id builds a new cache and loads again.
bool GameObjectPool::SweepChecker(const std::shared_ptr<GameObjectCache>& cache, bool clearAll) {
    if (!cache->Error().empty()) return true;
    if (clearAll) cache->ClearCache();
    else cache->SweepCache();
    // Kept while its template is still on the way (else the template would arrive at a cache
    // nobody holds and stay loaded), while requests wait on it, and while anything of it exists.
    if (cache->Loading() || cache->TemplateLoading() || cache->PendingRequests() > 0) return false;
    // Both counts must be zero: with one instance parked and none handed out the cache stays, and
    // it can go only after that instance expires.
    if (cache->CacheCount() > 0 || cache->SpawnCount() != 0) return false;
    // Last chance to give the template back, since the map drops its pointer right after this
    // returns true.
    cache->ClearPrefab();
    return true;
}

void GameObjectPool::ForgetLostInstances() {
    for (auto it = lookup_->begin(); it != lookup_->end();) {
        if (it->first.IsDestroyed()) {
            // Without this the spawn count could never return to zero, and SweepChecker would keep
            // the cache and its template for good.
            it->second->ForgetLostInstance();
            it = lookup_->erase(it);
        } else {
            ++it;
        }
    }
}

void GameObjectPool::Update() {
    // A walk over every handed-out instance; once a second is soon enough for what it finds.
    float now = Zemble::Time::realtimeSinceStartup();
    // After a check at 10.0, a step at 10.9 skips the walk and one at 11.0 runs it. The second
    // test covers a clock that reads less than the stored time, which would otherwise hold off the
    // check until it caught up. Running before the sweeps lets a cache that lost its last instance
    // be evicted in the same step.
    if (now - lastLostCheckTime_ >= 1.0f || now < lastLostCheckTime_) {
        lastLostCheckTime_ = now;
        ForgetLostInstances();
    }
    DictionaryExtensions::RemoveAll(assetCaches_, [](const AssetID&, const std::shared_ptr<GameObjectCache>& cache) {
        return SweepChecker(cache, false);
    });
    DictionaryExtensions::RemoveAll(objectCaches_, [](const Zemble::Ref<Zemble::GameObject>&, const std::shared_ptr<GameObjectCache>& cache) {
        return SweepChecker(cache, false);
    });
}

// Unlike Update, this checks for lost instances without the one-second limit and destroys parked
// instances regardless of how long they have waited. Caches with instances handed out, or with a
// load or request pending, survive with nothing parked.
void GameObjectPool::ClearAllUnused() {
    ForgetLostInstances();
    DictionaryExtensions::RemoveAll(assetCaches_, [](const AssetID&, const std::shared_ptr<GameObjectCache>& cache) {
        return SweepChecker(cache, true);
    });
    DictionaryExtensions::RemoveAll(objectCaches_, [](const Zemble::Ref<Zemble::GameObject>&, const std::shared_ptr<GameObjectCache>& cache) {
        return SweepChecker(cache, true);
    });
}

void GameObjectPool::Clear() {
    // The templates taken from PrefabPool go back with their caches; a template still loading
    // goes back when it arrives.
    for (auto& [id, cache] : assetCaches_) {
        cache->ClearCache();
        cache->ClearPrefab();
        cache->Detach();
    }
    for (auto& [prefab, cache] : objectCaches_) {
        cache->ClearCache();
        cache->ClearPrefab();
        cache->Detach();
    }
    assetCaches_.clear();
    objectCaches_.clear();
    // Instances still handed out are not destroyed, only forgotten: a later Free of one logs the
    // warning and destroys it.
    lookup_->clear();
}

// Applies to existing caches as well as to later ones, which take the stored value in MakeCache.
void GameObjectPool::SetDefaultReleaseAfterFree(float value) {
    defaultReleaseAfterFree_ = value;
    for (auto& [id, cache] : assetCaches_) cache->SetDefaultReleaseAfterFree(value);
    for (auto& [prefab, cache] : objectCaches_) cache->SetDefaultReleaseAfterFree(value);
}

void GameObjectPool::SetDefaultInstancePoolCount(int32_t value) {
    defaultInstancePoolCount_ = value;
    for (auto& [id, cache] : assetCaches_) cache->SetDefaultInstancePoolCount(value);
    for (auto& [prefab, cache] : objectCaches_) cache->SetDefaultInstancePoolCount(value);
}

// Has an effect only when the id already has a cache. The value lives in that cache alone, so it
// is lost on eviction and overwritten by the next pool-wide call.
void GameObjectPool::SetDefaultReleaseAfterFree(const AssetID& assetID, int seconds) {
    auto it = assetCaches_.find(assetID);
    if (it != assetCaches_.end()) it->second->SetDefaultReleaseAfterFree(static_cast<float>(seconds));
}

std::shared_ptr<GameObjectCache> GameObjectPool::FindCache(const AssetID& assetID) const {
    auto it = assetCaches_.find(assetID);
    return it == assetCaches_.end() ? nullptr : it->second;
}

std::shared_ptr<GameObjectCache> GameObjectPool::FindCache(Zemble::GameObject* prefab) const {
    auto it = objectCaches_.find(Zemble::Ref<Zemble::GameObject>(prefab));
    return it == objectCaches_.end() ? nullptr : it->second;
}

void GameObjectPool::Reset() {
    Clear();
    defaultReleaseAfterFree_ = 30.0f;
    defaultInstancePoolCount_ = 16;
    lastLostCheckTime_ = 0.0f;
    // The parking object and the listener are replaced only if they are gone; adding a second
    // listener would run Update twice a frame.
    if (!root_.get()) MakeRoot();
    if (!Scheduler::HasFrameListener(updateHandle_)) updateHandle_ = Scheduler::AddFrameListener([this] { Update(); });
}

} // namespace Takrel
