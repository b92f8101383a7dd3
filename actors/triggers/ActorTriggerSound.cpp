/*
 * Plays the record's audio item at the source. The main role's sounds go straight to AudioManager
 * and are not counted; for others the item is loaded first, then played while a coroutine keeps it
 * in the shared curSoundCount until it finishes.
 */
#include "actors/triggers/ActorTriggerSound.h"

#include "actors/triggers/ActorController.h"
#include "framework/assets/ScriptablePool.h"
#include "framework/core/AudioItem.h"
#include "framework/core/AudioManager.h"
#include "framework/core/IAudioPlayer.h"
#include "framework/core/LogSystem.h"
#include "framework/core/Scheduler.h"
#include "platform/engine/core/GameObject.h"

namespace Takrel {

Logger& ActorTriggerSound::logger() {
    static Logger& log = LogSystem::GetLogger("ActorSoundTrigger");
    return log;
}

void ActorTriggerSound::Fire(Zemble::Transform* source, Zemble::Transform*, const Zemble::AnimatorStateInfo&) {
    if (audioAsset.IsEmpty()) {
        logger().LogWarning("Missing audio trigger's prefab.");
        return;
    }
    // An actor without a controller is not the main role.
    auto* controller = source ? source->gameObject()->GetComponent<ActorController>() : nullptr;
    if (controller && controller->IsMainRole()) {
        AudioManager::PlayAndForget(audioAsset, source);
        return;
    }
    // Counts of 0 and 1 pass; with two sounds playing, a further one is dropped and not queued.
    if (curSoundCount > 1) return;
    // The callback may run after the source is gone, so it holds a Ref and not the bare pointer.
    Zemble::Ref<Zemble::Transform> at(source);
    ScriptablePool::Instance().Load(audioAsset, [at](Zemble::ScriptableObject* object) {
        if (!object) {
            logger().LogWarning("Not correct audioAsset");
            return;
        }
        auto* item = dynamic_cast<AudioItem*>(object);
        if (!item) {
            logger().LogWarning("Cannot convert audioAsset");
            return;
        }
        auto player = AudioManager::Play(item, at.get());
        // Raised before the coroutine starts, because without a player that coroutine goes
        // straight to the decrement.
        ++curSoundCount;
        Scheduler::RunCoroutine(CountWhilePlaying(std::move(player)));
    });
}

// Each run lowers the count exactly once when it completes, matching the one increment made by its
// caller, whether or not there was anything to wait for.
Zemble::Coroutine ActorTriggerSound::CountWhilePlaying(std::shared_ptr<IAudioPlayer> player) {
    if (player) {
        if (auto wait = player->WaitFinish()) co_yield wait;
    }
    --curSoundCount;
}

} // namespace Takrel
