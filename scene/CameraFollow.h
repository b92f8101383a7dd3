/*
 * Holds three layers of state: tunable public fields, goals that input changes at once, and
 * current values that chase the goals each frame. Scripts may write the public fields directly,
 * but a new fieldOfView is pushed to the camera by SyncFieldOfView, and a new Distance shows up
 * gradually. Scene objects are held through Ref handles and tested before use in the frame steps,
 * since they can vanish first.
 */
#pragma once
// The main game camera's rig: each frame a focal point moves onto the followed target and the rig
// orbits it by pitch, yaw and distance (smoothed), keeps above walkable and water ground, pulls
// the camera in when scenery blocks the view and can swing behind the target by itself. Scripts
// feed it swipes and pinches and tune its fields.
#include <functional>
#include <memory>

#include "platform/engine/audio/AudioListener.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/core/ScriptBehaviour.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/math/Quaternion.h"
#include "platform/engine/math/Vector2.h"
#include "platform/engine/math/Vector3.h"
#include "platform/tween/Tween.h"

namespace Zemble {
class Camera;
}

class CameraFollow : public Zemble::ScriptBehaviour {
    ZEMBLE_COMPONENT(CameraFollow, Zemble::ScriptBehaviour)
public:
    // Half-width of the pitch hold around baseAngle while the camera is not freely controlled.
    static constexpr float BasePitchRange = 15.0f;

    static CameraFollow* Bind(Zemble::GameObject* go);
    // The follower on the engine's main camera (when active and enabled) or one of its parents
    // gets the field of view 0.
    static void ForceResetMainCamera();

    Zemble::Transform* Target() const { return target.get(); }
    void SetTarget(Zemble::Transform* value);
    float FieldOfView() const { return fieldOfView; }
    void SetFieldOfView(float value);
    void SyncFieldOfView();
    std::shared_ptr<Twine::Tweening::FloatTweenRunner> DOFieldOfView(float endValue, float duration);
    void Swipe(float dx, float dy);
    // Positive delta zooms in, negative zooms out.
    void Pinch(float delta);
    void MoveToTarget();
    void SyncImmediate();
    // Snaps the smoothed rotation to the goal; the rig shows it at the next LateUpdate.
    void SyncRotation();
    void ClampRotationAndDistance();
    void ChangeAngle(Zemble::Vector2 angle);
    void SetFocalPoint(Zemble::GameObject* go);
    void CreateFocalPoint(Zemble::GameObject* go = nullptr);
    void SetIsFlyState(bool) {}
    bool StopCameraUpdate() const { return stopCameraUpdate_; }
    // While set, Update and LateUpdate both return at once, which also pauses the culling refresh
    // driven from here.
    void SetStopCameraUpdate(bool value) { stopCameraUpdate_ = value; }
    Zemble::AudioListener* AudioListener() const { return audioListener.get(); }
    void SetAudioListener(Zemble::AudioListener* value) { audioListener = value; }
    bool AutoRotation() const { return autoRotation_; }
    void SetAutoRotation(bool value) { autoRotation_ = value; }
    float MaxAngleY() const { return maxAngleY_; }
    void SetMaxAngleY(float value) { maxAngleY_ = value; }
    bool isFreeCtrlCamera() const { return isFreeCtrlCamera_; }
    void SetIsFreeCtrlCamera(bool value) { isFreeCtrlCamera_ = value; }

    Zemble::Ref<Zemble::Transform> target;
    float fieldOfView = 40.0f;
    bool isLookEditScene = false;
    int obstacleMask = 0;
    Zemble::Ref<Zemble::AudioListener> audioListener;
    // Not a fixed setting while obstacle checks are open: the test eases it toward (0, -1.5, 0)
    // when blocked and (0, -1, 0) while recovering.
    Zemble::Vector3 TargetOffset{0, 0, 0};
    float SmoothOffsetSpeed = 5.0f;
    bool AllowRotation = true;
    bool IsChangeAngle = false;
    bool AllowXRotation = true;
    bool AllowYRotation = true;
    Zemble::Vector2 OriginAngle{30, -5};
    Zemble::Vector2 baseAngle{30, -5};
    // x scales vertical swipes into pitch, y horizontal swipes into yaw: 5 gives 0.5 degrees per
    // swipe unit.
    Zemble::Vector2 RotationSensitivity{5, 5};
    float MinPitchAngle = 15.0f;
    float MaxPitchAngle = 55.0f;
    float MinYawAngle = -10.0f;
    float MaxYawAngle = 10.0f;
    float RotationSmoothing = 20.0f;
    bool AutoSmoothing = true;
    bool AllowZoom = true;
    float Distance = 13.0f;
    // Working limit, lowered by the obstacle test and eased back to BaseMaxDistance, which stays
    // the zoom range for pinches.
    float MaxDistance = 13.0f;
    float BaseMaxDistance = 13.0f;
    float MinDistance = 1.0f;
    float SlowDistance = 0.5f;
    float SlowSpeed = -0.005f;
    float ZoomSmoothing = 10.0f;
    bool IsObstacleCheckOpen = false;
    bool IsUseMutiRaycast = false;
    bool IsUltraWideAngle = false;
    float LerpLevel = 10.0f;
    float ObstacleFixOffset = 1.0f;
    float autoRotationCD = 2.0f;
    float autoRotationSpeedX = 30.0f;
    float autoRotationSpeedY = 30.0f;
    float bestRotationX = 105.0f;
    float checkTimeStamp = 0.0f;
    float raycastDistance = 2.0f;
    // Radius of the sphere cast, whose length is MaxDistance; raycastDistance limits only the
    // fallback ray.
    float raycastRadios = 2.0f;

    // Read access for tests and tools.
    Zemble::Transform* focalPoint() const { return focalPoint_.get(); }
    Zemble::Vector2 goalAngles() const { return goalAngles_; }
    float currentDistance() const { return currentDistance_; }
    float autoTurnSign() const { return autoTurnSign_; }
    float autoTurnAlong() const { return autoTurnAlong_; }
    float autoTurnTimer() const { return autoTurnTimer_; }
    Zemble::Transform* cameraChild() const { return cameraChild_.get(); }

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void ClearAutoTurn();
    void FollowStep(float dt);
    void ObstacleTest(const Zemble::Vector3& from, const Zemble::Vector3& to, float dt);
    Zemble::Camera* RigCamera() const;

    // True lifts the hold around baseAngle; swipes still clamp pitch between MinPitchAngle and
    // MaxPitchAngle.
    bool isFreeCtrlCamera_ = true;
    float maxAngleY_ = 50.0f;
    bool autoRotation_ = false;
    Zemble::Ref<Zemble::Transform> rig_;
    Zemble::Ref<Zemble::Transform> cameraChild_;
    float currentDistance_ = 0.0f;
    Zemble::Quaternion currentRotation_ = Zemble::Quaternion::identity;
    // x is pitch and y is yaw, in degrees. Yaw is not wrapped, and only the hold around baseAngle
    // bounds it.
    Zemble::Vector2 goalAngles_{0, 0};
    Zemble::Ref<Zemble::Transform> focalPoint_;
    Zemble::Vector3 cameraInitialLocalPosition_{0, 0, 0};
    Zemble::Vector3 cameraRestLocalPosition_{0, 0, -3};
    // Accepted turn direction: 1 raises yaw, -1 lowers it, and 0 means none yet, so the next one
    // is taken at once.
    float autoTurnSign_ = 0.0f;
    float autoTurnAlong_ = 0.0f;
    // Seconds spent on the other side since the last turn step; at 1.5 the flip is accepted.
    float autoTurnTimer_ = 0.0f;
    bool stopCameraUpdate_ = false;
};
