/*
 * Holds the animator at a chosen state and time by replaying that state on each overlay pass.
 */
#include "actors/render/AnimEffectDebuger.h"

#include "platform/engine/animation/Animator.h"
#include "platform/engine/core/GameObject.h"

ZEMBLE_REGISTER_COMPONENT(AnimEffectDebuger, ZEMBLE_FIELD(AnimName), ZEMBLE_FIELD(AnimTime))

void AnimEffectDebuger::Start() { animator_ = gameObject()->GetComponent<Zemble::Animator>(); }

void AnimEffectDebuger::OnSceneOverlay() {
    if (!animator_) animator_ = gameObject()->GetComponent<Zemble::Animator>();
    Zemble::Animator* animator = animator_.get();
    if (!animator) return;
    animator->Play(AnimName, 0, AnimTime);
    // A zero step applies the requested pose without moving time on.
    animator->Update(0.0f);
}
