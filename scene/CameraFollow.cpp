/*
 * Turns swipe, pinch and script input into goal values, then eases the rig toward them once a
 * frame. Update refreshes scenery culling and may add an automatic yaw swipe; LateUpdate moves the
 * focal point, places the rig and then tests for obstacles, whose result changes MaxDistance and
 * TargetOffset for the next frame. Awake creates the focal point as a separate object, and Start
 * puts the rig at its full distance without easing.
 */
#include "scene/CameraFollow.h"

#include <cmath>

#include "platform/engine/base/Debug.h"
#include "platform/engine/core/Time.h"
#include "platform/engine/math/Mathf.h"
#include "platform/engine/math/Ray.h"
#include "platform/engine/physics/LayerMask.h"
#include "platform/engine/physics/Physics.h"
#include "platform/engine/render/Camera.h"
#include "platform/tween/TweenDriver.h"
#include "scene/CameraCullObjMgr.h"
#include "scene/FieldOfViewTween.h"
#include "scene/SceneGround.h"

using Zemble::Mathf;
using Zemble::Quaternion;
using Zemble::Vector3;

ZEMBLE_REGISTER_COMPONENT(CameraFollow, ZEMBLE_FIELD(target), ZEMBLE_FIELD(fieldOfView), ZEMBLE_FIELD(isLookEditScene),
                          ZEMBLE_FIELD_NAMED("isFreeCtrlCamera", isFreeCtrlCamera_), ZEMBLE_FIELD(TargetOffset),
                          ZEMBLE_FIELD(SmoothOffsetSpeed), ZEMBLE_FIELD(AllowRotation), ZEMBLE_FIELD(IsChangeAngle),
                          ZEMBLE_FIELD(AllowXRotation), ZEMBLE_FIELD(AllowYRotation), ZEMBLE_FIELD(OriginAngle), ZEMBLE_FIELD(baseAngle),
                          ZEMBLE_FIELD_NAMED("MaxAngleY", maxAngleY_), ZEMBLE_FIELD(RotationSensitivity), ZEMBLE_FIELD(MinPitchAngle),
                          ZEMBLE_FIELD(MaxPitchAngle), ZEMBLE_FIELD(MinYawAngle), ZEMBLE_FIELD(MaxYawAngle),
                          ZEMBLE_FIELD(RotationSmoothing), ZEMBLE_FIELD(AutoSmoothing), ZEMBLE_FIELD(AllowZoom), ZEMBLE_FIELD(Distance),
                          ZEMBLE_FIELD(MaxDistance), ZEMBLE_FIELD(BaseMaxDistance), ZEMBLE_FIELD(MinDistance),
                          ZEMBLE_FIELD(SlowDistance), ZEMBLE_FIELD(SlowSpeed), ZEMBLE_FIELD(ZoomSmoothing),
                          ZEMBLE_FIELD(IsObstacleCheckOpen), ZEMBLE_FIELD(IsUseMutiRaycast), ZEMBLE_FIELD(IsUltraWideAngle),
                          ZEMBLE_FIELD(LerpLevel), ZEMBLE_FIELD(ObstacleFixOffset), ZEMBLE_FIELD(raycastDistance),
                          ZEMBLE_FIELD(raycastRadios), ZEMBLE_FIELD(audioListener), ZEMBLE_FIELD(autoRotationCD),
                          ZEMBLE_FIELD(autoRotationSpeedX), ZEMBLE_FIELD(autoRotationSpeedY), ZEMBLE_FIELD(bestRotationX),
                          ZEMBLE_FIELD(checkTimeStamp))

CameraFollow* CameraFollow::Bind(Zemble::GameObject* go) {
    if (!go) return nullptr;
    if (auto* existing = go->GetComponent<CameraFollow>()) return existing;
    return go->AddComponent<CameraFollow>();
}

void CameraFollow::ForceResetMainCamera() {
    Zemble::Camera* main = Zemble::Camera::main();
    if (!main || !main->isActiveAndEnabled()) return;
    if (CameraFollow* follow = main->GetComponentInParent<CameraFollow>()) follow->SetFieldOfView(0.0f);
}

void CameraFollow::Awake() {
    obstacleMask = Zemble::LayerMask::GetMask({"Default"});
    CreateFocalPoint();
}

void CameraFollow::Start() {
    currentDistance_ = Distance;
    rig_ = transform();
    goalAngles_ = OriginAngle;
    const Quaternion r = Quaternion::Euler(OriginAngle.x, OriginAngle.y, 0.0f);
    const Vector3 focus = focalPoint_ ? focalPoint_->position() : Vector3::zero;
    rig_->SetPosition(focus - (r * Vector3::forward) * Distance);
    rig_->LookAt(focus, Vector3::up);
    currentRotation_ = r;
    if (Zemble::Camera* camera = RigCamera()) {
        cameraChild_ = camera->transform();
        cameraInitialLocalPosition_ = camera->transform()->localPosition();
    }
}

Zemble::Camera* CameraFollow::RigCamera() const { return gameObject()->GetComponentInChildren<Zemble::Camera>(true); }

void CameraFollow::SetTarget(Zemble::Transform* value) {
    // Only a repeated non-null target is skipped; null is stored and leaves the focal point where
    // it stands.
    if (value && value == target.get()) return;
    target = value;
    MoveToTarget();
}

void CameraFollow::SetFieldOfView(float value) {
    if (value == fieldOfView) return;
    fieldOfView = value;
    SyncFieldOfView();
}

void CameraFollow::SyncFieldOfView() {
    if (Zemble::Camera* camera = RigCamera()) camera->fieldOfView = fieldOfView;
}

std::shared_ptr<Twine::Tweening::FloatTweenRunner> CameraFollow::DOFieldOfView(float endValue, float duration) {
    return PlayFieldOfViewTween(this, endValue, duration);
}

void CameraFollow::Swipe(float dx, float dy) {
    if (!AllowRotation) return;
    if (AllowXRotation) {
        // Positive dy lowers the pitch, so within 0.1 of the bottom it zooms in instead; negative
        // dy zooms out until Distance nears MaxDistance, and only then raises the pitch again.
        const bool atMinPitch = goalAngles_.x - MinPitchAngle <= 0.1f;
        // At the lowest pitch a vertical swipe zooms while there is room in its direction.
        if (atMinPitch && ((dy > 0 && Distance - MinDistance > 0.1f) || (dy < 0 && MaxDistance - Distance > 0.1f))) {
            Pinch(2.0f * dy);
        } else {
            goalAngles_.x = Mathf::Clamp(goalAngles_.x + RotationSensitivity.x * dy * -0.1f, MinPitchAngle, MaxPitchAngle);
        }
    }
    if (AllowYRotation) goalAngles_.y += RotationSensitivity.y * dx * 0.1f;
}

void CameraFollow::Pinch(float delta) {
    if (!AllowZoom) return;
    // Close to the limit being approached the step shrinks. With the default fields, delta 10 at
    // Distance 8 moves in by 0.3, but at 1.4, which is 0.4 from MinDistance, by 0.05. SlowSpeed
    // must be negative to keep the direction of the normal -0.03 step.
    const bool slow = (delta > 0 && Distance - MinDistance <= SlowDistance) || (delta < 0 && BaseMaxDistance - Distance <= SlowDistance);
    Distance += slow ? SlowSpeed * delta : -0.03f * delta;
    // The bound is BaseMaxDistance, not the MaxDistance that obstacles shrink, so pinching in
    // front of an obstacle does not lose the zoom goal.
    if (!isLookEditScene) Distance = Mathf::Clamp(Distance, MinDistance, BaseMaxDistance);
}

void CameraFollow::MoveToTarget() {
    if (!target || !focalPoint_) return;
    focalPoint_->SetPosition(target->position() + target->rotation() * TargetOffset);
}

void CameraFollow::ClearAutoTurn() {
    autoTurnSign_ = 0.0f;
    autoTurnAlong_ = 0.0f;
    autoTurnTimer_ = 0.0f;
}

void CameraFollow::SyncImmediate() {
    if (!target) return;
    MoveToTarget();
    ClearAutoTurn();
}

void CameraFollow::SyncRotation() { currentRotation_ = Quaternion::Euler(goalAngles_.x, goalAngles_.y, 0.0f); }

void CameraFollow::ClampRotationAndDistance() {
    if (isLookEditScene) return;
    // Unlike Pinch this uses the current MaxDistance, so a call while an obstacle holds that low
    // also lowers the zoom goal itself.
    Distance = Mathf::Clamp(Distance, MinDistance, MaxDistance);
    goalAngles_.x = Mathf::Clamp(goalAngles_.x, MinPitchAngle, MaxPitchAngle);
}

void CameraFollow::ChangeAngle(Zemble::Vector2 angle) {
    OriginAngle = angle;
    goalAngles_ = angle;
    ClearAutoTurn();
}

void CameraFollow::SetFocalPoint(Zemble::GameObject* go) {
    if (focalPoint_) return;
    if (!go) {
        Zemble::Debug::LogError("focal_point null", this);
        return;
    }
    focalPoint_ = go->transform();
}

void CameraFollow::CreateFocalPoint(Zemble::GameObject* go) {
    if (!go) {
        focalPoint_ = Zemble::GameObject::Create("CamerafocalPoint")->transform();
    } else {
        if (focalPoint_) Zemble::Object::Destroy(focalPoint_->gameObject());
        focalPoint_ = go->transform();
    }
    MoveToTarget();
}

void CameraFollow::Update() {
    if (stopCameraUpdate_) return;
    // Placed before the target check, so culling keeps running with no target; it halts with the
    // rest when the camera is stopped.
    CameraCullObjMgr::Instance().Refresh();
    if (!target) return;
    const Vector3 t = target->position();
    const Vector3 c = transform()->position();
    const Vector3 f = target->forward();
    const Vector3 v = t - c;
    // The sign tells the side: for a target facing +z, lateral is target x minus camera x, so a
    // camera on its +x side gives a negative value. along is negative when the camera stands in
    // front of the target.
    const float lateral = Vector3::Cross(f, v).y;
    const float along = Vector3::Dot(v, f);
    if (!autoRotation_) {
        ClearAutoTurn();
        return;
    }
    if (!AllowYRotation) return;
    if (!(std::fabs(lateral) > 1.0f || along < 0.0f)) return;
    const float s = lateral < 0.0f ? 1.0f : -1.0f;
    const float dt = Zemble::Time::deltaTime();
    // A change of side is taken at once only when along has moved more than 5 since the last
    // accepted turn; otherwise the time on the new side must add up to 1.5 seconds, which stops
    // the rig from swaying when the target weaves across the line.
    if (autoTurnSign_ == 0.0f || autoTurnSign_ == s) {
        autoTurnSign_ = s;
        autoTurnAlong_ = along;
    } else if (std::fabs(autoTurnAlong_ - along) > 5.0f) {
        autoTurnSign_ = s;
        autoTurnAlong_ = along;
    } else {
        // A short flip of sides keeps the turn as it was.
        autoTurnTimer_ += dt;
        if (autoTurnTimer_ < 1.5f) return;
        autoTurnSign_ = s;
        autoTurnAlong_ = along;
    }
    autoTurnTimer_ = 0.0f;
    // Going through Swipe keeps AllowRotation and the sensitivity in force: at sensitivity 5 the
    // yaw goal moves 25 degrees a second.
    Swipe(s * dt * 50.0f, 0.0f);
}

void CameraFollow::LateUpdate() {
    if (stopCameraUpdate_ || !target || !focalPoint_) return;
    const float dt = Zemble::Time::deltaTime();
    focalPoint_->SetPosition(target->position() + TargetOffset);
    FollowStep(dt);
    // Runs after FollowStep because it casts toward the rig's new position, starting 2 above the
    // target's origin.
    ObstacleTest(target->position() + Vector3(0, 2, 0), transform()->position(), dt);
    if (target && audioListener) audioListener->transform()->SetPosition(target->position());
}

void CameraFollow::FollowStep(float dt) {
    if (!isLookEditScene && !isFreeCtrlCamera_) {
        // With baseAngle (30, -5) and maxAngleY_ 50, pitch is held to 15..45 and yaw to -55..45.
        goalAngles_.x = Mathf::Clamp(goalAngles_.x, baseAngle.x - BasePitchRange, baseAngle.x + BasePitchRange);
        goalAngles_.y = Mathf::Clamp(goalAngles_.y, baseAngle.y - maxAngleY_, baseAngle.y + maxAngleY_);
    }
    currentRotation_ = Quaternion::Slerp(currentRotation_, Quaternion::Euler(goalAngles_.x, goalAngles_.y, 0.0f),
                                         dt * RotationSmoothing * 0.5f);
    currentDistance_ += (Distance - currentDistance_) * dt * ZoomSmoothing * 0.5f;
    // Only the distance used is clamped. currentDistance_ keeps following Distance while an
    // obstacle lowers MaxDistance, so the rig moves back out as the limit recovers.
    const float d = Mathf::Clamp(currentDistance_, MinDistance, MaxDistance);
    const Vector3 focus = focalPoint_->position();
    Vector3 p = focus - (currentRotation_ * Vector3::forward) * d;
    Zemble::RaycastHit hit;
    // Probes from y 1000 down to -1000, so ground above the rig is found too, and lifts the rig to
    // 1.5 over the hit. LookAt comes last so that a lifted rig still faces the focus.
    if (Zemble::Physics::Raycast(Vector3(p.x, 1000.0f, p.z), Vector3::down, hit, 2000.0f, SceneGround::WalkableAndWater()) &&
        p.y < hit.point.y + 1.5f) {
        p.y = hit.point.y + 1.5f;
    }
    transform()->SetPosition(p);
    transform()->LookAt(focus, Vector3::up);
}

void CameraFollow::ObstacleTest(const Vector3& from, const Vector3& to, float dt) {
    if (!IsObstacleCheckOpen) return;
    const Zemble::Ray ray(from, (to - from).normalized());
    Zemble::RaycastHit hit;
    float h = 0.0f;
    // The wide sphere catches scenery near the line of sight; the thin ray with its own length is
    // tried only if the sphere misses.
    if (Zemble::Physics::SphereCast(ray, raycastRadios, hit, MaxDistance, obstacleMask)) {
        h = (from - hit.point).magnitude();
    } else if (Zemble::Physics::Raycast(ray, hit, raycastDistance, obstacleMask)) {
        const float distance = (from - hit.point).magnitude();
        if (!(distance < raycastDistance)) return;
        h = distance;
    } else {
        // Nothing blocks the view: ease back toward BaseMaxDistance and stop within 0.1 of it.
        if (std::fabs(MaxDistance - BaseMaxDistance) <= 0.1f) return;
        MaxDistance = Mathf::Lerp(MaxDistance, BaseMaxDistance, LerpLevel * dt);
        if (cameraChild_)
            cameraChild_->SetLocalPosition(Vector3::Lerp(cameraChild_->localPosition(), Vector3(0, 0, -2), LerpLevel * dt));
        TargetOffset = Vector3::Lerp(TargetOffset, Vector3(0, -1, 0), dt);
        return;
    }
    // For a hit 6.5 away with BaseMaxDistance 13, k is 0.5: MaxDistance heads for 6.5 and the
    // camera's local offset for (0, 0, -1), so the camera creeps toward the rig as the obstacle
    // nears.
    h = Mathf::Clamp(h, MinDistance, BaseMaxDistance);
    const float k = Mathf::Clamp01(1.0f - h / BaseMaxDistance);
    TargetOffset = Vector3::Lerp(TargetOffset, Vector3(0, -1.5f, 0), dt);
    MaxDistance = Mathf::Lerp(MaxDistance, h, LerpLevel * dt);
    if (cameraChild_)
        cameraChild_->SetLocalPosition(Vector3::Lerp(cameraChild_->localPosition(), Vector3(0, 0, -2) * (1.0f - k), LerpLevel * dt));
}

void CameraFollow::OnDisable() {
    // Replaces whatever local offset the obstacle test has left. Automatic turning has to be
    // switched on again after re-enabling.
    if (Zemble::Camera* camera = RigCamera()) camera->transform()->SetLocalPosition(cameraRestLocalPosition_);
    autoRotation_ = false;
}

void CameraFollow::OnDestroy() {
    // The focal point is an object of its own and would otherwise outlive the rig.
    if (focalPoint_) Zemble::Object::Destroy(focalPoint_->gameObject());
}
