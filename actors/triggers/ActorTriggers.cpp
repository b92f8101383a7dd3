/*
 * Holds an actor's trigger records by kind, describes their fields for serialisation and connects
 * them to the actor's animator events. Awake initialises the records with the dispatcher, and
 * Update ticks them. Records that join under the same event name share one EventGroup with a
 * single listener, whose Dispatch passes the source and target to each record in turn. Groups are
 * built to survive changes during a dispatch: a leaving record becomes a hole that is compacted
 * later, and a destroyed component empties its groups and clears their owner. The enable setters
 * and StopEffects act on one whole kind at a time.
 */
#include "actors/triggers/ActorTriggers.h"

#include "actors/AnimatorEventDispatcher.h"
#include "actors/triggers/RecordFieldCodec.h"
#include "framework/assets/AssetIDFieldCodec.h"
#include "framework/core/GameObjectExtensions.h"
#include "framework/core/SignalHandle.h"
#include "platform/engine/animation/Animator.h"
#include "platform/engine/base/Errors.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/ValueCodecs.h"

namespace Takrel::detail {

// Puts the fields common to all kinds at the head of each list below, so a new base field needs
// adding only here.
#define TAKREL_TRIGGER_BASE_MEMBERS(Kind) \
    Member("eventName", &Kind::eventName), Member("delay", &Kind::delay), Member("soundIsSpPlay", &Kind::soundIsSpPlay)

// Each of these structs pairs names with member pointers in one tuple, which the codec for that
// kind takes as its field list. A field left out here is not part of that list.
struct EffectFields {
    static auto All() {
        return std::make_tuple(TAKREL_TRIGGER_BASE_MEMBERS(ActorTriggerEffect), Member("effectAsset", &ActorTriggerEffect::effectAsset),
                               Member("playAtTarget", &ActorTriggerEffect::playAtTarget),
                               Member("referenceNode", &ActorTriggerEffect::referenceNode),
                               Member("isAttach", &ActorTriggerEffect::isAttach), Member("isRotation", &ActorTriggerEffect::isRotation),
                               Member("stopEvent", &ActorTriggerEffect::stopEvent),
                               Member("isInEffectLayer", &ActorTriggerEffect::isInEffectLayer));
    }
};
struct HaltFields {
    static auto All() {
        return std::make_tuple(TAKREL_TRIGGER_BASE_MEMBERS(ActorTriggerHalt), Member("haltTime", &ActorTriggerHalt::haltTime),
                               Member("slowDown", &ActorTriggerHalt::slowDown));
    }
};
struct SoundFields {
    static auto All() {
        return std::make_tuple(TAKREL_TRIGGER_BASE_MEMBERS(ActorTriggerSound), Member("audioAsset", &ActorTriggerSound::audioAsset));
    }
};
struct ShakeFields {
    static auto All() {
        return std::make_tuple(TAKREL_TRIGGER_BASE_MEMBERS(ActorTriggerCameraShake),
                               Member("duration", &ActorTriggerCameraShake::duration),
                               Member("intensity", &ActorTriggerCameraShake::intensity),
                               Member("damper", &ActorTriggerCameraShake::damper));
    }
};
struct FOVFields {
    static auto All() {
        return std::make_tuple(TAKREL_TRIGGER_BASE_MEMBERS(ActorTriggerCameraFOV),
                               Member("filedOfView", &ActorTriggerCameraFOV::filedOfView),
                               Member("duration", &ActorTriggerCameraFOV::duration));
    }
};
struct FadeFields {
    static auto All() {
        return std::make_tuple(TAKREL_TRIGGER_BASE_MEMBERS(ActorTriggerSceneFade), Member("color", &ActorTriggerSceneFade::color),
                               Member("fadeIn", &ActorTriggerSceneFade::fadeIn), Member("hold", &ActorTriggerSceneFade::hold),
                               Member("fadeOut", &ActorTriggerSceneFade::fadeOut));
    }
};
struct FootstepFields {
    static auto All() {
        return std::make_tuple(TAKREL_TRIGGER_BASE_MEMBERS(ActorTriggerFootstep), Member("footNode", &ActorTriggerFootstep::footNode),
                               Member("footprint", &ActorTriggerFootstep::footprint),
                               Member("footsetpDust", &ActorTriggerFootstep::footsetpDust),
                               Member("audioAsset", &ActorTriggerFootstep::audioAsset));
    }
};

#undef TAKREL_TRIGGER_BASE_MEMBERS

} // namespace Takrel::detail

// Specialises the engine's codec for a shared pointer to one kind of record. It is used at global
// scope because a Zemble template cannot be specialised from inside Takrel, and before the
// component registration because a specialisation must be declared before its first use.
#define TAKREL_TRIGGER_CODEC(Kind, Fields)                                                           \
    template <>                                                                                      \
    struct Zemble::FieldCodec<std::shared_ptr<Takrel::Kind>>                                         \
        : Takrel::detail::SharedRecordCodec<Takrel::Kind, Takrel::detail::Fields> {};

TAKREL_TRIGGER_CODEC(ActorTriggerEffect, EffectFields)
TAKREL_TRIGGER_CODEC(ActorTriggerHalt, HaltFields)
TAKREL_TRIGGER_CODEC(ActorTriggerSound, SoundFields)
TAKREL_TRIGGER_CODEC(ActorTriggerCameraShake, ShakeFields)
TAKREL_TRIGGER_CODEC(ActorTriggerCameraFOV, FOVFields)
TAKREL_TRIGGER_CODEC(ActorTriggerSceneFade, FadeFields)
TAKREL_TRIGGER_CODEC(ActorTriggerFootstep, FootstepFields)

#undef TAKREL_TRIGGER_CODEC

ZEMBLE_REGISTER_COMPONENT(Takrel::ActorTriggers, ZEMBLE_FIELD(effects), ZEMBLE_FIELD(halts), ZEMBLE_FIELD(sounds),
                          ZEMBLE_FIELD(cameraShakes), ZEMBLE_FIELD(cameraFOVs), ZEMBLE_FIELD(sceneFades), ZEMBLE_FIELD(footsteps))

namespace Takrel {

void ActorTriggers::Awake() {
    animator = Zemble::Ref<Zemble::Animator>(GetComponent<Zemble::Animator>());
    // The dispatcher is added when the object has none, so the records can be wired without any
    // setup on the prefab.
    auto* dispatcher = GameObjectExtensions::GetOrAddComponent<AnimatorEventDispatcher>(gameObject());
    auto wire = [&](auto& records) {
        for (auto& r : records)
            if (r) r->Init(this, dispatcher, this);
    };
    auto follow = [](auto& records, bool value) {
        for (auto& r : records)
            if (r) r->SetEnalbed(value);
    };
    wire(effects);
    wire(halts);
    // The flag is applied after Init, so the component's switch has the last word over whatever
    // state Init leaves the record in.
    follow(halts, enableHalt);
    wire(sounds);
    wire(cameraShakes);
    follow(cameraShakes, enableCameraShake);
    wire(cameraFOVs);
    follow(cameraFOVs, enableCameraFOV);
    wire(sceneFades);
    follow(sceneFades, enableSceneFade);
    wire(footsteps);
}

void ActorTriggers::Update() {
    auto tick = [](auto& records) {
        for (auto& r : records)
            if (r) r->Tick();
    };
    tick(cameraFOVs);
    tick(sceneFades);
    tick(effects);
    tick(halts);
    tick(sounds);
    tick(cameraShakes);
    tick(footsteps);
}

// Halts and scene fades change state shared by the whole game, so they are undone here; effects
// already started are not stopped.
void ActorTriggers::OnDisable() {
    for (auto& h : halts)
        if (h) h->EndHalt();
    // A fade left running would keep the scene tinted and block every other scene fade.
    EndSceneFades();
}

void ActorTriggers::OnDestroy() {
    EndSceneFades();
    DropGroups();
}

// After OnDestroy the map is already empty and this does nothing; it matters for a component
// destroyed without that call.
ActorTriggers::~ActorTriggers() { DropGroups(); }

// A group can outlive this component, because its listener, or a dispatch under way, may still
// hold it. Clearing the records ends a running walk, and the null owner makes any later Dispatch
// return early.
void ActorTriggers::DropGroups() {
    for (auto& [name, group] : eventGroups) {
        for (size_t i = 0; i < group->records.size(); ++i)
            if (ActorTriggerBase* r = group->records[i]) r->joined_ = false;
        group->records.clear();  // a dispatch under way stops at once
        group->owner = nullptr;
        if (group->handle) {
            // One handle that refuses disposal must not keep the remaining groups from being
            // dropped. This also runs from the destructor, where an escaping exception would end
            // the program.
            try {
                group->handle->Dispose();
            } catch (const Zemble::InvalidOperationException&) {
            }
            group->handle.reset();
        }
    }
    eventGroups.clear();
}

// Dispatch reads the group's own copy, so the new target has to be pushed into each existing
// group; groups created later take it in Join.
void ActorTriggers::SetTarget(Zemble::Transform* value) {
    target = Zemble::Ref<Zemble::Transform>(value);
    for (auto& [name, group] : eventGroups) group->target = target;
}

// The first record for an event name creates the group and its listener, and later ones are only
// appended. Two effects and a sound on one event thus make three records behind one listener,
// answered in the order they joined.
void ActorTriggers::Join(ActorTriggerBase* record, AnimatorEventDispatcher* dispatcher) {
    auto& group = eventGroups[record->EventName()];
    if (!group) {
        group = std::make_shared<EventGroup>();
        group->owner = this;
        group->source = transform();
        group->target = target;
        // The listener keeps the group alive through a dispatch that destroys this component.
        group->handle = dispatcher->ListenEventArgs(record->EventName(), [g = group](const SignalArgs& args) {
            g->Dispatch(AnimatorEventDispatcher::ParamOf(args), AnimatorEventDispatcher::InfoOf(args));
        });
    }
    group->records.push_back(record);
}

// The group is looked up by the record's current event name, so that name must still be the one it
// joined under.
void ActorTriggers::Leave(ActorTriggerBase* record) {
    auto it = eventGroups.find(record->EventName());
    if (it == eventGroups.end()) return;
    EventGroup& group = *it->second;
    for (size_t i = 0; i < group.records.size(); ++i)
        if (group.records[i] == record) {
            // Erasing here would shift the list under a running walk: if A leaves [A, B, C] during
            // its own answer, B would move to index 0 and the walk would go on to C. A null keeps
            // B at index 1.
            group.records[i] = nullptr;
            group.holes = true;
        }
    if (group.dispatching == 0) group.Compact();
}

void ActorTriggers::EventGroup::Dispatch(const std::string& param, const Zemble::AnimatorStateInfo& info) {
    // A counter and not a flag, because an answer may fire the same event again. The inner
    // dispatch brings it from 2 back to 1, and compaction waits for the outer one.
    ++dispatching;
    // Its destructor lowers the counter on every way out, including the early return below and an
    // exception from a record.
    struct Done {
        EventGroup& group;
        ~Done() {
            if (--group.dispatching == 0) group.Compact();
        }
    } done{*this};
    (void)param;  // no trigger reads the event's parameter
    if (!owner) return;
    // Every record of one actor reads the same source and target, when the event fires (the
    // group's copy of the target: the owner's memory stays untouched on this path).
    Zemble::Transform* aim = target.get();
    // Records joining during the walk wait for the next event.
    const size_t count = records.size();
    // The two bounds cover different changes: with three records at the start, a fourth joining is
    // left out by count, while DropGroups emptying the list ends the walk through size().
    for (size_t i = 0; i < count && i < records.size(); ++i)
        if (ActorTriggerBase* r = records[i]) r->Answer(source, aim, info);
}

void ActorTriggers::EventGroup::Compact() {
    if (!holes) return;
    records.Compact();
    holes = false;
}

// Only running records are ended. EndFade also clears the game-wide isFading flag, so calling it
// on an idle record would let a new fade start over another actor's.
void ActorTriggers::EndSceneFades() {
    for (auto& f : sceneFades)
        if (f && f->IsRunning()) f->EndFade();
}

// Passing the current value again does nothing, so it does not overwrite a state set on a single
// record. The other setters below follow the same rule.
void ActorTriggers::SetEnableEffect(bool value) {
    if (value == enableEffect) return;
    enableEffect = value;
    SetAll(effects, value);
}

// Only halts in progress are ended, so switching off idle ones leaves the game's time scale as it
// is.
void ActorTriggers::SetEnableHalt(bool value) {
    if (value == enableHalt) return;
    enableHalt = value;
    SetAll(halts, value);
    // A halt switched off mid-way would otherwise leave the game slowed.
    if (!value)
        for (auto& h : halts)
            if (h && h->IsHalting()) h->EndHalt();
}

void ActorTriggers::SetEnableCameraShake(bool value) {
    if (value == enableCameraShake) return;
    enableCameraShake = value;
    SetAll(cameraShakes, value);
}

void ActorTriggers::SetEnableCameraFOV(bool value) {
    if (value == enableCameraFOV) return;
    enableCameraFOV = value;
    SetAll(cameraFOVs, value);
}

void ActorTriggers::SetEnableSceneFade(bool value) {
    if (value == enableSceneFade) return;
    enableSceneFade = value;
    SetAll(sceneFades, value);
}

void ActorTriggers::SetEnableFootsteps(bool value) {
    if (value == enableFootsteps) return;
    enableFootsteps = value;
    SetAll(footsteps, value);
}

// Stops what is playing without touching enableEffect, so later events can start effects again.
void ActorTriggers::StopEffects() {
    for (auto& e : effects)
        if (e) e->StopEffects();
}

} // namespace Takrel
