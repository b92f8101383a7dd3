#pragma once
// The fly clip's behaviour: moves the flyer and its follower at 10 units per second, first
// along the point the elastic curves give, then straight to the target while turning towards
// it, and puts both on the target once within 0.5 of it.
#include <memory>

#include "platform/engine/animation/Playable.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/math/AnimationCurve.h"
#include "platform/engine/math/Quaternion.h"
#include "platform/engine/math/Vector3.h"

namespace Takrel {

class FlyCgBhv : public Zemble::PlayableBehaviour {
public:
    static constexpr float kSpeed = 10.0f;
    static constexpr float kArrival = 0.5f;

    Zemble::Ref<Zemble::GameObject> flyer;
    Zemble::Vector3 targetPoint;
    Zemble::Vector3 startPos;
    bool isFlying = false;
    std::shared_ptr<Zemble::AnimationCurve> curveX, curveY, curveZ;
    float elasticTime = 0;
    float elapsed = 0;
    Zemble::Quaternion turnFrom{0, 0, 0, 0};
    Zemble::Quaternion turnTo{0, 0, 0, 0};
    float turnRate = 0;
    float turnProgress = 0;
    Zemble::Ref<Zemble::GameObject> follower;

    void OnGraphStart(Zemble::Playable playable) override;
    void OnBehaviourPlay(Zemble::Playable playable, const Zemble::FrameData& info) override;
    void PrepareFrame(Zemble::Playable playable, const Zemble::FrameData& info) override;

    // The angle in degrees between two rotations (0 when they nearly agree).
    static float TurnAngle(const Zemble::Quaternion& from, const Zemble::Quaternion& to);

private:
    static void MoveBy(Zemble::Transform* t, const Zemble::Vector3& direction, float dt);
    void Elastic(float dt);
    void Homing(float dt);
};

} // namespace Takrel
