/*
 * Splits the work over two frame steps: Update moves the focal point after the target, LateUpdate
 * eases rotation and distance, places the rig and lifts the camera child off the ground. Swipe and
 * Pinch change only the goals, so their effect arrives smoothed. The focal point exists from Start
 * on; until then MoveToTarget does nothing and both frame steps return.
 */
#include "scene/CameraFollow2.h"

#include "platform/engine/core/Time.h"
#include "platform/engine/math/Mathf.h"
#include "platform/engine/physics/Physics.h"
#include "platform/engine/render/Camera.h"
#include "platform/tween/TweenDriver.h"
#include "scene/FieldOfViewTween.h"
#include "scene/SceneGround.h"

using Zemble::Mathf;
using Zemble::Quaternion;
using Zemble::Vector3;

ZEMBLE_REGISTER_COMPONENT(CameraFollow2, ZEMBLE_FIELD(target), ZEMBLE_FIELD(fieldOfView), ZEMBLE_FIELD(TargetOffset),
                          ZEMBLE_FIELD(SmoothOffsetSpeed), ZEMBLE_FIELD(AllowRotation), ZEMBLE_FIELD(AllowXRotation),
                          ZEMBLE_FIELD(AllowYRotation), ZEMBLE_FIELD(OriginAngle), ZEMBLE_FIELD(RotationSensitivity),
                          ZEMBLE_FIELD(MinPitchAngle), ZEMBLE_FIELD(MaxPitchAngle), ZEMBLE_FIELD(MinYawAngle), ZEMBLE_FIELD(MaxYawAngle),
                          ZEMBLE_FIELD(RotationSmoothing), ZEMBLE_FIELD(AutoSmoothing), ZEMBLE_FIELD(AllowZoom), ZEMBLE_FIELD(Distance),
                          ZEMBLE_FIELD(MaxDistance), ZEMBLE_FIELD(MinDistance), ZEMBLE_FIELD(ZoomSmoothing),
                          ZEMBLE_FIELD(audioListener))

CameraFollow2* CameraFollow2::Bind(Zemble::GameObject* go) {
    if (!go) return nullptr;
    if (auto* existing = go->GetComponent<CameraFollow2>()) return existing;
    return go->AddComponent<CameraFollow2>();
}

Zemble::Camera* CameraFollow2::RigCamera() const { return gameObject()->GetComponentInChildren<Zemble::Camera>(true); }

void CameraFollow2::Start() {
    rig_ = transform();
    focalPoint_ = Zemble::GameObject::Create("CamerafocalPoint")->transform();
    // Needs the focal point made just above, and must precede the rig placement, which reads its
    // position.
    MoveToTarget();
    goalAngles_ = OriginAngle;
    const Quaternion r = Quaternion::Euler(OriginAngle.x, OriginAngle.y, 0.0f);
    rig_->SetPosition(focalPoint_->position() - (r * Vector3::forward) * Distance);
    rig_->LookAt(focalPoint_->position(), Vector3::up);
    currentRotation_ = r;
    // The rig starts at Distance: easing from 0 would first drop the camera onto the focal point.
    currentDistance_ = Distance;
    if (Zemble::Camera* camera = RigCamera()) {
        cameraChild_ = camera->transform();
        cameraInitialLocalPosition_ = camera->transform()->localPosition();
    }
}

void CameraFollow2::SetTarget(Zemble::Transform* value) {
    // Even an unchanged target re-centres the focal point; null leaves it in place.
    target = value;
    MoveToTarget();
}

void CameraFollow2::SetFieldOfView(float value) {
    if (value == fieldOfView) return;
    fieldOfView = value;
    SyncFieldOfView();
}

void CameraFollow2::SyncFieldOfView() {
    if (Zemble::Camera* camera = RigCamera()) camera->fieldOfView = fieldOfView;
}

std::shared_ptr<Twine::Tweening::FloatTweenRunner> CameraFollow2::DOFieldOfView(float endValue, float duration) {
    return PlayFieldOfViewTween(this, endValue, duration);
}

void CameraFollow2::Swipe(float dx, float dy) {
    if (!AllowRotation) return;
    // Positive dy lowers the pitch: at sensitivity 5, dy 10 takes it from 45 to 40, and it stops
    // at MinPitchAngle.
    if (AllowXRotation)
        goalAngles_.x = Mathf::Clamp(goalAngles_.x + RotationSensitivity.x * dy * -0.1f, MinPitchAngle, MaxPitchAngle);
    // Yaw has no limit here and may grow past 360; the smoothing works on the resulting rotation,
    // not on the number.
    if (AllowYRotation) goalAngles_.y += RotationSensitivity.y * dx * 0.1f;
}

void CameraFollow2::Pinch(float delta) {
    if (!AllowZoom) return;
    // Delta 100 zooms in by 3, so Distance 9 becomes 6.
    Distance = Mathf::Clamp(Distance - 0.03f * delta, MinDistance, MaxDistance);
}

void CameraFollow2::MoveToTarget() {
    if (!target || !focalPoint_) return;
    focalPoint_->SetPosition(target->position() + target->rotation() * TargetOffset);
}

void CameraFollow2::SyncImmediate() {
    if (target) MoveToTarget();
}

void CameraFollow2::SyncRotation() { currentRotation_ = Quaternion::Euler(goalAngles_.x, goalAngles_.y, 0.0f); }

void CameraFollow2::ClampRotationAndDistance() {
    Distance = Mathf::Clamp(Distance, MinDistance, MaxDistance);
    goalAngles_.x = Mathf::Clamp(goalAngles_.x, MinPitchAngle, MaxPitchAngle);
}

void CameraFollow2::Update() {
    if (!target || !focalPoint_) return;
    // The goal turns with the target. Only this offset is smoothed, so the target's own movement
    // is followed without lag.
    const Vector3 g = target->rotation() * TargetOffset;
    // At a frame time of 0.1 half the gap closes. Clamp01 stops frames longer than 0.2 from
    // overshooting.
    smoothedOffset_ += (g - smoothedOffset_) * Mathf::Clamp01(Zemble::Time::deltaTime() * 5.0f);
    focalPoint_->SetPosition(target->position() + smoothedOffset_);
}

void CameraFollow2::LateUpdate() {
    if (!target || !focalPoint_) return;
    const float dt = Zemble::Time::deltaTime();
    currentRotation_ = Quaternion::Slerp(currentRotation_, Quaternion::Euler(goalAngles_.x, goalAngles_.y, 0.0f),
                                         dt * RotationSmoothing * 0.5f);
    currentDistance_ += (Distance - currentDistance_) * dt * ZoomSmoothing * 0.5f;
    const Vector3 focus = focalPoint_->position();
    // The child's world position follows from the rig's, so the rig must be placed before the
    // ground check.
    transform()->SetPosition(focus - (currentRotation_ * Vector3::forward) * currentDistance_);
    transform()->LookAt(focus, Vector3::up);
    if (cameraChild_) {
        // Reset first, so the lift never accumulates.
        cameraChild_->SetLocalPosition(cameraInitialLocalPosition_);
        Vector3 c = cameraChild_->position();
        Zemble::RaycastHit hit;
        // The ray starts at y 1000 so that it also finds ground above the camera. With ground at
        // 3.0, a camera at 3.2 rises to 3.5, while one at 4 stays.
        if (Zemble::Physics::Raycast(Vector3(c.x, 1000.0f, c.z), Vector3::down, hit, 2000.0f, SceneGround::Walkable()) &&
            !(hit.point.y + 0.5f < c.y)) {
            c.y = hit.point.y + 0.5f;
            cameraChild_->SetPosition(c);
        }
    }
    // The listener is kept at the target, so distances to sounds count from there and not from the
    // camera.
    if (target && audioListener) audioListener->transform()->SetPosition(target->position());
}
