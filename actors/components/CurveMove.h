#pragma once
// Moves its object by an offset over a time along per-axis curves, scaling it by a curve too.
#include <functional>

#include "platform/engine/core/ScriptBehaviour.h"
#include "platform/engine/math/AnimationCurve.h"
#include "platform/engine/math/Vector3.h"

namespace Takrel {

class CurveMove : public Zemble::ScriptBehaviour {
    ZEMBLE_COMPONENT(CurveMove, Zemble::ScriptBehaviour)
public:
    Zemble::AnimationCurve elasticX = Zemble::AnimationCurve::Linear(0, 0, 1, 1);
    Zemble::AnimationCurve elasticY = Zemble::AnimationCurve::Linear(0, 0, 1, 1);
    Zemble::AnimationCurve elasticZ = Zemble::AnimationCurve::Linear(0, 0, 1, 1);
    Zemble::AnimationCurve scale = Zemble::AnimationCurve::Linear(0, 0, 1, 1);

    void Move(const Zemble::Vector3& offset, float seconds, std::function<void()> callback);
    // Moves by the signed difference to the position, so a point below is reached going down.
    void MoveTo(const Zemble::Vector3& position, float seconds, std::function<void()> callback);
    bool IsMoveing() const { return moveDuration_ > 0; }
    void StopMove() { moveDuration_ = 0; }

protected:
    void Update() override;

private:
    Zemble::Vector3 startLocalPosition_;
    Zemble::Vector3 moveOffset_;
    float elapsed_ = 0;
    float moveDuration_ = 0;
    std::function<void()> onFinish_;
};

class RotateThis : public Zemble::ScriptBehaviour {
    ZEMBLE_COMPONENT(RotateThis, Zemble::ScriptBehaviour)
public:
    float rotationSpeedX = 90, rotationSpeedY = 0, rotationSpeedZ = 0;

protected:
    void Start() override { rotationSpeed_ = Zemble::Vector3(rotationSpeedX, rotationSpeedY, rotationSpeedZ); }
    void Update() override;

private:
    Zemble::Vector3 rotationSpeed_;
};

class SelfRotate : public Zemble::ScriptBehaviour {
    ZEMBLE_COMPONENT(SelfRotate, Zemble::ScriptBehaviour)
public:
    float x = 0, y = 0, z = 0;

protected:
    void Update() override;
};

} // namespace Takrel
