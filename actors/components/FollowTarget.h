#pragma once
// Follows a target along the ground at a curve-driven speed with a curve-driven hop, and tells
// the caller once when it arrives.
#include <functional>

#include "platform/engine/core/Ref.h"
#include "platform/engine/core/ScriptBehaviour.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/math/AnimationCurve.h"
#include "platform/engine/math/Vector3.h"

namespace Takrel {

class FollowTarget : public Zemble::ScriptBehaviour {
    ZEMBLE_COMPONENT(FollowTarget, Zemble::ScriptBehaviour)
public:
    Zemble::AnimationCurve speedCurve = Zemble::AnimationCurve::Constant(0, 1, 1);
    float speed = 1;
    Zemble::AnimationCurve jumpCurve;
    float jumpHeight = 1;

    void Follow(Zemble::Transform* target, std::function<void()> onArrive);

protected:
    void OnEnable() override { elapsed_ = 0; }
    void OnDisable() override { onArrive_ = nullptr; }
    void Update() override;

private:
    Zemble::Ref<Zemble::Transform> target_;
    std::function<void()> onArrive_;
    Zemble::Vector3 pathPosition_;
    float elapsed_ = 0;
};

} // namespace Takrel
