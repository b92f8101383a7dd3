#pragma once
// Spawn calls with a completion: each runs a routine that waits on the spawn request and then
// calls `complete` with the instance, or with null when the template failed to load.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "framework/assets/AssetID.h"
#include "platform/engine/core/GameObject.h"

namespace Takrel {

class GameObjectPool;
class InstantiateQueue;

class GameObjectPoolExtensions {
public:
    using Complete = std::function<void(Zemble::GameObject*)>;

    static void SpawnAsset(GameObjectPool& pool, const std::string& bundleName, const std::string& assetName, Complete complete);
    static void SpawnAsset(GameObjectPool& pool, const AssetID& assetID, Complete complete);
    static void SpawnAssetWithQueue(GameObjectPool& pool, const std::string& bundleName, const std::string& assetName,
                                    std::shared_ptr<InstantiateQueue> queue, int32_t priority, Complete complete);
    static void SpawnAssetWithQueue(GameObjectPool& pool, const AssetID& assetID, std::shared_ptr<InstantiateQueue> queue,
                                    int32_t priority, Complete complete);
};

} // namespace Takrel
