#pragma once
// Holds the animator on its object back for delayTime seconds of physics steps after start.
#include "platform/engine/animation/Animator.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/core/ScriptBehaviour.h"

namespace Takrel {

class DelayAnimator : public Zemble::ScriptBehaviour {
    ZEMBLE_COMPONENT(DelayAnimator, Zemble::ScriptBehaviour)
public:
    float delayTime = 5.0f;
    float elapsed = 0.0f;
    bool waiting = true;
    Zemble::Ref<Zemble::Animator> animator;

protected:
    void Start() override;
    void Update() override;
};

} // namespace Takrel
