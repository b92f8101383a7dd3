#include "actors/components/DelayAnimator.h"

#include "platform/engine/core/Time.h"

ZEMBLE_REGISTER_COMPONENT(Takrel::DelayAnimator, ZEMBLE_FIELD(delayTime), ZEMBLE_FIELD(animator))

namespace Takrel {

void DelayAnimator::Start() {
    animator = GetComponent<Zemble::Animator>();
    if (Zemble::Animator* a = animator.get()) a->SetEnabled(false);
}

void DelayAnimator::Update() {
    Zemble::Animator* a = animator.get();
    if (!waiting || !a) return;
    // Counted in physics steps, one per frame, whatever the frame's length.
    elapsed += Zemble::Time::fixedDeltaTime();
    if (elapsed >= delayTime) {
        waiting = false;
        a->SetEnabled(true);
    }
}

} // namespace Takrel
