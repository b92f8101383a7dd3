/*
 * Builds a map from event name to time when enabled, then writes those times into the matching
 * events of the animator's timeline behaviours. It relies on Awake having found the animator, and
 * events without an entry keep their time.
 */
#include "actors/triggers/ActorTimelineEvent.h"

#include <unordered_map>

#include "actors/triggers/AnimatorTimelineBehaviour.h"
#include "actors/triggers/RecordFieldCodec.h"

namespace Takrel::detail {
struct EventTimeFields {
    static auto All() {
        using E = ActorTimelineEvent::EventTime;
        return std::make_tuple(Member("EventName", &E::EventName), Member("NormalizedTime", &E::NormalizedTime));
    }
};
} // namespace Takrel::detail

template <>
struct Zemble::FieldCodec<Takrel::ActorTimelineEvent::EventTime>
    : Takrel::detail::RecordCodec<Takrel::ActorTimelineEvent::EventTime, Takrel::detail::EventTimeFields> {};

ZEMBLE_REGISTER_COMPONENT(Takrel::ActorTimelineEvent, ZEMBLE_FIELD(eventTimes))

namespace Takrel {

void ActorTimelineEvent::Awake() { animator = Zemble::Ref<Zemble::Animator>(GetComponent<Zemble::Animator>()); }

void ActorTimelineEvent::OnEnable() {
    // Without a controller there are no state behaviours to adjust.
    if (!animator || !animator->runtimeAnimatorController()) return;
    std::unordered_map<std::string, float> times;
    for (const auto& e : eventTimes) times[e.EventName] = e.NormalizedTime;
    for (auto* behaviour : animator->GetBehaviours<AnimatorTimelineBehaviour>())
        for (auto& event : behaviour->timelineEvents) {
            auto it = times.find(event.EventName());
            if (it != times.end()) event.SetNormalizedTime(it->second);
        }
}

} // namespace Takrel
