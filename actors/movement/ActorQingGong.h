#pragma once
// ActorQingGong: flies a light-skill jump with a physics body. The owner enables it and starts
// each jump with AddJumpForce; every physics step it plays the jump's speed curves, applies its
// own gravity, steers toward the stick input, keeps off border cells of the walk map and lands
// by ray probes, reporting each state change to the owner.
#include <functional>
#include <memory>

#include "actors/movement/QingGongState.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/core/ScriptBehaviour.h"
#include "platform/engine/math/AnimationCurve.h"
#include "platform/engine/math/Vector3.h"

namespace Zemble {
class Rigidbody;
}

namespace Takrel {

class ActorQingGongObject;
class GridFindWay;

class ActorQingGong : public Zemble::ScriptBehaviour {
    ZEMBLE_COMPONENT(ActorQingGong, Zemble::ScriptBehaviour)
public:
    using StateCallback = std::function<void(QingGongState)>;

    float forwardSpeed = 0.0f;
    float m_GravityMultiplier = 1.0f;
    float turnSpeed = 1000.0f;
    bool autoJump = false;
    float landProbeDistance = 0.3f;

    void AddJumpForce(ActorQingGongObject* asset, float elapsedFraction);
    void AdjustMoveMent(float x, float z);
    void StopForwardMove();
    void ForceLanding();
    void StopQinggong();
    void SetStateChangeCallBack(StateCallback callback);

    float Drag() const { return drag_; }
    void SetDrag(float value);

    // The walk map and its placement in the world, shared by every character.
    static void SetGridFindWay(std::shared_ptr<GridFindWay> grid) { gridFindWay_ = std::move(grid); }
    static const std::shared_ptr<GridFindWay>& gridFindWay() { return gridFindWay_; }
    static void SetLogicMap(int originX, int originZ, int cellSizeX, int cellSizeZ);
    // A landable cell: the walk map holds it and it is not blocked.
    static bool IsValidArea(const Zemble::Vector3& position);
    static bool IsTunnelArea(const Zemble::Vector3& position);
    static bool IsBorderArea(const Zemble::Vector3& position);
    // The walk-map cell under a world position; false when it lies outside any cell number.
    static bool CellOf(const Zemble::Vector3& position, int& x, int& z);

    QingGongState state() const { return state_; }
    bool isGrounded() const { return isGrounded_; }
    bool isForceLanding() const { return isForceLanding_; }
    const Zemble::Vector3& moveDirection() const { return moveDirection_; }
    Zemble::Rigidbody* body() const;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void FixedUpdate() override;

private:
    Zemble::Rigidbody* Body();
    void Report(QingGongState state);
    void Land();
    void ApplyGravity(Zemble::Rigidbody& body);
    void Steer(float step);
    // False when a border cell stopped the motion.
    void MoveForward(Zemble::Rigidbody& body, float step);
    void PlayVerticalCurve(Zemble::Rigidbody& body);
    void UpdateState(const Zemble::Rigidbody& body);
    // Curve time now, clamped to the curve's end; `finished` when the end was reached.
    float CurveTime(const Zemble::AnimationCurve& curve, bool& finished) const;

    float drag_ = 0.0f;
    Zemble::Ref<Zemble::Rigidbody> body_;
    std::shared_ptr<StateCallback> stateChangeCallBack_;
    bool isGrounded_ = true;
    QingGongState state_ = QingGongState::None;
    Zemble::Vector3 moveDirection_;
    bool hasVerticalCurve_ = false;
    bool hasHorizonCurve_ = false;
    Zemble::AnimationCurve activeVerticalCurve_;
    Zemble::AnimationCurve activeHorizonCurve_;
    float idleTime_ = 0.0f;
    float curveStartTime_ = 0.0f;
    bool isForceLanding_ = false;
    Zemble::Vector3 lastValidPosition_;
    // A landable start was ever recorded; without one a stop keeps the character where it is.
    bool hasLastValidPosition_ = false;
    float noGroundTime_ = 0.0f;
    float lowestFallSpeed_ = 0.0f;
    bool readyToGround_ = false;

    static inline std::shared_ptr<GridFindWay> gridFindWay_;
    static inline int originX_ = 0;
    static inline int originZ_ = 0;
    static inline int cellSizeX_ = 1;
    static inline int cellSizeZ_ = 1;
};

} // namespace Takrel
