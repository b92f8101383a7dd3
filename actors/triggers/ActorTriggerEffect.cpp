/*
 * Shows a pooled effect each time the record's event fires. Fire hands the work to the Spawn
 * coroutine, which waits for the pool to load the prefab, places the instance, lists it in effects
 * and plays it. A finish handler takes the effect off that list and returns the instance to the
 * pool. The stop event, bound in Init, stops whatever is listed at that moment, so an effect still
 * loading is not among them.
 */
#include "actors/triggers/ActorTriggerEffect.h"

#include "actors/AnimatorEventDispatcher.h"
#include "actors/components/EffectControl.h"
#include "framework/assets/GameObjectPool.h"
#include "framework/core/GameObjectExtensions.h"
#include "framework/core/LogSystem.h"
#include "framework/core/Scheduler.h"
#include "framework/core/SignalHandle.h"
#include "platform/engine/core/GameObject.h"

namespace Takrel {

Logger& ActorTriggerEffect::logger() {
    static Logger& log = LogSystem::GetLogger("ActorTriggerEffect");
    return log;
}

void ActorTriggerEffect::Init(ActorTriggers* owner, AnimatorEventDispatcher* dispatcher, IActorTarget* actorTarget) {
    ActorTriggerBase::Init(owner, dispatcher, actorTarget);
    if (!dispatcher) return;
    // The stop event works whether or not the record is enabled.
    DropHandle(stopHandle);
    // The listener holds a bare pointer, so the handle must be dropped before the record dies;
    // both Release and the destructor do so.
    ActorTriggerEffect* self = this;
    stopHandle = dispatcher->ListenEvent(stopEvent, [self](const std::string&, const Zemble::AnimatorStateInfo&) { self->StopEffects(); });
}

ActorTriggerEffect::~ActorTriggerEffect() { DropHandle(stopHandle); }

void ActorTriggerEffect::Release() {
    ActorTriggerBase::Release();
    DropHandle(stopHandle);
}

void ActorTriggerEffect::StopEffects() {
    // Stop may finish an effect at once, whose handler edits the list: walk a copy.
    auto running = effects;
    for (auto& effect : running)
        if (effect) effect->Stop();
}

void ActorTriggerEffect::Fire(Zemble::Transform* source, Zemble::Transform* aim, const Zemble::AnimatorStateInfo& info) {
    // The coroutine shares ownership, so the record outlives the wait for the load. This needs a
    // record that is already owned by a shared_ptr; otherwise shared_from_this throws.
    auto self = std::static_pointer_cast<ActorTriggerEffect>(shared_from_this());
    Scheduler::RunCoroutine(Spawn(std::move(self), Zemble::Ref<Zemble::Transform>(source), Zemble::Ref<Zemble::Transform>(aim),
                                  info.speedMultiplier));
}

namespace {

// Turns about the vertical axis only: from (0,0,0) to (3,5,4) the direction becomes (3,0,4).
// Points directly above each other leave no direction to look along, hence the identity.
Zemble::Quaternion FlatLook(const Zemble::Vector3& from, const Zemble::Vector3& to) {
    Zemble::Vector3 dir = to - from;
    dir.y = 0;
    if (dir.sqrMagnitude() == 0.0f) return Zemble::Quaternion::identity;
    return Zemble::Quaternion::LookRotation(dir, Zemble::Vector3::up);
}

} // namespace

Zemble::Coroutine ActorTriggerEffect::Spawn(std::shared_ptr<ActorTriggerEffect> self, Zemble::Ref<Zemble::Transform> source,
                                            Zemble::Ref<Zemble::Transform> aim, float speed) {
    if (self->effectAsset.IsEmpty()) {
        logger().LogWarning("Missing effect trigger's prefab.");
        co_return;
    }
    // With playAtTarget the aim is used even when null, with no fallback to the source, and the
    // check below then ends the spawn. The deliverer ignores playAtTarget, so the two can be
    // different nodes.
    Zemble::Ref<Zemble::Transform> reference =
        self->playAtTarget ? aim : (self->referenceNode ? self->referenceNode : source);
    Zemble::Ref<Zemble::Transform> deliverer = self->referenceNode ? self->referenceNode : source;
    if (!reference || !deliverer) co_return;

    // Copied before the wait, so later warnings name the asset that was really requested even if
    // SetEffectAsset is called meanwhile.
    AssetID asset = self->effectAsset;
    auto wait = GameObjectPool::Instance().SpawnAsset(asset);
    co_yield wait;
    if (!wait->Error().empty()) {
        logger().LogWarning("Load prefab {0} failed: {1}.", asset.ToString(), wait->Error());
        co_return;
    }
    Zemble::GameObject* instance = wait->Instance();
    if (!instance) {
        logger().LogWarning("The prefab {0} get instance from pool failed.", asset.ToString());
        co_return;
    }
    Zemble::Ref<Zemble::GameObject> keep(instance);
    if (Zemble::GameObject* actor = self->Actor()) GameObjectExtensions::SetLayerRecursively(instance, actor->layer());
    auto* effect = instance->GetComponent<EffectControl>();
    if (!effect) {
        logger().LogWarning("The prefab {0} does not has EffectControl.", asset.ToString());
        // Nothing will ever give it back otherwise.
        GameObjectPool::Instance().Free(instance, false);
        co_return;
    }
    // The reference or the deliverer may have gone during the load.
    if (!reference || !deliverer) {
        GameObjectPool::Instance().Free(instance, false);
        co_return;
    }
    Zemble::Transform* t = instance->transform();
    if (self->isAttach) {
        t->SetParent(reference.get(), true);
        if (self->isRotation) {
            t->SetPosition(reference->position());
            // Faces along the line from deliverer to reference. When both are the same node the
            // direction is zero and the effect gets the identity rotation.
            t->SetRotation(FlatLook(deliverer->position(), reference->position()));
        } else {
            t->SetLocalPosition(Zemble::Vector3::zero);
            t->SetLocalRotation(Zemble::Quaternion::identity);
        }
        t->SetLocalScale(reference->localScale());
    } else {
        t->SetPositionAndRotation(reference->position(), reference->rotation());
        t->SetLocalScale(reference->lossyScale());
    }
    Zemble::Ref<EffectControl> ref(effect);
    // Listed before Play, so an effect that finishes at once is still found and removed by its
    // handler.
    self->effects.push_back(ref);
    effect->Reset();
    // A weak pointer keeps the handler from holding the record alive; if the record is gone, the
    // instance still goes back to the pool.
    std::weak_ptr<ActorTriggerBase> weak = self;
    effect->AddFinishHandler([weak, ref, keep]() {
        if (auto owner = weak.lock()) static_cast<ActorTriggerEffect&>(*owner).effects.remove(ref);
        if (keep) GameObjectPool::Instance().Free(keep.get(), false);
    });
    effect->SetPlaybackSpeed(speed);
    effect->Play();
}

} // namespace Takrel
