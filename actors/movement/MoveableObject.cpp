/*
 * Carries out move, turn, jump and fly orders for one character. MoveTo and RotateTo just store a
 * goal and raise a flag; Update then takes one step per frame, asks the ray casts for the ground
 * height, adds the offsets and writes the transform. isOnGround_ decides who drives: while it is
 * true Update does, while it is false the jump component does, and OnQingGongStateChanged hands
 * control back on landing. Script callbacks may destroy the character in the middle of a step, so
 * code that goes on after one tests an AliveCheck taken before it.
 */
#include "actors/movement/MoveableObject.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "actors/movement/ActorQingGong.h"
#include "actors/movement/GridFindWay.h"
#include "platform/engine/core/AliveCheck.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Time.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/math/Mathf.h"
#include "platform/engine/math/Ray.h"
#include "platform/engine/physics/Physics.h"
#include "framework/core/GameLayers.h"

ZEMBLE_REGISTER_COMPONENT(Takrel::MoveableObject)

namespace Takrel {

using Zemble::Quaternion;
using Zemble::Vector3;

namespace {
// Negative infinity loses against any real hit in std::max, and it makes water over no ground
// count as endlessly deep in FixToGround.
constexpr float kNoGround = -std::numeric_limits<float>::infinity();
// The ray starts this far above the point, so surfaces above the character, such as a roof, are
// hit too.
constexpr float kRayRise = 10000.0f;
constexpr float kSmallestPositive = 1.4e-45f;

int BuildingMask() { return static_cast<int>(GameLayers::MaskOf(GameLayers::BigBuilding())) | static_cast<int>(GameLayers::MaskOf(GameLayers::SmallBuilding())); }

template <class F, class... Args>
void Call(const std::shared_ptr<F>& callback, Args... args) {
    // A copy of the handle keeps the callable alive if it replaces itself while it runs.
    if (auto held = callback) (*held)(args...);
}

// An empty function becomes a null handle, which Call skips, so callers need no test of their own.
template <class F>
std::shared_ptr<F> Hold(F callback) {
    return callback ? std::make_shared<F>(std::move(callback)) : nullptr;
}
} // namespace

float MoveableObject::RaycastGroundHeight(int layerMask, const Vector3& position) const {
    const Vector3 from = position == Vector3::zero ? transform()->position() : position;
    const Zemble::Ray ray(from + Vector3(0.0f, kRayRise, 0.0f), Vector3::down);
    // hitBuffer_ is shared by all characters and overwritten by the next cast, so the height is
    // taken out of it before returning.
    const int hits = Zemble::Physics::RaycastNonAlloc(ray, hitBuffer_, Zemble::Physics::kInfinity, layerMask);
    if (hits <= 0) return kNoGround;
    float highest = kNoGround;
    for (int i = 0; i < hits; ++i) highest = std::max(highest, hitBuffer_[static_cast<size_t>(i)].point.y);
    return highest;
}

// Picks between walkable ground (a) and buildings (b). In the open the higher one wins; in a
// tunnel the one nearer to the character's present height wins, so that it is not lifted onto the
// roof. With current 2, a 0 and b 5, the open gives 5, while a tunnel gives 0, because 2 away
// beats 3 away. A missing a becomes the current height and a missing b becomes a.
float MoveableObject::QingGongGroundHeight(const Vector3& position, bool& found) const {
    const float current = transform()->position().y;
    float a = RaycastGroundHeight(static_cast<int>(GameLayers::MaskOf(GameLayers::Walkable())), position);
    const bool walkable = a != kNoGround;
    if (!walkable) a = current;
    float b = RaycastGroundHeight(BuildingMask(), position);
    const bool building = b != kNoGround;
    if (!building) b = a;
    if (enableQingGong && ActorQingGong::IsTunnelArea(position)) {
        // With no building hit b equals a, so takeB is true and found then rests on walkable
        // alone.
        const bool takeB = std::fabs(b - current) <= std::fabs(a - current);
        found = takeB ? (building || walkable) : walkable;
        return takeB ? b : a;
    }
    if (b > a) {
        found = true;
        return b;
    }
    // Without walkable ground a is just the current height; a building hit at exactly that height
    // still counts as real ground.
    found = walkable || (building && b == a);
    return a;
}

Vector3 MoveableObject::FixToGround(const Vector3& position) {
    bool found = false;
    return FixToGround(position, found);
}

Vector3 MoveableObject::FixToGround(const Vector3& position, bool& found) {
    float ground = kNoGround;
    // The plain branch below does not set found, so it starts as true and is cleared at the end if
    // nothing was hit.
    found = true;
    if (enableQingGong) {
        ground = QingGongGroundHeight(position, found);
    } else {
        int mask = static_cast<int>(GameLayers::MaskOf(GameLayers::Walkable()));
        if (checkBuilding) mask |= BuildingMask();
        ground = RaycastGroundHeight(mask, position);
    }
    if (checkWater_) {
        const float water = RaycastGroundHeight(static_cast<int>(GameLayers::MaskOf(GameLayers::Water())), position);
        // The depth must exceed waterHeight_. With water at 3 and a limit of 1.5, ground at 1
        // gives depth 2 and the character floats at 3; ground at 2 gives depth 1 and it walks on
        // the bottom.
        const bool inWater = water != kNoGround && (water - ground) > waterHeight_;
        const bool changed = inWater != isInWater_;
        // Stored before the callback runs, so a callback that refreshes the position again finds
        // no change and is not called a second time.
        isInWater_ = inWater;
        // The scripts' callback may destroy the character: nothing of it is read after (the
        // callers check before they go on).
        if (changed && enterWaterCallBack_) Call(enterWaterCallBack_, inWater);
        if (inWater) ground = water;
    }
    if (ground == kNoGround) {
        found = false;
        return position;
    }
    return Vector3(position.x, ground, position.z);
}

Vector3 MoveableObject::WithOffsets(const Vector3& grounded, bool heightFound) const {
    if (heightFound) return grounded + offset_ + flyOffset_;
    // The fallback height is the transform's own, which already holds the vertical offsets;
    // adding them again would lift the character every frame.
    return grounded + Vector3(offset_.x + flyOffset_.x, 0.0f, offset_.z + flyOffset_.z);
}

void MoveableObject::PlaceOnGround() {
    bool found = false;
    Zemble::AliveCheck alive(this);
    const Vector3 grounded = FixToGround(transform()->position(), found);
    if (!alive) return;
    transform()->SetPosition(WithOffsets(grounded, found));
}

void MoveableObject::RefreshGroundPosition() {
    // Raised before placing, because placing may destroy the character through the water callback.
    // The flag makes OnPostSyncTransform place it once more.
    groundRefreshPending_ = true;
    PlaceOnGround();
}

void MoveableObject::OnPostSyncTransform() {
    if (!groundRefreshPending_) return;
    // Cleared first, so a refresh asked for from inside the water callback stays pending for the
    // next sync.
    groundRefreshPending_ = false;
    PlaceOnGround();
}

// Move codes: 0 stopped by StopMove, 1 arrived, 2 blocked by a rise that is too high. Rotate
// codes: 0 stopped, 1 finished.
void MoveableObject::CallMove(int code) { Call(moveCallback_, code); }
void MoveableObject::CallRotate(int code) { Call(rotateCallback_, code); }

void MoveableObject::MoveTo(const Vector3& target, float speed) {
    // Orders given in the air are dropped, not queued. An order that replaces a running move
    // reports nothing for the old one.
    if (!isOnGround_) return;
    targetPosition_ = target;
    moveSpeed_ = speed;
    isMoving_ = true;
}

void MoveableObject::StopMove() {
    // The flag falls before the callback, so the callback can start a new move that stays in
    // force. Code 0 is sent even if nothing was moving.
    isMoving_ = false;
    CallMove(0);
}

void MoveableObject::RotateTo(const Vector3& target, float speed) {
    if (!isOnGround_) return;
    const Vector3 here = transform()->position();
    const Vector3 d(target.x - here.x, 0.0f, target.z - here.z);
    // A target straight above or below gives no heading, so the order is ignored. Written as a
    // negated test, it turns away NaN as well.
    if (!(d.sqrMagnitude() > kSmallestPositive)) return;
    targetRotation_ = Quaternion::LookRotation(d, Vector3::up);
    rotateSpeed_ = speed;
    isRotating_ = true;
}

void MoveableObject::StopRotate() {
    isRotating_ = false;
    CallRotate(0);
}

// The speed is in degrees per Update call, not per second: 2 at 60 calls a second turns 120
// degrees a second.
void MoveableObject::SetAutoRotate(bool on, float speed) {
    autoRotate_ = on;
    autoRotateSpeed_ = speed;
}

void MoveableObject::SetPosition(const Vector3& position) {
    // The raw point is written first because QingGongGroundHeight compares surfaces with the
    // transform's own height, and a zero vector makes the ray cast start from the transform.
    transform()->SetPosition(position);
    // The point is the caller's, not a held height, so it takes all offsets.
    Zemble::AliveCheck alive(this);
    const Vector3 grounded = FixToGround(position);
    if (!alive) return;
    transform()->SetPosition(grounded + offset_ + flyOffset_);
}

void MoveableObject::SetRotation(const Quaternion& rotation) { transform()->SetRotation(rotation); }
void MoveableObject::SetRotation(float x, float y, float z) { transform()->SetRotation(Quaternion::Euler(x, y, z)); }

void MoveableObject::SetRotationX(float x) {
    // Keeps the yaw but sets the roll to 0.
    transform()->SetRotation(Quaternion::Euler(x, transform()->eulerAngles().y, 0.0f));
}

void MoveableObject::SetRotationOffset(const Vector3& angles) {
    // Adds to the present angles, so repeated calls add up.
    transform()->SetRotation(Quaternion::Euler(transform()->eulerAngles() + angles));
}

void MoveableObject::SetOffset(const Vector3& value) {
    offset_ = value;
    if (isOnGround_) RefreshGroundPosition();
}

void MoveableObject::SetFlyOffset(const Vector3& value) {
    flyOffset_ = value;
    RefreshGroundPosition();
}

// Returns negative infinity when the layer is not hit; the zero vector asks for the ground under
// the character itself.
float MoveableObject::Height(int layer, const Vector3& position) {
    return RaycastGroundHeight(static_cast<int>(GameLayers::MaskOf(layer)), position);
}

void MoveableObject::SetMoveCallback(IntCallback callback) { moveCallback_ = Hold(std::move(callback)); }
void MoveableObject::SetRotateCallback(IntCallback callback) { rotateCallback_ = Hold(std::move(callback)); }
void MoveableObject::SetMoveUpdateCallback(PositionCallback callback) { moveUpdateCallback_ = Hold(std::move(callback)); }
void MoveableObject::SetStateChangeCallBack(StateCallback callback) { stateChangeCallBack_ = Hold(std::move(callback)); }

void MoveableObject::SetEnterWaterCallBack(BoolCallback callback) {
    enterWaterCallBack_ = Hold(std::move(callback));
    // Tells the new listener the present state at once, since later calls come only on a change.
    Call(enterWaterCallBack_, isInWater_);
}

void MoveableObject::SetJumpHorizonSpeed(float value) {
    jumpHorizonSpeed_ = value;
    if (enableQingGong)
        if (ActorQingGong* jump = QingGong()) jump->forwardSpeed = value;
}

void MoveableObject::SetIsFly(bool value) {
    isFly_ = value;  // first: the ground refresh may call the scripts
    if (value) {
        // Ground at 10 and a minimum of 2 give a held height of 12. With no ground below, the sum
        // is negative infinity and KeepFlyHeight does nothing.
        flyHeight_ = minFlyHeight_ + RaycastGroundHeight(static_cast<int>(GameLayers::MaskOf(GameLayers::Walkable())), transform()->position());
    } else {
        flyHeight_ = 0.0f;
        flyOffset_ = Vector3::zero;
        RefreshGroundPosition();
    }
}

void MoveableObject::SetCheckWater(bool value) {
    const bool changed = value != checkWater_;
    checkWater_ = value;
    if (changed) RefreshGroundPosition();
}

void MoveableObject::SetWaterHeight(float value) {
    const bool changed = value != waterHeight_;
    waterHeight_ = value;
    // Without water checking the limit has no effect on the height, so no refresh is needed.
    if (changed && checkWater_) RefreshGroundPosition();
}

// Leaving the ground ends the move and the turn with code 0. Those callbacks run before the flag
// changes, so IsOnGround() still returns true in them. Setting the present value again calls
// nothing.
void MoveableObject::SetIsOnGround(bool value) {
    if (value == isOnGround_) return;
    if (!value) {
        Zemble::AliveCheck alive(this);
        StopMove();
        if (!alive) return;
        StopRotate();
        if (!alive) return;
    }
    isOnGround_ = value;
}

// Finds or adds the component once and remembers it. A newly added one stays disabled until a jump
// or a fall in StepMove enables it. The result can be null, so callers test it.
ActorQingGong* MoveableObject::QingGong() {
    if (ActorQingGong* existing = qingGong_.get()) return existing;
    ActorQingGong* jump = gameObject()->GetComponent<ActorQingGong>();
    if (!jump) {
        jump = gameObject()->AddComponent<ActorQingGong>();
        if (!jump) return nullptr;
        jump->SetEnabled(false);
    }
    jump->SetStateChangeCallBack([this](QingGongState state) { OnQingGongStateChanged(state); });
    qingGong_ = jump;
    return jump;
}

void MoveableObject::OnQingGongStateChanged(QingGongState state) {
    // States other than OnGround and Stop mean the jump component moves the character, so walking
    // has to end.
    if (state != QingGongState::OnGround && state != QingGongState::Stop) {
        if (!Zemble::SurvivesCall(this, [&] { SetIsOnGround(false); })) return;
    } else {
        // The flag and the component are settled before the scripts hear of the landing, so their
        // callback can order a new move or jump straight away.
        isOnGround_ = true;
        if (ActorQingGong* jump = qingGong_.get()) jump->SetEnabled(false);
    }
    Call(stateChangeCallBack_, state);
}

void MoveableObject::Jump(ActorQingGongObject* asset) {
    if (!enableQingGong) return;
    ActorQingGong* jump = QingGong();
    if (!jump) return;
    // A plain jump has no goal, so FixedUpdate must not steer it.
    jumpToTarget_ = false;
    jump->SetEnabled(true);
    jump->autoJump = false;
    jump->forwardSpeed = jumpHorizonSpeed_;
    jump->AddJumpForce(asset, 0.0f);
}

void MoveableObject::SimpleJump(ActorQingGongObject* asset, const Vector3& target, bool autoJump) {
    if (!enableQingGong) return;
    ActorQingGong* jump = QingGong();
    if (!jump) return;
    targetPosition_ = target;
    // Makes FixedUpdate steer toward targetPosition_ while the character is in the air.
    jumpToTarget_ = true;
    jump->SetEnabled(true);
    jump->autoJump = autoJump;
    jump->forwardSpeed = jumpHorizonSpeed_;
    jump->AddJumpForce(asset, 0.0f);
}

void MoveableObject::JumpFormAir(float height, const Vector3& target, ActorQingGongObject* asset, float elapsedFraction) {
    if (!enableQingGong) return;
    ActorQingGong* jump = QingGong();
    if (!jump) return;
    const Vector3 here = transform()->position();
    transform()->SetPosition(Vector3(here.x, height, here.z));
    // The aim takes the start height, so LookAt turns the character without tilting it.
    const Vector3 aim(target.x, height, target.z);
    if ((aim - transform()->position()).sqrMagnitude() > kSmallestPositive) transform()->LookAt(aim);
    targetPosition_ = aim;
    jumpToTarget_ = true;
    jump->SetEnabled(true);
    jump->forwardSpeed = jumpHorizonSpeed_;
    jump->AddJumpForce(asset, elapsedFraction);
    // Comes last because it calls the scripts, which may destroy the character.
    SetIsOnGround(false);
}

void MoveableObject::AdjustMoveMent(float x, float z) {
    if (!enableQingGong || isOnGround_) return;
    if (ActorQingGong* jump = QingGong()) jump->AdjustMoveMent(x, z);
}

void MoveableObject::SetQingGongTarget(const Vector3& target) {
    // Lets the goal of a steered jump follow a moving target; FixedUpdate reads it afresh on its
    // next run.
    if (enableQingGong && jumpToTarget_) targetPosition_ = target;
}

void MoveableObject::SetGravityMultiplier(float value) {
    if (!enableQingGong) return;
    if (ActorQingGong* jump = QingGong()) jump->m_GravityMultiplier = value;
}

void MoveableObject::SetDrag(float value) {
    if (!enableQingGong) return;
    if (ActorQingGong* jump = QingGong()) jump->SetDrag(value);
}

void MoveableObject::ForceLanding() {
    if (!enableQingGong) return;
    ActorQingGong* jump = QingGong();
    if (jump && jump->enabled()) jump->ForceLanding();
}

void MoveableObject::StopQinggong() {
    // Does not ask for enableQingGong, so a running jump can still be ended after that mode was
    // switched off.
    ActorQingGong* jump = QingGong();
    if (jump && jump->enabled()) jump->StopQinggong();
}

void MoveableObject::SetGridFindWay(std::shared_ptr<GridFindWay> grid) { ActorQingGong::SetGridFindWay(std::move(grid)); }

void MoveableObject::SetLogicMap(int originX, int originZ, int cellSizeX, int cellSizeZ) {
    ActorQingGong::SetLogicMap(originX, originZ, cellSizeX, cellSizeZ);
}

void MoveableObject::EnableGrassTouchEffect(bool on) {
    // grassTouchEnabled_ records whether this transform is in the shared list, so it is added once
    // and removed once. A request made while there is no effect is dropped, not remembered.
    if (on == grassTouchEnabled_ || !grassTouchEffect_) return;
    if (on) grassTouchEffect_->AddToucher(transform());
    else grassTouchEffect_->RemoveToucher(transform());
    grassTouchEnabled_ = on;
}

void MoveableObject::OnEnable() {
    // The first character enabled makes the effect; if none could be made, the next OnEnable tries
    // again.
    if (!grassTouchEffect_) grassTouchEffect_ = GrassTouchSeam::MakeEffect();
    ++enabledCount_;
}

void MoveableObject::OnDisable() {
    // A disabled or destroyed character must not stay in the shared effect's toucher list.
    EnableGrassTouchEffect(false);
    if (--enabledCount_ > 0) return;
    enabledCount_ = 0;
    // Moving the handle out leaves the shared one null, so a later OnEnable makes a new effect.
    if (auto effect = std::move(grassTouchEffect_)) {
        GrassTouchSeam::RemoveEffect(*effect);
        effect->Clear();
    }
}

// Returns the character to a neutral state for its next use. The flags are cleared directly, so a
// running move or turn ends without a code. Speeds, fly heights and the water height keep their
// values.
void MoveableObject::Reset() {
    isMoving_ = false;
    isRotating_ = false;
    enableQingGong = false;
    checkBuilding = false;
    jumpToTarget_ = false;
    isFly_ = false;
    isOnGround_ = true;
    const bool wasCheckingWater = checkWater_;
    checkWater_ = false;
    // Water checking is already off, so a floating character drops to the ground without a water
    // callback, and isInWater_ can then be cleared silently.
    if (wasCheckingWater) RefreshGroundPosition();
    isInWater_ = false;
    // The refresh above raises this flag, so it has to be cleared after it.
    groundRefreshPending_ = false;
    autoRotate_ = false;
    offset_ = Vector3::zero;
    flyOffset_ = Vector3::zero;
    rotateCallback_ = nullptr;
    enterWaterCallBack_ = nullptr;
    stateChangeCallBack_ = nullptr;
    moveCallback_ = nullptr;
    moveUpdateCallback_ = nullptr;
    EnableGrassTouchEffect(false);
    // The script handles are dropped before this, so nothing the component reports while it is
    // destroyed can reach them.
    if (ActorQingGong* jump = qingGong_.get()) Zemble::Object::DestroyImmediate(jump);
    qingGong_ = nullptr;
}

// The callbacks may destroy the character: the steps stop at once then, and Update checks.
Vector3 MoveableObject::StepMove(Vector3 p) {
    Zemble::AliveCheck alive(this);
    const float dt = Zemble::Time::unscaledDeltaTime();
    // Distance is measured on the flat; the height comes from the ground below. Unscaled time
    // keeps the walk going at the same pace when the time scale changes.
    const Vector3 d(targetPosition_.x - p.x, 0.0f, targetPosition_.z - p.z);
    const Vector3 s = d.normalized() * (dt * moveSpeed_);
    // A step that would reach or pass the goal lands on it. At speed 6 and dt 0.1 the step is 0.6,
    // so a goal 0.3 away is reached now. Standing on the goal gives 0 >= 0 and also counts as
    // arrival.
    if (s.sqrMagnitude() >= d.sqrMagnitude()) {
        p = targetPosition_;
        isMoving_ = false;
        CallMove(1);
        if (!alive) return p;
    } else {
        p = p + s;
    }

    bool found = true;
    float h = 0.0f;
    if (enableQingGong) {
        h = QingGongGroundHeight(p, found);
        const Vector3 current = transform()->position();
        const float y0 = current.y;
        // With a limit of 1 and the character at 5, ground at 3 starts a fall, ground at 6.5
        // blocks the way, and ground at 4.5 or 5.5 is simply followed.
        if (y0 - h > heightDifference) {
            // The ground falls away: the jump component takes over the fall.
            SetIsOnGround(false);
            if (!alive) return p;
            if (ActorQingGong* jump = QingGong()) jump->SetEnabled(true);
            // The step's x and z are kept, so the fall starts beyond the edge. The height stays as
            // it was, and found = false keeps WithOffsets from adding the vertical offsets again.
            h = y0;
            found = false;
        } else if (h - y0 > heightDifference) {
            // Takes back the horizontal step, so the character stays in front of the obstacle.
            p.x = current.x;
            p.z = current.z;
            h = y0;
            found = false;
            isMoving_ = false;
            CallMove(2);
            if (!alive) return p;
        }
    } else {
        // Outside light-skill mode there is no step limit: the ground is followed however far it
        // rises or drops.
        const Vector3 grounded = FixToGround(p, found);
        if (!alive) return p;
        p = grounded;
        h = grounded.y;
    }
    return WithOffsets(Vector3(p.x, h, p.z), found);
}

Quaternion MoveableObject::StepRotate(const Quaternion& current) {
    const float dt = Zemble::Time::unscaledDeltaTime();
    // Turns by a share of the angle that is left, so the turn slows toward the end. With speed 10
    // and dt 0.02 the share is 0.2: 90 degrees left turns 18, then 72 left turns 14.4. The
    // small-angle test below is what ends it.
    const Quaternion r = Quaternion::Slerp(current, targetRotation_, dt * rotateSpeed_);
    // A quaternion and its negative are the same rotation, hence the absolute value. Rounding can
    // push the dot product above 1, where acos gives NaN, hence the min below.
    const float dot = std::fabs(Quaternion::Dot(r, targetRotation_));
    const float angle = 2.0f * std::acos(std::min(dot, 1.0f)) * Zemble::Mathf::Rad2Deg;
    if (r == targetRotation_ || angle < 0.01f) {
        // Copied before the callback, which may order a new turn or destroy the character.
        const Quaternion target = targetRotation_;
        isRotating_ = false;
        CallRotate(1);  // may destroy the character: Update checks
        return target;
    }
    return r;
}

void MoveableObject::StepAutoRotate() {
    const Vector3 e = transform()->eulerAngles();
    transform()->SetRotation(Quaternion::Euler(e.x, e.y + autoRotateSpeed_, e.z));
}

// A move and a turn can run together; auto-rotation gets its turn only when neither is active. The
// codes sent by StepMove and StepRotate come before the transform is written, while
// moveUpdateCallback_ comes after it.
void MoveableObject::Update() {
    if (!isOnGround_) return;
    if (!isMoving_) {
        if (isRotating_) {
            Zemble::AliveCheck alive(this);
            const Quaternion r = StepRotate(transform()->rotation());
            if (alive) transform()->SetRotation(r);
        } else if (autoRotate_ && autoRotateSpeed_ != 0.0f) StepAutoRotate();
        return;
    }
    Zemble::AliveCheck alive(this);
    const Vector3 p = StepMove(transform()->position());
    if (!alive) return;
    if (isRotating_) {
        const Quaternion r = StepRotate(transform()->rotation());
        if (!alive) return;
        transform()->SetPositionAndRotation(p, r);
    } else {
        transform()->SetPosition(p);
    }
    Call(moveUpdateCallback_, p.x, p.y, p.z);
}

void MoveableObject::KeepFlyHeight() {
    if (!isFly_ || !(flyHeight_ > 0.0f)) return;
    const float g = RaycastGroundHeight(static_cast<int>(GameLayers::MaskOf(GameLayers::Walkable())), transform()->position());
    if (g == kNoGround) return;
    // The held height can rise here but not sink. Held at 12 with a minimum of 2, ground rising to
    // 15 lifts it to 17; ground falling to 5 leaves it at 17 and the offset grows to 12.
    flyHeight_ = std::max(g + minFlyHeight_, flyHeight_);
    flyOffset_ = Vector3(0.0f, flyHeight_ - g, 0.0f);
    RefreshGroundPosition();
}

void MoveableObject::FixedUpdate() {
    // Steers a jump that has a goal by passing the flat unit direction to the jump component at
    // each physics step.
    if (isOnGround_ || !jumpToTarget_) return;
    const Vector3 here = transform()->position();
    Vector3 d(targetPosition_.x - here.x, 0.0f, targetPosition_.z - here.z);
    d = d.normalized();
    AdjustMoveMent(d.x, d.z);
}

} // namespace Takrel
