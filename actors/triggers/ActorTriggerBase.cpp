#include "actors/triggers/ActorTriggerBase.h"

#include "actors/AnimatorEventDispatcher.h"
#include "actors/triggers/ActorTriggers.h"
#include "actors/triggers/IActorTarget.h"
#include "framework/core/Scheduler.h"
#include "framework/core/SignalHandle.h"
#include "platform/engine/core/GameObject.h"

namespace Takrel {

ActorTriggerBase::~ActorTriggerBase() = default;

void ActorTriggerBase::Init(ActorTriggers* owner, AnimatorEventDispatcher* dispatcher, IActorTarget* actorTarget) {
    actorTriggers = Zemble::Ref<ActorTriggers>(owner);
    transform = Zemble::Ref<Zemble::Transform>(dispatcher ? dispatcher->transform() : nullptr);
    target = actorTarget;
    if (!dispatcher) return;
    // The listener holds the record weakly: records belong to their ActorTriggers.
    std::weak_ptr<ActorTriggerBase> weak = weak_from_this();
    signalHandle = dispatcher->ListenEvent(eventName, [weak](const std::string& param, const Zemble::AnimatorStateInfo& info) {
        if (auto self = weak.lock()) self->OnAnimatorEvent(param, info);
    });
}

void ActorTriggerBase::Release() {
    if (signalHandle) signalHandle->Dispose();
    signalHandle.reset();
}

void ActorTriggerBase::Tick() {
    if (enabled) OnUpdate();
}

ActorTriggers* ActorTriggerBase::GetActorTriggers() const { return actorTriggers.get(); }

Zemble::GameObject* ActorTriggerBase::Actor() const { return transform ? transform->gameObject() : nullptr; }

void ActorTriggerBase::OnAnimatorEvent(const std::string&, const Zemble::AnimatorStateInfo& info) {
    if (!enabled) return;
    Zemble::Transform* source = transform.get();
    // The target provider is the owning component; once that is gone there is no target.
    Zemble::Transform* aim = (target && actorTriggers) ? target->Target() : nullptr;
    if (delay <= 0.0f) {
        Fire(source, aim, info);
        return;
    }
    Scheduler::RunCoroutine(DelayedFire(shared_from_this(), delay, Zemble::Ref<Zemble::Transform>(source),
                                        Zemble::Ref<Zemble::Transform>(aim), info));
}

Zemble::Coroutine ActorTriggerBase::DelayedFire(std::shared_ptr<ActorTriggerBase> self, float wait,
                                                Zemble::Ref<Zemble::Transform> source, Zemble::Ref<Zemble::Transform> aim,
                                                Zemble::AnimatorStateInfo info) {
    co_yield Zemble::WaitForSeconds(wait);
    Zemble::Transform* own = self->transform.get();
    if (!own || !own->gameObject()->activeInHierarchy()) co_return;
    self->Fire(source.get(), aim.get(), info);
}

} // namespace Takrel
