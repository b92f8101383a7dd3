/*
 * Carries an animation event from the dispatcher to the action of a trigger record. Init connects
 * the record, either through its owner's shared listener or through a listener of its own, and
 * Release undoes whichever was used. An event passes through OnAnimatorEvent, which reads source
 * and target, to Answer, which calls Fire at once or after the delay.
 */
#include "actors/triggers/ActorTriggerBase.h"

#include "actors/AnimatorEventDispatcher.h"
#include "actors/triggers/ActorTriggers.h"
#include "actors/triggers/IActorTarget.h"
#include "framework/core/Scheduler.h"
#include "framework/core/SignalHandle.h"
#include "platform/engine/base/Errors.h"
#include "platform/engine/core/GameObject.h"

namespace Takrel {

// A record stops listening when it goes, so its listener may hold it by address.
ActorTriggerBase::~ActorTriggerBase() { ActorTriggerBase::Release(); }

// Can be called repeatedly, as the handle and joined_ are both cleared by the first call. The
// destructor names this version explicitly because derived parts are already gone by then.
void ActorTriggerBase::Release() {
    DropHandle(signalHandle);
    if (joined_) {
        joined_ = false;
        if (actorTriggers) actorTriggers->Leave(this);
    }
}

void ActorTriggerBase::Init(ActorTriggers* owner, AnimatorEventDispatcher* dispatcher, IActorTarget* actorTarget) {
    ActorTriggerBase::Release();  // a record wired again leaves its earlier listener
    actorTriggers = Zemble::Ref<ActorTriggers>(owner);
    transform = Zemble::Ref<Zemble::Transform>(dispatcher ? dispatcher->transform() : nullptr);
    target = actorTarget;
    if (!dispatcher) return;
    // With an owner the record joins the shared listener and signalHandle stays empty; without one
    // it listens for its own event name.
    if (owner) {
        owner->Join(this, dispatcher);
        joined_ = true;
        return;
    }
    ActorTriggerBase* self = this;
    signalHandle = dispatcher->ListenEvent(eventName, [self](const std::string& param, const Zemble::AnimatorStateInfo& info) {
        self->OnAnimatorEvent(param, info);
    });
}


void ActorTriggerBase::DropHandle(std::shared_ptr<SignalHandle>& handle) {
    if (!handle) return;
    // A signal cleared by its owner has already taken the listener out.
    try {
        handle->Dispose();
    } catch (const Zemble::InvalidOperationException&) {
    }
    handle.reset();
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
    Answer(source, aim, info);
}

void ActorTriggerBase::Answer(Zemble::Transform* source, Zemble::Transform* aim, const Zemble::AnimatorStateInfo& info) {
    // Tested again because Answer is public and can be called without passing through
    // OnAnimatorEvent.
    if (!enabled) return;
    if (delay <= 0.0f) {
        Fire(source, aim, info);
        return;
    }
    // The coroutine shares ownership, so the record outlives the wait. This needs a record held by
    // a shared_ptr; otherwise shared_from_this throws std::bad_weak_ptr.
    Scheduler::RunCoroutine(DelayedFire(shared_from_this(), delay, Zemble::Ref<Zemble::Transform>(source),
                                        Zemble::Ref<Zemble::Transform>(aim), info));
}

Zemble::Coroutine ActorTriggerBase::DelayedFire(std::shared_ptr<ActorTriggerBase> self, float wait,
                                                Zemble::Ref<Zemble::Transform> source, Zemble::Ref<Zemble::Transform> aim,
                                                Zemble::AnimatorStateInfo info) {
    co_yield Zemble::WaitForSeconds(wait);
    Zemble::Transform* own = self->transform.get();
    // An actor that was destroyed or deactivated during the wait drops the action.
    if (!own || !own->gameObject()->activeInHierarchy()) co_return;
    self->Fire(source.get(), aim.get(), info);
}

} // namespace Takrel
