#include "actors/triggers/ActorTriggerHalt.h"

#include <cmath>

#include "platform/engine/base/Debug.h"
#include "platform/engine/core/Time.h"

namespace Takrel {

void ActorTriggerHalt::Fire(Zemble::Transform*, Zemble::Transform*, const Zemble::AnimatorStateInfo&) {
    if (haltTime <= 0.0f) return;
    if (!(slowDown >= 0.0f) || !std::isfinite(slowDown)) {
        // The engine refuses such a time scale; a bad record must not break the event for the rest.
        Zemble::Debug::LogWarning("[ActorTriggerHalt] slowDown must be a finite value of 0 or more");
        return;
    }
    leftTime = haltTime;
    Zemble::Time::SetTimeScale(slowDown);
}

void ActorTriggerHalt::OnUpdate() {
    if (leftTime <= 0.0f) return;
    leftTime -= Zemble::Time::unscaledDeltaTime();
    if (leftTime <= 0.0f) EndHalt();
}

void ActorTriggerHalt::EndHalt() {
    Zemble::Time::SetTimeScale(1.0f);
    leftTime = -1.0f;
}

} // namespace Takrel
