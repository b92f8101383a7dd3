#pragma once
// Camera-shake trigger: the shake itself is played elsewhere; firing only looks the main
// camera up. The shake settings travel with the data.
#include "actors/triggers/ActorTriggerBase.h"
#include "platform/engine/math/AnimationCurve.h"
#include "platform/engine/math/Vector3.h"

namespace Takrel {

class ActorTriggerCameraShake : public ActorTriggerBase {
public:
    ActorTriggerCameraShake();

    // Serialised.
    float duration = 0.25f;
    Zemble::Vector3 intensity{0.0f, 0.25f, 0.25f};
    Zemble::AnimationCurve damper;

    float Duration() const { return duration; }
    const Zemble::Vector3& Intensity() const { return intensity; }
    const Zemble::AnimationCurve& Damper() const { return damper; }

protected:
    void Fire(Zemble::Transform* source, Zemble::Transform* target, const Zemble::AnimatorStateInfo& info) override;
};

} // namespace Takrel
