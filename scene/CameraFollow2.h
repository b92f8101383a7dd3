/*
 * Input methods write goals and the private current values approach them each frame, so Distance
 * tells where the zoom is heading while currentDistance() reports where the rig is.
 */
#pragma once
// A plain orbit camera for scripts: the focal point trails the target with a smoothed,
// target-relative offset; the rig orbits it by pitch, yaw and distance; the camera object (not
// the rig) keeps 0.5 above walkable ground. No automatic turn, obstacle test or angle hold.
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

class CameraFollow2 : public Zemble::ScriptBehaviour {
    ZEMBLE_COMPONENT(CameraFollow2, Zemble::ScriptBehaviour)
public:
    // Returns the follower already on the object, or adds one; null gives null.
    static CameraFollow2* Bind(Zemble::GameObject* go);

    Zemble::Transform* Target() const { return target.get(); }
    void SetTarget(Zemble::Transform* value);
    float FieldOfView() const { return fieldOfView; }
    void SetFieldOfView(float value);
    void SyncFieldOfView();
    std::shared_ptr<Twine::Tweening::FloatTweenRunner> DOFieldOfView(float endValue, float duration);
    void Swipe(float dx, float dy);
    void Pinch(float delta);
    void MoveToTarget();
    void SyncImmediate();
    // Skips the easing: the next LateUpdate already shows the goal rotation.
    void SyncRotation();
    void ClampRotationAndDistance();
    Zemble::AudioListener* AudioListener() const { return audioListener.get(); }
    void SetAudioListener(Zemble::AudioListener* value) { audioListener = value; }

    Zemble::Ref<Zemble::Transform> target;
    // Writing this directly does not touch the camera; SyncFieldOfView pushes it there.
    float fieldOfView = 45.0f;
    Zemble::Ref<Zemble::AudioListener> audioListener;
    Zemble::Vector3 TargetOffset{0, 0, 0};
    float SmoothOffsetSpeed = 5.0f;
    bool AllowRotation = true;
    bool AllowXRotation = true;
    bool AllowYRotation = true;
    // Pitch and yaw, copied into the goal at Start; the rig does not read it again after that.
    Zemble::Vector2 OriginAngle{45, 10};
    Zemble::Vector2 RotationSensitivity{5, 5};
    float MinPitchAngle = 15.0f;
    float MaxPitchAngle = 55.0f;
    float MinYawAngle = -10.0f;
    float MaxYawAngle = 10.0f;
    // Sets the share of the remaining turn made per frame: 20 at 60 frames a second gives 1/6.
    float RotationSmoothing = 20.0f;
    bool AutoSmoothing = true;
    bool AllowZoom = true;
    // Zoom goal, kept between MinDistance and MaxDistance by Pinch.
    float Distance = 9.0f;
    float MaxDistance = 13.0f;
    float MinDistance = 1.0f;
    float ZoomSmoothing = 10.0f;

    Zemble::Transform* focalPoint() const { return focalPoint_.get(); }
    Zemble::Vector2 goalAngles() const { return goalAngles_; }
    float currentDistance() const { return currentDistance_; }

protected:
    void Start() override;
    void Update() override;
    void LateUpdate() override;

private:
    // Looked up on each call, so a camera replaced by scripts is still found.
    Zemble::Camera* RigCamera() const;

    Zemble::Ref<Zemble::Transform> rig_;
    Zemble::Ref<Zemble::Transform> cameraChild_;
    float currentDistance_ = 0.0f;
    Zemble::Quaternion currentRotation_ = Zemble::Quaternion::identity;
    Zemble::Vector2 goalAngles_{0, 0};
    // The eased, target-rotated offset; its start at zero makes a non-zero TargetOffset blend in
    // over the first frames.
    Zemble::Vector3 smoothedOffset_{0, 0, 0};
    Zemble::Ref<Zemble::Transform> focalPoint_;
    // Recorded once in Start; LateUpdate returns the camera here before each ground check.
    Zemble::Vector3 cameraInitialLocalPosition_{0, 0, 0};
};
