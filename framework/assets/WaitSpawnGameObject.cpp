/*
 * Waits until the cache has a template, then obtains one instance from it. With a queue,
 * keepWaiting requests the clone and collects it; without one, the first Instance() call spawns it
 * directly. The cache's pending count is raised in the constructor and lowered once through
 * Settle.
 */
#include "framework/assets/WaitSpawnGameObject.h"

#include "framework/assets/GameObjectCache.h"
#include "framework/assets/InstantiateQueue.h"

namespace Takrel {

WaitSpawnGameObject::WaitSpawnGameObject(std::shared_ptr<GameObjectCache> cache, std::shared_ptr<InstantiateQueue> queue,
                                         int32_t priority)
    : cache_(std::move(cache)), instantiateQueue_(std::move(queue)), instantiatePriority_(priority) {
    cache_->AddPendingRequest();
}

WaitSpawnGameObject::~WaitSpawnGameObject() {
    cache_->SetLoading(false);
    Settle();
}

// Reached on failure, on delivery, on a direct spawn and from the destructor; the flag keeps one
// constructor's increment from being taken back twice.
void WaitSpawnGameObject::Settle() {
    if (settled_) return;
    settled_ = true;
    cache_->RemovePendingRequest();
}

bool WaitSpawnGameObject::keepWaiting() {
    if (!cache_->Error().empty()) {
        cache_->SetLoading(false);
        error_ = cache_->Error();
        Settle();
        return false;
    }
    if (!cache_->HasPrefab()) return true;
    if (!instantiateQueue_) return false;
    // keepWaiting is polled repeatedly, so the flag limits this request to one clone.
    if (!instantiating_) {
        instantiating_ = true;
        // The callback captures the shared slot and not this object, so a late delivery writes to
        // memory that still exists.
        auto slot = queued_;
        cache_->Spawn(instantiateQueue_, instantiatePriority_, [slot](Zemble::GameObject* instance) {
            slot->instance = instance;
            slot->done = true;
        });
    }
    // A delivered null clone (the template was gone) ends the wait too.
    if (!queued_->done) return true;
    instance_ = queued_->instance;
    Settle();
    return false;
}

Zemble::GameObject* WaitSpawnGameObject::Instance() {
    if (!cache_->HasPrefab()) {
        cache_->SetLoading(false);
        return nullptr;
    }
    if (!instantiateQueue_ && !spawned_) {
        spawned_ = true;
        instance_ = cache_->Spawn(nullptr);
        Settle();
    }
    cache_->SetLoading(false);
    return instance_.get();
}

} // namespace Takrel
