/*
 * Turns the pool's waitable spawn requests into completion callbacks. The overloads all end in the
 * AssetID form of SpawnAssetWithQueue, which makes the request and hands it to a coroutine that
 * reports the result.
 */
#include "framework/assets/GameObjectPoolExtensions.h"

#include "framework/assets/GameObjectPool.h"
#include "framework/assets/InstantiateQueue.h"
#include "framework/core/Scheduler.h"

namespace Takrel {

namespace {

// Both parameters are taken by value because the coroutine outlives the call that started it;
// references could dangle after the first yield.
Zemble::Coroutine SpawnRoutine(std::shared_ptr<WaitSpawnGameObject> wait, GameObjectPoolExtensions::Complete complete) {
    // A request that is already answered skips the yield and goes straight to the callback.
    if (wait->keepWaiting()) co_yield wait;
    Zemble::GameObject* instance = wait->Error().empty() ? wait->Instance() : nullptr;
    if (complete) complete(instance);
}

} // namespace

void GameObjectPoolExtensions::SpawnAsset(GameObjectPool& pool, const std::string& bundleName, const std::string& assetName,
                                          Complete complete) {
    SpawnAssetWithQueue(pool, AssetID(bundleName, assetName), nullptr, 0, std::move(complete));
}

void GameObjectPoolExtensions::SpawnAsset(GameObjectPool& pool, const AssetID& assetID, Complete complete) {
    SpawnAssetWithQueue(pool, assetID, nullptr, 0, std::move(complete));
}

void GameObjectPoolExtensions::SpawnAssetWithQueue(GameObjectPool& pool, const std::string& bundleName,
                                                   const std::string& assetName, std::shared_ptr<InstantiateQueue> queue,
                                                   int32_t priority, Complete complete) {
    SpawnAssetWithQueue(pool, AssetID(bundleName, assetName), std::move(queue), priority, std::move(complete));
}

void GameObjectPoolExtensions::SpawnAssetWithQueue(GameObjectPool& pool, const AssetID& assetID,
                                                   std::shared_ptr<InstantiateQueue> queue, int32_t priority,
                                                   Complete complete) {
    // The request is made while the argument is evaluated, so the pool is used only during this
    // call and the routine keeps no reference to it.
    Scheduler::RunCoroutine(SpawnRoutine(pool.SpawnAssetWithQueue(assetID, std::move(queue), priority), std::move(complete)));
}

} // namespace Takrel
