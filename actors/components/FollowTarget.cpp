/*
 * Moves its transform toward a target frame by frame and calls back on arrival. Follow restarts
 * the clock and takes the current position as the path base; Update advances that base and adds
 * the hop for display.
 */
#include "actors/components/FollowTarget.h"

#include "platform/engine/core/ValueCodecs.h"
#include "platform/engine/core/Time.h"

ZEMBLE_REGISTER_COMPONENT(Takrel::FollowTarget, ZEMBLE_FIELD(speedCurve), ZEMBLE_FIELD(speed), ZEMBLE_FIELD(jumpCurve),
                          ZEMBLE_FIELD(jumpHeight))

namespace Takrel {

using Zemble::Vector3;

void FollowTarget::Follow(Zemble::Transform* target, std::function<void()> onArrive) {
    target_ = target;
    onArrive_ = std::move(onArrive);
    elapsed_ = 0;
    pathPosition_ = transform()->position();
}

void FollowTarget::Update() {
    Zemble::Transform* target = target_.get();
    if (!target) return;
    const float dt = Zemble::Time::deltaTime();
    elapsed_ += dt;
    // Without keys the hop is 0 and the speed factor below is 1.
    const float hop = jumpCurve.length() > 0 ? jumpCurve.Evaluate(elapsed_) : 0.0f;
    const float pace = speed * (speedCurve.length() > 0 ? speedCurve.Evaluate(elapsed_) : 1.0f);
    const Vector3 toTarget = target->position() - transform()->position();
    const Vector3 step = toTarget.normalized() * (pace * dt);
    // With pace 5 and dt 0.1 the step is 0.5, so a target 0.4 away is snapped to, not overshot.
    if (toTarget.sqrMagnitude() > step.sqrMagnitude()) {
        // Kept apart from the shown position, so hop heights don't add up over frames.
        pathPosition_ = pathPosition_ + step;
        transform()->SetPosition(pathPosition_ + Vector3(0, jumpHeight * hop, 0));
        return;
    }
    transform()->SetPosition(target->position());
    // Arrived: the callback is told once, not again on every later frame.
    if (auto arrive = std::move(onArrive_)) {
        // Cleared before the call, so a Follow made inside the callback keeps its new handler.
        onArrive_ = nullptr;
        arrive();
    }
}

} // namespace Takrel
