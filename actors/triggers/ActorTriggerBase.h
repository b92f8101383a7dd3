#pragma once
// One animation-event trigger record of an actor: the event it answers, a delay, and its kind's
// action (Fire). Records live inside ActorTriggers, which wires them to the actor's event
// dispatcher once and ticks them every frame.
#include <memory>
#include <string>

#include "platform/engine/animation/AnimatorStateInfo.h"
#include "platform/engine/core/Coroutine.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/core/Transform.h"



namespace Takrel {

class SignalHandle;

class ActorTriggers;
class AnimatorEventDispatcher;
class IActorTarget;

class ActorTriggerBase : public std::enable_shared_from_this<ActorTriggerBase> {
public:
    virtual ~ActorTriggerBase();

    // Serialised. The delay comes first: with `enabled` it is all an event reads of a record
    // before its action, and they share the cache line of the vtable pointer.
    float delay = 0.0f;
    bool soundIsSpPlay = false;

protected:
    bool enabled = true;

public:
    std::string eventName;

    virtual void Init(ActorTriggers* owner, AnimatorEventDispatcher* dispatcher, IActorTarget* target);
    virtual void Release();
    virtual void Tick();

    bool Enalbed() const { return enabled; }
    void SetEnalbed(bool value) { enabled = value; }
    const std::string& EventName() const { return eventName; }
    float Delay() const { return delay; }
    bool IsSpPlay() const { return soundIsSpPlay; }
    ActorTriggers* GetActorTriggers() const;
    Zemble::GameObject* Actor() const;

    // The event entry point; public so that the dispatcher's listener and tests reach it.
    void OnAnimatorEvent(const std::string& param, const Zemble::AnimatorStateInfo& info);
    // The same with the source and target already read (shared by the records of one actor).
    void Answer(Zemble::Transform* source, Zemble::Transform* target, const Zemble::AnimatorStateInfo& info);

protected:
    // Disposes and clears a listener handle; one its signal has already dropped is just cleared.
    static void DropHandle(std::shared_ptr<SignalHandle>& handle);
    virtual void OnUpdate() {}
    virtual void Fire(Zemble::Transform* source, Zemble::Transform* target, const Zemble::AnimatorStateInfo& info) = 0;

    std::shared_ptr<SignalHandle> signalHandle;
    Zemble::Ref<Zemble::Transform> transform;
    IActorTarget* target = nullptr;
    Zemble::Ref<ActorTriggers> actorTriggers;

private:
    friend class ActorTriggers;
    bool joined_ = false;  // listening through the owner's shared listener
    static Zemble::Coroutine DelayedFire(std::shared_ptr<ActorTriggerBase> self, float delay,
                                         Zemble::Ref<Zemble::Transform> source, Zemble::Ref<Zemble::Transform> target,
                                         Zemble::AnimatorStateInfo info);
};

} // namespace Takrel
