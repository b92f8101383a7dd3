/*
 * Fits an effect to a size, heading and play time by changing its transform and its animation
 * speed. Awake captures the animator's base speed and state length, from which Play derives the
 * new speed; without an animator, Play retimes the legacy animations instead.
 */
#include "actors/components/Fazhen.h"

#include <limits>

#include "platform/engine/animation/Animation.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/math/Quaternion.h"

ZEMBLE_REGISTER_COMPONENT(Takrel::Fazhen, ZEMBLE_FIELD(originalSize), ZEMBLE_FIELD(animator), ZEMBLE_FIELD(animatorBaseSpeed),
                          ZEMBLE_FIELD(initSpeed))

namespace Takrel {

namespace {
// Zero, negative values and NaN all fail this test, so a duration that passes can be divided by.
bool Positive(float value) { return value > std::numeric_limits<float>::denorm_min(); }
} // namespace

void Fazhen::Awake() {
    Zemble::Animator* a = animator.get();
    if (!a) return;
    animatorBaseSpeed = a->speed();
    stateLength = a->GetCurrentAnimatorStateInfo(0).length;
}

void Fazhen::SetSize(const Zemble::Vector2& size) {
    if (size.x == 0.0f && size.y == 0.0f) return;
    if (originalSize.x == 0.0f || originalSize.y == 0.0f) return;
    // Depth follows the y ratio: size (6, 4) over an original (2, 2) gives scale (3, 2, 2).
    const float y = size.y / originalSize.y;
    transform()->SetLocalScale(Zemble::Vector3(size.x / originalSize.x, y, y));
}

void Fazhen::SetRotateY(float degrees) {
    Zemble::Vector3 euler = transform()->eulerAngles();
    euler.y = degrees;
    transform()->SetRotation(Zemble::Quaternion::Euler(euler));
}

void Fazhen::Play(float startTime, float duration) {
    if (Zemble::Animator* a = animator.get()) {
        if (!Positive(duration)) return;
        // A 2 s state with base speed 1 and duration 4 runs at 0.5; a startTime of 1 then enters
        // at normalised time 0.25.
        a->SetSpeed(animatorBaseSpeed * stateLength / duration);
        const float start = Positive(startTime) ? startTime : 0.0f;
        a->Play(a->GetCurrentAnimatorStateInfo(0).fullPathHash, 0, start / duration);
        return;
    }
    if (duration == 0.0f) return;
    for (Zemble::Animation* animation : gameObject()->GetComponentsInChildren<Zemble::Animation>(false)) {
        if (!animation->isActiveAndEnabled()) continue;
        Zemble::AnimationState* first = animation->GetStateAt(0);
        if (!first) continue;
        // Captured once, before the loop below overwrites the speeds; read again on a later Play,
        // it would compound the earlier scaling.
        if (initSpeed < 0.0f) initSpeed = first->speed;
        for (int i = 0; Zemble::AnimationState* state = animation->GetStateAt(i); ++i)
            state->speed = state->length() / duration * initSpeed;
        animation->Play();
    }
}

} // namespace Takrel
