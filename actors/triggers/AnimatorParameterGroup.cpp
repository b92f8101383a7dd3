/*
 * Pushes a serialised list of values into an animator. Start applies them at once or leaves it to
 * a coroutine that looks again on each resume until the animator is initialised. SetParameters can
 * also be called directly, and then nothing checks for initialisation.
 */
#include "actors/triggers/AnimatorParameterGroup.h"

#include "platform/engine/animation/Animator.h"
#include "platform/engine/core/Coroutine.h"

namespace Takrel {
ZEMBLE_RECORD(AnimatorParameterGroup::Parameter, ZEMBLE_MEMBER(Name), ZEMBLE_MEMBER(ID), ZEMBLE_MEMBER(ParameterType),
              ZEMBLE_MEMBER(BooleanValue), ZEMBLE_MEMBER(IntegerValue), ZEMBLE_MEMBER(FloatValue))
} // namespace Takrel

ZEMBLE_REGISTER_COMPONENT(Takrel::AnimatorParameterGroup, ZEMBLE_FIELD(animator), ZEMBLE_FIELD(activeOnInitialize),
                          ZEMBLE_FIELD(parameters))

namespace Takrel {

using Zemble::AnimatorControllerParameterType;

void AnimatorParameterGroup::SetParameters() {
    Zemble::Animator* target = animator.get();
    if (!target) return;
    // Parameters are addressed by ID alone; Name plays no part in the lookup.
    for (const Parameter& p : parameters) {
        switch (p.ParameterType) {
            case AnimatorControllerParameterType::Float: target->SetFloat(p.ID, p.FloatValue); break;
            case AnimatorControllerParameterType::Int: target->SetInteger(p.ID, p.IntegerValue); break;
            case AnimatorControllerParameterType::Bool: target->SetBool(p.ID, p.BooleanValue); break;
            case AnimatorControllerParameterType::Trigger:
                // A trigger has no value field of its own: BooleanValue true sets it, false clears
                // a pending one.
                if (p.BooleanValue) target->SetTrigger(p.ID);
                else target->ResetTrigger(p.ID);
                break;
            default: break;
        }
    }
}

namespace {
Zemble::Coroutine ApplyOnceInitialised(Zemble::Ref<AnimatorParameterGroup> group) {
    for (;;) {
        // Fetched anew after each yield, since the group or its animator may be destroyed during
        // the wait; either ends it with nothing applied.
        AnimatorParameterGroup* g = group.get();
        if (!g || !g->animator) co_return;
        if (g->animator->isInitialized()) {
            g->SetParameters();
            co_return;
        }
        co_yield nullptr;
    }
}
} // namespace

void AnimatorParameterGroup::Start() {
    if (!activeOnInitialize || !animator) return;
    if (animator->isInitialized()) SetParameters();
    else StartCoroutine(ApplyOnceInitialised(Zemble::Ref<AnimatorParameterGroup>(this)));
}

} // namespace Takrel
