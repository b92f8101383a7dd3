/*
 * FixedUpdate drives each jump: landing checks come first, then gravity, turning, horizontal
 * motion and the vertical curve, and last the sign of the vertical velocity picks Up or Down.
 * AddJumpForce applies no force itself; it arms the curves and sets their start time for that loop
 * to play. Body makes the rigidbody on first need and OnDisable destroys it. The static walk-map
 * queries decide where horizontal motion is cut and which takeoff point is remembered for a stop.
 * Reports run owner code in the middle of a step, so state read before one may be stale after it.
 */
#include "actors/movement/ActorQingGong.h"

#include <cmath>
#include <limits>

#include "actors/movement/ActorQingGongObject.h"
#include "actors/movement/GridFindWay.h"
#include "framework/core/ComponentExtensions.h"
#include "platform/engine/animation/Animator.h"
#include "platform/engine/core/AliveCheck.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Time.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/math/Mathf.h"
#include "platform/engine/math/Quaternion.h"
#include "platform/engine/physics/Collider.h"
#include "platform/engine/physics/PhysicMaterial.h"
#include "platform/engine/physics/Physics.h"
#include "platform/engine/physics/Rigidbody.h"
#include "framework/core/GameLayers.h"

ZEMBLE_REGISTER_COMPONENT(Takrel::ActorQingGong)

namespace Takrel {

using Zemble::Physics;
using Zemble::Rigidbody;
using Zemble::Vector3;

namespace {
// Times are sums of fixed steps in seconds: at a step of 0.02, about 50 idle steps reach
// kIdleLandTime.
constexpr float kIdleLandTime = 1.0f;
constexpr float kIdleVerticalSpeed = 0.5f;
constexpr float kNoGroundLimit = 3.0f;
constexpr float kGroundProbe = 3.0f;
constexpr float kBorderProbeStep = 0.5f;
constexpr float kForcedFallSpeed = -10.0f;
constexpr float kForcedGravityScale = 4.0f;

Vector3 Horizontal(const Vector3& v) { return Vector3(v.x, 0.0f, v.z); }
} // namespace

void ActorQingGong::SetLogicMap(int originX, int originZ, int cellSizeX, int cellSizeZ) {
    originX_ = originX;
    originZ_ = originZ;
    cellSizeX_ = cellSizeX;
    cellSizeZ_ = cellSizeZ;
}

bool ActorQingGong::CellOf(const Vector3& position, int& x, int& z) {
    if (cellSizeX_ == 0 || cellSizeZ_ == 0) return false;
    // Floor, so points just below the origin fall outside the map rather than into cell 0.
    const double cx = std::floor((static_cast<double>(position.x) - originX_) / cellSizeX_);
    const double cz = std::floor((static_cast<double>(position.z) - originZ_) / cellSizeZ_);
    constexpr double lo = std::numeric_limits<int>::min();
    constexpr double hi = std::numeric_limits<int>::max();
    // The negated test also rejects NaN, for which each comparison is false; converting such a
    // value, or one beyond int's range, would be undefined.
    if (!(cx >= lo && cx <= hi && cz >= lo && cz <= hi)) return false;
    x = static_cast<int>(cx);
    z = static_cast<int>(cz);
    return true;
}

// Without a walk map or with a zero cell size the answer is false, so AddJumpForce then records no
// takeoff point.
bool ActorQingGong::IsValidArea(const Vector3& position) {
    int x = 0, z = 0;
    return gridFindWay_ && CellOf(position, x, z) && !gridFindWay_->IsBlock(x, z, false);
}

bool ActorQingGong::IsTunnelArea(const Vector3& position) {
    int x = 0, z = 0;
    return gridFindWay_ && CellOf(position, x, z) && gridFindWay_->IsTunnelArea(x, z);
}

bool ActorQingGong::IsBorderArea(const Vector3& position) {
    int x = 0, z = 0;
    return gridFindWay_ && CellOf(position, x, z) && gridFindWay_->IsBorder(x, z);
}

Rigidbody* ActorQingGong::body() const { return body_.get(); }

Rigidbody* ActorQingGong::Body() {
    if (Rigidbody* existing = body_.get()) return existing;
    Rigidbody* body = ComponentExtensions::GetOrAddComponent<Rigidbody>(this);
    if (!body) return nullptr;
    // Steer turns the transform directly, so contacts must not spin the body. Built-in gravity is
    // off because ApplyGravity adds its own; with both on, the fall would be pulled twice.
    body->SetFreezeRotation(true);
    body->SetUseGravity(false);
    body->SetInterpolation(Zemble::RigidbodyInterpolation::Interpolate);
    body->SetDrag(drag_);
    // Zero friction under the multiply mode stays zero whatever the other surface's value, so
    // contacts do not brake a motion whose speed is set by code.
    if (auto* collider = gameObject()->GetComponentInChildren<Zemble::Collider>()) {
        auto* material = Zemble::Object::Create<Zemble::PhysicMaterial>();
        material->dynamicFriction = 0.0f;
        material->staticFriction = 0.0f;
        material->bounciness = 0.0f;
        material->frictionCombine = Zemble::PhysicMaterialCombine::Multiply;
        material->bounceCombine = Zemble::PhysicMaterialCombine::Multiply;
        collider->SetSharedMaterial(material);
    }
    body_ = body;
    return body;
}

// The value is kept even while no body exists; Body applies it to the one it makes.
void ActorQingGong::SetDrag(float value) {
    if (value == drag_) return;
    drag_ = value;
    if (Rigidbody* body = body_.get()) body->SetDrag(value);
}

// An empty callback becomes a null handle, so testing the handle is enough before a call.
void ActorQingGong::SetStateChangeCallBack(StateCallback callback) {
    stateChangeCallBack_ = callback ? std::make_shared<StateCallback>(std::move(callback)) : nullptr;
}

void ActorQingGong::Report(QingGongState state) {
    // Held by a copy of the handle: the owner may replace the callback from inside it.
    if (auto callback = stateChangeCallBack_) (*callback)(state);
}

// A null asset leaves both curves off.
void ActorQingGong::AddJumpForce(ActorQingGongObject* asset, float elapsedFraction) {
    hasVerticalCurve_ = asset && asset->enableVerticalCurve;
    if (hasVerticalCurve_) activeVerticalCurve_ = asset->verticalCurve;
    hasHorizonCurve_ = asset && asset->enableHorizonCurve;
    if (hasHorizonCurve_) {
        // A jump with a forward curve starts along the current facing; stick input from before it
        // is dropped until AdjustMoveMent is called again.
        moveDirection_ = Vector3::zero;
        activeHorizonCurve_ = asset->horizonCurve;
    }
    idleTime_ = 0.0f;
    lowestFallSpeed_ = 0.0f;
    readyToGround_ = false;
    // Backdating the start joins a jump already under way: with a Time of 2 s and a fraction of
    // 0.25, the curves begin at 0.5 s.
    curveStartTime_ = Zemble::Time::fixedTime() - (asset ? asset->Time() : 0.0f) * elapsedFraction;
    // From None, the first Up or Down counts as a change and gets reported.
    state_ = QingGongState::None;
    const Vector3 here = transform()->position();
    if (IsValidArea(here)) {
        lastValidPosition_ = here;
        hasLastValidPosition_ = true;
    }
}

// Input longer than 1 is scaled down, so (3, 4) becomes (0.6, 0.8); shorter input keeps its
// length.
void ActorQingGong::AdjustMoveMent(float x, float z) {
    if (isForceLanding_) return;
    Vector3 direction(x, 0.0f, z);
    if (direction.magnitude() > 1.0f) direction = direction.normalized();
    moveDirection_ = direction;
}

void ActorQingGong::StopForwardMove() {
    hasHorizonCurve_ = false;
    // MoveForward sets horizontal speed from this value on each falling step, so clearing the
    // velocity alone would not last.
    forwardSpeed = 0.0f;
    if (Rigidbody* body = Body()) {
        const Vector3 v = body->velocity();
        body->SetVelocity(Vector3(0.0f, v.y, 0.0f));
    }
}

// The flag holds until OnEnable clears it; meanwhile stick input, steering and MoveForward are
// ignored.
void ActorQingGong::ForceLanding() {
    if (isForceLanding_) return;
    isForceLanding_ = true;
    hasVerticalCurve_ = false;
    hasHorizonCurve_ = false;
    // A fall at -4 is raised to -10, while one already at -15 keeps its speed.
    if (Rigidbody* body = Body()) body->SetVelocity(Vector3(0.0f, std::min(body->velocity().y, kForcedFallSpeed), 0.0f));
}

void ActorQingGong::StopQinggong() {
    hasVerticalCurve_ = false;
    hasHorizonCurve_ = false;
    isGrounded_ = true;
    state_ = QingGongState::None;
    // Uses the existing body only, so a stop does not create one.
    if (Rigidbody* body = body_.get()) body->SetVelocity(Vector3::zero);
    // Without any landable start on record the character stays where it is, not at the origin.
    if (hasLastValidPosition_) transform()->SetPosition(lastValidPosition_);
    Report(QingGongState::Stop);
}

// autoJump is cleared here, so an owner that wants it must set it after enabling.
void ActorQingGong::OnEnable() {
    moveDirection_ = Vector3::zero;
    state_ = QingGongState::None;
    idleTime_ = 0.0f;
    isForceLanding_ = false;
    autoJump = false;
    noGroundTime_ = 0.0f;
    lowestFallSpeed_ = 0.0f;
    readyToGround_ = false;
    if (auto* animator = gameObject()->GetComponentInChildren<Zemble::Animator>(true))
        animator->SetCullingMode(Zemble::AnimatorCullingMode::AlwaysAnimate);
}

void ActorQingGong::OnDisable() {
    if (Rigidbody* body = body_.get()) Zemble::Object::DestroyImmediate(body);
    body_ = nullptr;
}

// The owner hears ReadyToGround before OnGround even if the ground probe has not announced it.
// Velocity and state_ stay as they are; StopQinggong is what clears them.
void ActorQingGong::Land() {
    isGrounded_ = true;
    if (stateChangeCallBack_) {
        if (!readyToGround_) {
            readyToGround_ = true;
            // The owner's callback may end the jump, or the character, from inside.
            if (!Zemble::SurvivesCall(this, [&] { Report(QingGongState::ReadyToGround); })) return;
        }
        Report(QingGongState::OnGround);
    }
}

// With a start at 10 s and a last key at 2 s, a call at 12.5 s returns 2 and sets finished.
// Callers still apply that end value once before dropping the curve. A curve without keys finishes
// at once.
float ActorQingGong::CurveTime(const Zemble::AnimationCurve& curve, bool& finished) const {
    float t = Zemble::Time::fixedTime() - curveStartTime_;
    const float end = ActorQingGongObject::LastKeyTime(curve);
    finished = t >= end;
    if (finished) t = end;
    return t;
}

void ActorQingGong::FixedUpdate() {
    Rigidbody* body = Body();
    if (!body) return;
    const float step = Zemble::Time::fixedDeltaTime();
    const Vector3 position = transform()->position();
    const float verticalSpeed = body->velocity().y;

    // Catches a character resting with no curve left. The time adds up over the jump and need not
    // be in one stretch.
    if (!hasVerticalCurve_ && !hasHorizonCurve_ && std::fabs(verticalSpeed) < kIdleVerticalSpeed) {
        idleTime_ += step;
        if (idleTime_ >= kIdleLandTime) {
            Land();
            return;
        }
    } else if (state_ == QingGongState::Down) {
        // A fall that slows down is taken as touching ground: after -8, a reading of -6 lands,
        // while -9 becomes the new low.
        if (verticalSpeed > lowestFallSpeed_) {
            Land();
            return;
        }
        lowestFallSpeed_ = verticalSpeed;
        // Steps with nothing under that point add up from the start of the Down phase, as
        // UpdateState resets the sum there.
        if (!Physics::Raycast(position - Vector3(0.0f, 2.0f, 0.0f), Vector3::down, 1000.0f, Physics::DefaultRaycastLayers)) {
            noGroundTime_ += step;
            if (noGroundTime_ > kNoGroundLimit) {
                transform()->SetPosition(lastValidPosition_);
                Land();
                return;
            }
        }
    }

    // The long probe gives early notice of ground; once that is given, the shorter
    // landProbeDistance applies.
    const float probe = readyToGround_ ? landProbeDistance : kGroundProbe;
    const int notActors = ~(static_cast<int>(GameLayers::MaskOf(GameLayers::Role())) | static_cast<int>(GameLayers::MaskOf(GameLayers::MainRole())) |
                            static_cast<int>(GameLayers::MaskOf(GameLayers::Clickable())));
    // Up is left out because the takeoff ground is still close below. The ray starts slightly
    // above the feet so it does not begin inside the ground, and a hit leaves isGrounded_
    // unchanged.
    if (state_ != QingGongState::Up &&
        Physics::Raycast(position + Vector3(0.0f, 0.1f, 0.0f), Vector3::down, probe, notActors)) {
        if (!readyToGround_ && !hasVerticalCurve_) {
            readyToGround_ = true;
            // The owner may have stopped or disabled the jump from inside its callback, or
            // destroyed the character.
            if (!Zemble::SurvivesCall(this, [&] { Report(QingGongState::ReadyToGround); })) return;
            // OnDisable empties body_ and destroys the body, so the local pointer must not be used
            // after that.
            if (!body_.get()) return;
        }
    } else {
        isGrounded_ = false;
    }

    // A new jump gets past this through its curve flags, though isGrounded_ may still be true from
    // the last landing.
    if (isGrounded_ && !hasVerticalCurve_ && !hasHorizonCurve_) return;
    // Steer precedes MoveForward so that speed follows the new facing, and UpdateState comes last
    // to judge the step's final vertical velocity.
    ApplyGravity(*body);
    Steer(step);
    MoveForward(*body, step);
    PlayVerticalCurve(*body);
    UpdateState(*body);
}

// The vertical curve sets the speed outright, so gravity waits until it ends.
void ActorQingGong::ApplyGravity(Rigidbody& body) {
    if (hasVerticalCurve_) return;
    float scale = m_GravityMultiplier;
    if (isForceLanding_) scale *= kForcedGravityScale;
    body.AddForce(Physics::gravity() * scale, Zemble::ForceMode::Acceleration);
}

void ActorQingGong::Steer(float step) {
    if (isForceLanding_ || moveDirection_.sqrMagnitude() <= 0.01f) return;
    const Vector3 local = transform()->InverseTransformDirection(moveDirection_);
    // The turn shrinks as the facing nears the target: at a step of 0.02 and turnSpeed 1000, a
    // target square to the right gives 20 x 1.571, about 31 degrees.
    const float degrees = step * turnSpeed * std::atan2(local.x, local.z);
    transform()->SetRotation(Zemble::Quaternion::AngleAxis(degrees, Vector3::up) * transform()->rotation());
}

void ActorQingGong::MoveForward(Rigidbody& body, float step) {
    if (isForceLanding_) return;
    const Vector3 forward = transform()->forward();
    if (state_ == QingGongState::Down) {
        const float vy = body.velocity().y;
        body.SetVelocity(Vector3(forward.x * forwardSpeed, vy, forward.z * forwardSpeed));
    }

    const Vector3 position = transform()->position();
    const Vector3 reach = Horizontal(body.velocity()) * step;
    const float length = reach.magnitude();
    if (length > 0.0f) {
        const Vector3 along = reach / length;
        // Samples the path of this step so that a fast move does not skip a thin border: a reach
        // of 1.2 is tested at 0, 0.5 and 1.0.
        for (float at = 0.0f; at <= length; at += kBorderProbeStep) {
            if (!IsBorderArea(position + along * at)) continue;
            if (!autoJump) {
                // Returning here also keeps the forward curve from restoring the speed in this
                // step.
                body.SetVelocity(Vector3(0.0f, body.velocity().y, 0.0f));
                return;
            }
            break;
        }
    }

    if (state_ != QingGongState::Down && hasHorizonCurve_) {
        bool finished = false;
        const float speed = activeHorizonCurve_.Evaluate(CurveTime(activeHorizonCurve_, finished));
        if (finished) hasHorizonCurve_ = false;
        body.SetVelocity(Vector3(forward.x * speed, body.velocity().y, forward.z * speed));
    }

    // An auto jump may cross borders, but ends its forward motion before leaving landable ground,
    // so the character drops there.
    if (autoJump) {
        const Vector3 next = position + Horizontal(body.velocity()) * step;
        if (IsValidArea(position) && !IsValidArea(next)) {
            StopForwardMove();
            autoJump = false;
        }
    }
}

void ActorQingGong::PlayVerticalCurve(Rigidbody& body) {
    if (!hasVerticalCurve_) return;
    bool finished = false;
    const float speed = activeVerticalCurve_.Evaluate(CurveTime(activeVerticalCurve_, finished));
    // Gravity has already been skipped for this step, so it takes over on the next one.
    if (finished) hasVerticalCurve_ = false;
    const Vector3 v = body.velocity();
    body.SetVelocity(Vector3(v.x, speed, v.z));
}

void ActorQingGong::UpdateState(const Rigidbody& body) {
    const float vy = body.velocity().y;
    // A speed of exactly zero keeps the current state, so the top of the arc causes no extra
    // report.
    QingGongState next = state_;
    if (vy > 0.0f) next = QingGongState::Up;
    else if (vy < 0.0f) next = QingGongState::Down;
    if (next == state_) return;
    state_ = next;
    if (next == QingGongState::Down) noGroundTime_ = 0.0f;
    Report(next);
}

} // namespace Takrel
