#pragma once
// MoveableObject: moves a character under script control. It walks straight toward a target
// at a given speed with its feet on the ground found by downward ray casts, turns toward a
// point, spins, holds a height while flying, floats on deep water, and hands jumps and falls
// over to ActorQingGong. Per-frame work runs only while the character is on the ground.
#include <array>
#include <functional>
#include <memory>

#include "actors/movement/QingGongState.h"
#include "actors/movement/GrassTouchSeam.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/core/ScriptBehaviour.h"
#include "platform/engine/math/Quaternion.h"
#include "platform/engine/math/Vector3.h"
#include "platform/engine/physics/RaycastHit.h"

namespace Takrel {

class ActorQingGong;
class ActorQingGongObject;
class GridFindWay;

class MoveableObject : public Zemble::ScriptBehaviour {
    ZEMBLE_COMPONENT(MoveableObject, Zemble::ScriptBehaviour)
public:
    using IntCallback = std::function<void(int)>;
    using BoolCallback = std::function<void(bool)>;
    using PositionCallback = std::function<void(float, float, float)>;
    using StateCallback = std::function<void(QingGongState)>;

    // Largest step height in light-skill mode, shared by all characters.
    static inline float heightDifference = 1.0f;

    bool enableQingGong = false;
    bool checkBuilding = false;

    void MoveTo(const Zemble::Vector3& target, float speed);
    void MoveTo(float x, float y, float z, float speed) { MoveTo(Zemble::Vector3(x, y, z), speed); }
    void StopMove();
    void RotateTo(const Zemble::Vector3& target, float speed);
    void RotateTo(float x, float y, float z, float speed) { RotateTo(Zemble::Vector3(x, y, z), speed); }
    void StopRotate();
    void SetAutoRotate(bool on, float speed);
    void SetPosition(const Zemble::Vector3& position);
    void SetPosition(float x, float y, float z) { SetPosition(Zemble::Vector3(x, y, z)); }
    void SetRotation(const Zemble::Quaternion& rotation);
    void SetRotation(float x, float y, float z);
    void SetRotationX(float x);
    void SetRotationOffset(const Zemble::Vector3& angles);
    void SetRotationOffset(float x, float y, float z) { SetRotationOffset(Zemble::Vector3(x, y, z)); }
    void SetOffset(const Zemble::Vector3& value);
    void SetFlyOffset(const Zemble::Vector3& value);
    Zemble::Vector3 FixToGround(const Zemble::Vector3& position);
    float Height(int layer, const Zemble::Vector3& position);

    void SetMoveCallback(IntCallback callback);
    void SetRotateCallback(IntCallback callback);
    void SetMoveUpdateCallback(PositionCallback callback);
    void SetStateChangeCallBack(StateCallback callback);
    void SetEnterWaterCallBack(BoolCallback callback);

    void Jump(ActorQingGongObject* asset);
    void SimpleJump(ActorQingGongObject* asset, const Zemble::Vector3& target, bool autoJump);
    void JumpFormAir(float height, const Zemble::Vector3& target, ActorQingGongObject* asset, float elapsedFraction);
    void AdjustMoveMent(float x, float z);
    void SetQingGongTarget(const Zemble::Vector3& target);
    void SetGravityMultiplier(float value);
    void SetDrag(float value);
    void ForceLanding();
    void StopQinggong();
    static void SetGridFindWay(std::shared_ptr<GridFindWay> grid);
    static void SetLogicMap(int originX, int originZ, int cellSizeX, int cellSizeZ);

    void EnableGrassTouchEffect(bool on);
    void OnPreSyncTransform() { KeepFlyHeight(); }
    void OnPostSyncTransform();
    void Reset();

    bool IsOnGround() const { return isOnGround_; }
    float JumpHorizonSpeed() const { return jumpHorizonSpeed_; }
    void SetJumpHorizonSpeed(float value);
    float SetFlyHeight() const { return flyHeight_; }
    void SetSetFlyHeight(float value) { flyHeight_ = value; }
    float MinFlyHeight() const { return minFlyHeight_; }
    void SetMinFlyHeight(float value) { minFlyHeight_ = value; }
    float MaxFlyHeight() const { return maxFlyHeight_; }
    void SetMaxFlyHeight(float value) { maxFlyHeight_ = value; }
    bool IsFly() const { return isFly_; }
    void SetIsFly(bool value);
    bool CheckWater() const { return checkWater_; }
    void SetCheckWater(bool value);
    float WaterHeight() const { return waterHeight_; }
    void SetWaterHeight(float value);
    bool IsInWater() const { return isInWater_; }
    bool isMoving() const { return isMoving_; }
    bool isRotating() const { return isRotating_; }
    const Zemble::Vector3& targetPosition() const { return targetPosition_; }

    // The jump component, added (disabled) on first use.
    ActorQingGong* QingGong();
    // The shared grass effect (null while no moveable object is enabled or none can be made).
    static GrassTouchSeam::Effect* grassTouchEffect() { return grassTouchEffect_.get(); }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void LateUpdate() override { KeepFlyHeight(); }
    void FixedUpdate() override;

private:
    // Ground height on the mask under the point (or under the object for the zero vector):
    // the highest of up to 8 hits, negative infinity when nothing is hit.
    float RaycastGroundHeight(int layerMask, const Zemble::Vector3& position) const;
    // `found` is false when the height is a fallback rather than ground that was hit.
    float QingGongGroundHeight(const Zemble::Vector3& position, bool& found) const;
    Zemble::Vector3 FixToGround(const Zemble::Vector3& position, bool& found);
    // Puts a ground-fixed point plus the offsets; a fallback height that already holds the
    // vertical offsets does not take them again.
    Zemble::Vector3 WithOffsets(const Zemble::Vector3& grounded, bool heightFound) const;
    void RefreshGroundPosition();
    void PlaceOnGround();
    Zemble::Vector3 StepMove(Zemble::Vector3 position);
    Zemble::Quaternion StepRotate(const Zemble::Quaternion& current);
    void StepAutoRotate();
    void KeepFlyHeight();
    void SetIsOnGround(bool value);
    void OnQingGongStateChanged(QingGongState state);
    void CallMove(int code);
    void CallRotate(int code);

    bool isRotating_ = false;
    Zemble::Quaternion targetRotation_;
    float rotateSpeed_ = 0.0f;
    std::shared_ptr<IntCallback> rotateCallback_;
    bool isMoving_ = false;
    Zemble::Vector3 targetPosition_;
    float moveSpeed_ = 0.0f;
    std::shared_ptr<IntCallback> moveCallback_;
    std::shared_ptr<PositionCallback> moveUpdateCallback_;
    Zemble::Vector3 offset_;
    bool checkWater_ = false;
    float waterHeight_ = 0.0f;
    bool isInWater_ = false;
    std::shared_ptr<BoolCallback> enterWaterCallBack_;
    bool isFly_ = false;
    Zemble::Vector3 flyOffset_;
    float flyHeight_ = 0.0f;
    float minFlyHeight_ = 2.0f;
    float maxFlyHeight_ = 120.0f;
    float jumpHorizonSpeed_ = 5.0f;
    bool jumpToTarget_ = false;
    bool isOnGround_ = true;
    Zemble::Ref<ActorQingGong> qingGong_;
    std::shared_ptr<StateCallback> stateChangeCallBack_;
    bool autoRotate_ = false;
    float autoRotateSpeed_ = 0.0f;
    bool groundRefreshPending_ = false;
    bool grassTouchEnabled_ = false;

    static inline std::array<Zemble::RaycastHit, 8> hitBuffer_{};
    static inline std::shared_ptr<GrassTouchSeam::Effect> grassTouchEffect_;
    static inline int enabledCount_ = 0;
};

} // namespace Takrel
