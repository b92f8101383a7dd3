/*
 * Flies two objects to a point in two phases chosen anew each frame by PrepareFrame. While
 * elasticTime is positive, Elastic steers by the curves; when its time is up it sets elasticTime
 * to 0 and prepares the turn that Homing then plays. Both phases share elapsed, which is reset
 * between them. OnGraphStart must have found a flyer first, as it sets isFlying, and arrival
 * clears it again.
 */
#include "scene/FlyCgBhv.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/core/Transform.h"

namespace Takrel {

using Zemble::Quaternion;
using Zemble::Vector3;

// Takes the absolute dot product because q and -q are the same rotation, and caps it at 1 because
// rounding could push it beyond the range of acos. A dot of 0.7071 gives about 90 degrees.
float FlyCgBhv::TurnAngle(const Quaternion& from, const Quaternion& to) {
    float dot = Quaternion::Dot(from, to);
    if (dot > 1.0f - 0.000001f) return 0.0f;
    return 2.0f * std::acos(std::min(std::fabs(dot), 1.0f)) * 57.29578f;
}

void FlyCgBhv::MoveBy(Zemble::Transform* t, const Vector3& direction, float dt) {
    t->SetPosition(t->position() + direction.normalized() * (kSpeed * dt));
}

void FlyCgBhv::OnGraphStart(Zemble::Playable) {
    if (!flyer) return;
    isFlying = true;
    Zemble::Transform* f = flyer->transform();
    startPos = f->position();
    f->LookAt(targetPoint);
    turnTo = f->rotation();
    if (follower) {
        follower->transform()->SetPosition(startPos);
        follower->transform()->LookAt(targetPoint);
    }
}

void FlyCgBhv::OnBehaviourPlay(Zemble::Playable, const Zemble::FrameData&) {
    if (!flyer) return;
    flyer->transform()->LookAt(targetPoint);
    if (follower) follower->transform()->LookAt(targetPoint);
}

void FlyCgBhv::PrepareFrame(Zemble::Playable, const Zemble::FrameData& info) {
    if (!flyer || !follower || !isFlying) return;
    if (elasticTime > 0) Elastic(info.deltaTime);
    else Homing(info.deltaTime);
}

// The curves scale the target's coordinates themselves, not the way from the start: with target x
// 10 and a curve value of 0.5 the point aimed at has x 5. The follower takes the flyer's
// direction, so the two move in parallel.
void FlyCgBhv::Elastic(float dt) {
    Zemble::Transform* f = flyer->transform();
    Zemble::Transform* g = follower->transform();
    elapsed += dt;
    float t = elapsed / elasticTime;
    Vector3 p(curveX->Evaluate(t) * targetPoint.x, curveY->Evaluate(t) * targetPoint.y, curveZ->Evaluate(t) * targetPoint.z);
    Vector3 d = p - f->position();
    MoveBy(f, d, dt);
    f->LookAt(p);
    MoveBy(g, d, dt);
    g->LookAt(p);
    if (elasticTime > elapsed) return;
    elasticTime = 0;
    elapsed = 0;
    turnFrom = f->rotation();
    // LookAt is used only to learn the final rotation; the old one is put back so that Homing can
    // turn gradually.
    f->LookAt(targetPoint);
    turnTo = f->rotation();
    f->SetRotation(turnFrom);
    float angle = TurnAngle(turnFrom, turnTo);
    if (angle > 0) {
        // The rate is a share of the turn per second: 90 degrees give 0.5, so the turn takes 2
        // seconds.
        turnRate = 45.0f / angle;  // 45 degrees per second
        turnProgress = 0;
    } else {
        // Already facing the target: the turn is complete.
        turnRate = 0;
        turnProgress = 2;
    }
}

void FlyCgBhv::Homing(float dt) {
    Zemble::Transform* f = flyer->transform();
    Zemble::Transform* g = follower->transform();
    Vector3 d = targetPoint - f->position();
    MoveBy(f, d, dt);
    MoveBy(g, d, dt);
    turnProgress += dt * turnRate;
    auto sqr = [](const Quaternion& q) { return Quaternion::Dot(q, q); };
    // Without an elastic phase turnFrom is still all zeros, which is no rotation to blend from;
    // the facing set by LookAt then stays.
    if (sqr(turnFrom) >= 0.000001f && sqr(turnTo) >= 0.000001f) {
        Quaternion q = Quaternion::Lerp(turnFrom, turnTo, turnProgress).normalized();
        f->SetRotation(q);
        g->SetRotation(q);
    }
    if (turnProgress > 1) {
        f->SetRotation(turnTo);
        g->SetRotation(turnTo);
    }
    // Tests the quaternion's x component, not an angle. The blend goes to turnTo without its
    // pitch, and its weight grows with time: 2 seconds give 0.1.
    if (f->rotation().x > 0) {
        elapsed += dt;
        Vector3 e = turnTo.eulerAngles();
        Quaternion level = Quaternion::Euler(0, e.y, e.z);
        f->SetRotation(Quaternion::Slerp(f->rotation(), level, elapsed * 0.05f));
        g->SetRotation(Quaternion::Slerp(g->rotation(), level, elapsed * 0.05f));
    }
    if (Vector3::Distance(f->position(), targetPoint) < kArrival) {
        isFlying = false;
        f->SetPosition(targetPoint);
        g->SetPosition(targetPoint);
    }
}

} // namespace Takrel
