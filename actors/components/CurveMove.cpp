/*
 * Stores a start position, an offset and a duration, and lets Update place the object from the
 * elapsed share of that duration. A positive duration is what marks a move as running. The two
 * rotators beside it turn their objects about their own axes at a speed in degrees per second.
 */
#include "actors/components/CurveMove.h"

#include "platform/engine/core/ValueCodecs.h"
#include "platform/engine/core/Time.h"
#include "platform/engine/core/Transform.h"

ZEMBLE_REGISTER_COMPONENT(Takrel::CurveMove, ZEMBLE_FIELD(elasticX), ZEMBLE_FIELD(elasticY), ZEMBLE_FIELD(elasticZ), ZEMBLE_FIELD(scale))
ZEMBLE_REGISTER_COMPONENT(Takrel::RotateThis, ZEMBLE_FIELD(rotationSpeedX), ZEMBLE_FIELD(rotationSpeedY), ZEMBLE_FIELD(rotationSpeedZ))
ZEMBLE_REGISTER_COMPONENT(Takrel::SelfRotate, ZEMBLE_FIELD(x), ZEMBLE_FIELD(y), ZEMBLE_FIELD(z))

namespace Takrel {

using Zemble::Vector3;

void CurveMove::Move(const Vector3& offset, float seconds, std::function<void()> callback) {
    // A new move starts from wherever the object is now and replaces the pending callback without
    // calling it.
    startLocalPosition_ = transform()->localPosition();
    moveOffset_ = offset;
    moveDuration_ = seconds;
    onFinish_ = std::move(callback);
    elapsed_ = 0;
}

void CurveMove::MoveTo(const Vector3& position, float seconds, std::function<void()> callback) {
    Move(position - transform()->localPosition(), seconds, std::move(callback));
}

void CurveMove::Update() {
    // Also covers a move started with zero seconds, which neither moves the object nor calls back.
    if (!(moveDuration_ > 0)) return;
    elapsed_ += Zemble::Time::deltaTime();
    // Not clamped: 0.99 elapsed of 1 second plus a 0.03 frame gives 1.02, and the curves decide
    // the value there.
    const float t = elapsed_ / moveDuration_;
    transform()->SetLocalPosition(startLocalPosition_ + Vector3(moveOffset_.x * elasticX.Evaluate(t), moveOffset_.y * elasticY.Evaluate(t),
                                                                moveOffset_.z * elasticZ.Evaluate(t)));
    const float s = scale.Evaluate(t);
    transform()->SetLocalScale(Vector3(s, s, s));
    // Last: the scripts' callback may destroy the mover, or start a new move.
    if (elapsed_ >= moveDuration_) {
        elapsed_ = 0;
        moveDuration_ = 0;
        if (onFinish_) {
            // Called through a copy, since a new move replaces onFinish_ while the callback is
            // still running.
            auto finish = onFinish_;
            finish();
        }
    }
}

// Uses the speed captured in Start, so later changes to the public fields have no effect, unlike
// in SelfRotate.
void RotateThis::Update() { transform()->Rotate(rotationSpeed_ * Zemble::Time::deltaTime(), Zemble::Space::Self); }

void SelfRotate::Update() { transform()->Rotate(Vector3(x, y, z) * Zemble::Time::deltaTime(), Zemble::Space::Self); }

} // namespace Takrel
