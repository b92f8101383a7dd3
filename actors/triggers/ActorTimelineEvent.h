#pragma once
// Moves named animation events of this object's animator to other points of their states:
// whenever enabled, every timeline event named here takes the given normalized time.
#include <string>
#include <vector>

#include "platform/engine/animation/Animator.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/core/ScriptBehaviour.h"

namespace Takrel {

class ActorTimelineEvent : public Zemble::ScriptBehaviour {
    ZEMBLE_COMPONENT(ActorTimelineEvent, Zemble::ScriptBehaviour)
public:
    struct EventTime {
        std::string EventName;
        float NormalizedTime = 0.0f;
    };

    // Serialised; names are unique (a repeated name: the last one counts).
    std::vector<EventTime> eventTimes;

protected:
    void Awake() override;
    void OnEnable() override;

private:
    Zemble::Ref<Zemble::Animator> animator;
};

} // namespace Takrel
