#pragma once
// A ground circle effect whose size, heading and play time the scripts set. Played for a
// duration, its animation (animator state, or else the legacy animations below it) is sped up
// or slowed down to last exactly that long.
#include "platform/engine/animation/Animator.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/core/ScriptBehaviour.h"
#include "platform/engine/math/Vector2.h"

namespace Takrel {

class Fazhen : public Zemble::ScriptBehaviour {
    ZEMBLE_COMPONENT(Fazhen, Zemble::ScriptBehaviour)
public:
    // A zero size is ignored; without an original size nothing changes.
    void SetSize(const Zemble::Vector2& size);
    // The world heading in degrees (the other two angles stay).
    void SetRotateY(float degrees);
    void SetInitSpeed(float value) { initSpeed = value; }
    // Plays for `duration` seconds, starting `startTime` seconds into it.
    void Play(float startTime, float duration);

    Zemble::Vector2 originalSize;
    Zemble::Ref<Zemble::Animator> animator;
    float animatorBaseSpeed = 1.0f;
    float stateLength = 0.0f;
    float initSpeed = -1.0f; // not yet known

protected:
    void Awake() override;
};

} // namespace Takrel
