#pragma once
// The waiter of one spawn request on an asset's GameObjectCache: waits for the template and,
// with an instantiation queue, for the queued instance. Without a queue the instance is spawned
// on the first read of Instance().
#include <cstdint>
#include <memory>
#include <string>

#include "framework/assets/WaitLoadAsset.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Ref.h"

namespace Takrel {

class GameObjectCache;
class InstantiateQueue;

class WaitSpawnGameObject : public WaitLoadAsset {
public:
    WaitSpawnGameObject(std::shared_ptr<GameObjectCache> cache, std::shared_ptr<InstantiateQueue> queue, int32_t priority);
    ~WaitSpawnGameObject() override;
    WaitSpawnGameObject(const WaitSpawnGameObject&) = delete;
    WaitSpawnGameObject& operator=(const WaitSpawnGameObject&) = delete;

    bool keepWaiting() override;
    bool Update() override { return false; }
    // The spawned instance; none while the cache has no template.
    Zemble::GameObject* Instance();

private:
    // This request no longer needs its cache kept alive.
    void Settle();

    std::shared_ptr<GameObjectCache> cache_;
    Zemble::Ref<Zemble::GameObject> instance_;
    std::shared_ptr<InstantiateQueue> instantiateQueue_;
    int32_t instantiatePriority_;
    bool instantiating_ = false;
    bool spawned_ = false;
    bool settled_ = false;
    // Shared with the queue's callback, which may run after this waiter is gone.
    struct Delivery {
        bool done = false;
        Zemble::Ref<Zemble::GameObject> instance;
    };
    std::shared_ptr<Delivery> queued_ = std::make_shared<Delivery>();
};

} // namespace Takrel
