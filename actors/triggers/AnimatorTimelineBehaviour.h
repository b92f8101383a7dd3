#pragma once
// A state behaviour that fires named animation events at points of its state's playback,
// once per loop; an event a loop passed over fires at the start of the next one. Controllers
// name it "AnimatorTimelineBehaviour" with the field timelineEvents.
#include <cstdint>
#include <vector>

#include "actors/triggers/AnimatorAction.h"
#include "platform/engine/animation/StateMachineBehaviour.h"

namespace Takrel {

class AnimatorTimelineBehaviour : public Zemble::StateMachineBehaviour {
public:
    static constexpr const char* kTypeName = "AnimatorTimelineBehaviour";
    static bool registered;

    class TimelineEvent {
    public:
        float normalizedTime = 0.0f;
        AnimatorAction action;
        int32_t loopCount = 0;
        bool hasTriggered = false;

        float NormalizedTime() const { return normalizedTime; }
        void SetNormalizedTime(float value) { normalizedTime = value; }
        const std::string& EventName() const { return action.eventName; }
        const std::string& EventParam() const { return action.eventParam; }
        int32_t LoopCount() const { return loopCount; }
        void SetLoopCount(int32_t value) { loopCount = value; }
        bool HasTriggered() const { return hasTriggered; }
        void SetHasTriggered(bool value) { hasTriggered = value; }
        void TriggerAction(Zemble::Animator* animator, const Zemble::AnimatorStateInfo& info) const {
            action.TriggerAction(animator, info);
        }
    };

    std::vector<TimelineEvent> timelineEvents;

    void ReadFields(const nlohmann::json& fields) override;
    void OnStateEnter(Zemble::Animator* animator, const Zemble::AnimatorStateInfo& info, int layerIndex) override;
    void OnStateUpdate(Zemble::Animator* animator, const Zemble::AnimatorStateInfo& info, int layerIndex) override;
};

} // namespace Takrel
