/*
 * Implements the longer float vector operations: movement toward a target, angles, projection,
 * interpolation, damping and building perpendicular axes. SlerpUnclamped and RotateTowards split
 * their inputs into length and unit direction and share RotateInPlane for the turn. Inputs too
 * short to have a direction fall back to straight-line movement or a substitute axis. Nothing is
 * remembered between calls: SmoothDamp keeps its velocity in a variable of the caller, and
 * OrthoNormalize rewrites its arguments in place.
 */
#include "platform/engine/math/Vector3.h"

#include <cstdio>
#include <ostream>

#include "platform/engine/base/Errors.h"

namespace Zemble {

float Vector3::operator[](int index) const {
    switch (index) {
    case 0: return x;
    case 1: return y;
    case 2: return z;
    default: throw IndexOutOfRangeException("Invalid Vector3 index!");
    }
}

float& Vector3::operator[](int index) {
    switch (index) {
    case 0: return x;
    case 1: return y;
    case 2: return z;
    default: throw IndexOutOfRangeException("Invalid Vector3 index!");
    }
}

std::string Vector3::ToString(int decimals) const {
    char buf[160];
    // snprintf stops at the buffer size, so a very large precision shortens the text instead of
    // overrunning the buffer.
    std::snprintf(buf, sizeof buf, "(%.*f, %.*f, %.*f)", decimals, static_cast<double>(x), decimals,
                  static_cast<double>(y), decimals, static_cast<double>(z));
    return buf;
}

Vector3 Vector3::MoveTowards(const Vector3& current, const Vector3& target, float maxDistanceDelta) {
    float dx = target.x - current.x, dy = target.y - current.y, dz = target.z - current.z;
    float sqdist = dx * dx + dy * dy + dz * dz;
    // Equal points return early because dist would be zero below. A target within reach is
    // returned exactly, which avoids jitter around it. A negative delta skips the reach test and
    // moves away: from the origin with target (3, 4, 0), a delta of -1 gives (-0.6, -0.8, 0).
    if (sqdist == 0.0f || (maxDistanceDelta >= 0.0f && sqdist <= maxDistanceDelta * maxDistanceDelta)) return target;
    float dist = Mathf::Sqrt(sqdist);
    return {current.x + dx / dist * maxDistanceDelta, current.y + dy / dist * maxDistanceDelta,
            current.z + dz / dist * maxDistanceDelta};
}

Vector3 Vector3::ClampMagnitude(const Vector3& v, float maxLength) {
    float sqr = v.sqrMagnitude();
    // Comparing squares saves the root for vectors that are already short enough. Past this test
    // sqr is above zero, so dividing by mag is defined: (3, 4, 0) limited to 2 becomes (1.2, 1.6,
    // 0).
    if (sqr > maxLength * maxLength) {
        float mag = Mathf::Sqrt(sqr);
        return {v.x / mag * maxLength, v.y / mag * maxLength, v.z / mag * maxLength};
    }
    return v;
}

float Vector3::Angle(const Vector3& from, const Vector3& to) {
    // One root of the product gives the product of both lengths, so neither input needs to be
    // normalized.
    float denominator = Mathf::Sqrt(from.sqrMagnitude() * to.sqrMagnitude());
    if (denominator < kEpsilonNormalSqrt) return 0.0f;
    // Rounding can push the cosine slightly outside -1..1, where acos has no result.
    float dot = Mathf::Clamp(Dot(from, to) / denominator, -1.0f, 1.0f);
    return Mathf::Acos(dot) * Mathf::Rad2Deg;
}

float Vector3::SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis) {
    float unsignedAngle = Angle(from, to);
    float crossX = from.y * to.z - from.z * to.y;
    float crossY = from.z * to.x - from.x * to.z;
    float crossZ = from.x * to.y - from.y * to.x;
    // The cross product of from and to is tested against axis. Turning from right to up gives (0,
    // 0, 1), so the angle is +90 about forward and -90 about back. Swapping from and to flips the
    // sign.
    float sign = Mathf::Sign(axis.x * crossX + axis.y * crossY + axis.z * crossZ);
    return unsignedAngle * sign;
}

Vector3 Vector3::Project(const Vector3& v, const Vector3& onNormal) {
    float sqrMag = Dot(onNormal, onNormal);
    if (sqrMag < Mathf::Epsilon) return zero;
    float dot = Dot(v, onNormal);
    // Dividing by the squared length means onNormal need not be a unit vector: (3, 4, 0) onto (2,
    // 0, 0) has dot 6 and squared length 4, giving (3, 0, 0).
    return {onNormal.x * dot / sqrMag, onNormal.y * dot / sqrMag, onNormal.z * dot / sqrMag};
}

Vector3 Vector3::ProjectOnPlane(const Vector3& v, const Vector3& planeNormal) {
    float sqrMag = Dot(planeNormal, planeNormal);
    // Without a usable normal there is nothing to remove, so v comes back unchanged, whereas
    // Project returns zero in that case.
    if (sqrMag < Mathf::Epsilon) return v;
    float dot = Dot(v, planeNormal);
    return {v.x - planeNormal.x * dot / sqrMag, v.y - planeNormal.y * dot / sqrMag,
            v.z - planeNormal.z * dot / sqrMag};
}

Vector3 Vector3::Reflect(const Vector3& inDirection, const Vector3& inNormal) {
    // Nothing here divides by the normal's length, so a mirror reflection needs a unit inNormal.
    // For (1, -1, 0) on normal (0, 1, 0) the factor is 2 and the result is (1, 1, 0).
    float factor = -2.0f * Dot(inNormal, inDirection);
    return {factor * inNormal.x + inDirection.x, factor * inNormal.y + inDirection.y,
            factor * inNormal.z + inDirection.z};
}

namespace {

// Any unit vector perpendicular to n (n is unit length).
Vector3 AnyPerpendicular(const Vector3& n) {
    // Crossing with an axis nearly parallel to n would give almost zero, so right is used only
    // while n is clearly off the x axis.
    Vector3 other = Mathf::Abs(n.x) < 0.9f ? Vector3::right : Vector3::up;
    return Vector3::Normalize(Vector3::Cross(n, other));
}

// Rotates unit direction a towards unit direction b by angle (radians) in their common plane.
Vector3 RotateInPlane(const Vector3& a, const Vector3& b, float dot, float angle) {
    // Removes from b its part along a, which leaves the direction to turn toward. The dot argument
    // must be the cosine between a and b for that to hold.
    Vector3 ortho = b - a * dot;
    float len = ortho.magnitude();
    // Parallel or opposite directions leave almost nothing here and define no plane, so an
    // arbitrary perpendicular is used; a half turn then still has a path.
    ortho = len > Vector3::kEpsilon ? ortho / len : AnyPerpendicular(a);
    return a * Mathf::Cos(angle) + ortho * Mathf::Sin(angle);
}

} // namespace

Vector3 Vector3::SlerpUnclamped(const Vector3& a, const Vector3& b, float t) {
    float lenA = a.magnitude(), lenB = b.magnitude();
    // A vector this short has no reliable direction, and dividing by its length would blow up
    // rounding noise.
    if (lenA < kEpsilon || lenB < kEpsilon) return LerpUnclamped(a, b, t);
    Vector3 dirA = a / lenA, dirB = b / lenB;
    float dot = Mathf::Clamp(Dot(dirA, dirB), -1.0f, 1.0f);
    float theta = Mathf::Acos(dot) * t;
    // Halfway from (1, 0, 0) to (0, 3, 0) the direction has turned 45 degrees and the length is 2,
    // giving about (1.41, 1.41, 0).
    return RotateInPlane(dirA, dirB, dot, theta) * (lenA + (lenB - lenA) * t);
}

Vector3 Vector3::RotateTowards(const Vector3& current, const Vector3& target, float maxRadiansDelta,
                               float maxMagnitudeDelta) {
    float lenA = current.magnitude(), lenB = target.magnitude();
    if (lenA < kEpsilon || lenB < kEpsilon) return MoveTowards(current, target, maxMagnitudeDelta);
    Vector3 dirA = current / lenA, dirB = target / lenB;
    float dot = Mathf::Clamp(Dot(dirA, dirB), -1.0f, 1.0f);
    float angle = Mathf::Acos(dot);
    float newLen = Mathf::MoveTowards(lenA, lenB, maxMagnitudeDelta);
    // Once the remaining angle is within the step, the target's direction is used directly so the
    // turn can't overshoot. The length is still limited separately by maxMagnitudeDelta.
    if (angle <= maxRadiansDelta) return dirB * newLen;
    return RotateInPlane(dirA, dirB, dot, maxRadiansDelta) * newLen;
}

Vector3 Vector3::SmoothDamp(const Vector3& current, Vector3 target, Vector3& currentVelocity, float smoothTime,
                            float maxSpeed, float deltaTime) {
    // Keeps omega finite when smoothTime is zero or negative.
    smoothTime = Mathf::Max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * deltaTime;
    // Approximates e^-x without calling exp: for x = 1 it gives 1 / 2.715, about 0.368.
    float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);

    Vector3 change = current - target;
    // target is overwritten below with a nearer point, so the real goal is kept for the overshoot
    // test.
    Vector3 originalTo = target;
    float maxChange = maxSpeed * smoothTime;
    float maxChangeSq = maxChange * maxChange;
    float sqrmag = change.sqrMagnitude();
    // Caps the distance being smoothed, which limits the speed: with maxSpeed 10 and smoothTime
    // 0.5, at most 5 units count.
    if (sqrmag > maxChangeSq) change = change / Mathf::Sqrt(sqrmag) * maxChange;
    target = current - change;

    // Has to be computed before currentVelocity is overwritten, since the output below needs the
    // old velocity through it.
    Vector3 temp = (currentVelocity + omega * change) * deltaTime;
    currentVelocity = (currentVelocity - omega * temp) * exp;
    Vector3 output = target + (change + temp) * exp;

    // Never overshoot the target.
    Vector3 origMinusCurrent = originalTo - current;
    Vector3 outMinusOrig = output - originalTo;
    // A positive dot product means the output has passed the goal as seen from current. The result
    // then snaps to the goal, and the velocity becomes zero because output equals originalTo.
    if (Dot(origMinusCurrent, outMinusOrig) > 0.0f) {
        output = originalTo;
        currentVelocity = (output - originalTo) / deltaTime;
    }
    return output;
}

void Vector3::OrthoNormalize(Vector3& normal, Vector3& tangent) {
    // The normal is settled first because the tangent is projected onto the plane it defines. A
    // zero normal becomes right.
    normal = Normalize(normal);
    if (normal == zero) normal = right;
    tangent = ProjectOnPlane(tangent, normal);
    tangent = Normalize(tangent);
    // Reached when the tangent was zero or parallel to the normal, so that a unit, perpendicular
    // tangent still comes out.
    if (tangent == zero) tangent = AnyPerpendicular(normal);
}

void Vector3::OrthoNormalize(Vector3& normal, Vector3& tangent, Vector3& binormal) {
    OrthoNormalize(normal, tangent);
    // Normal and tangent are already unit and perpendicular, so both projections can be subtracted
    // independently. The binormal keeps the side it pointed to; the cross product only decides it
    // when nothing is left.
    binormal = binormal - Project(binormal, normal) - Project(binormal, tangent);
    binormal = Normalize(binormal);
    if (binormal == zero) binormal = Cross(normal, tangent);
}

std::ostream& operator<<(std::ostream& os, const Vector3& value) { return os << value.ToString(); }

} // namespace Zemble
