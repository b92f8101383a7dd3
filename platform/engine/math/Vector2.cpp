/*
 * Holds the longer Vector2 operations: checked indexing, text output, limited movement,
 * reflection, angles and smoothing. They work on values and keep no state, so SmoothDamp relies on
 * the caller to hand back the same velocity on each step.
 */
#include "platform/engine/math/Vector2.h"

#include <cstdio>
#include <ostream>

#include "platform/engine/base/Errors.h"

namespace Zemble {

float Vector2::operator[](int index) const {
    switch (index) {
    case 0: return x;
    case 1: return y;
    default: throw IndexOutOfRangeException("Invalid Vector2 index!");
    }
}

float& Vector2::operator[](int index) {
    switch (index) {
    case 0: return x;
    case 1: return y;
    default: throw IndexOutOfRangeException("Invalid Vector2 index!");
    }
}

std::string Vector2::ToString(int decimals) const {
    char buf[120];
    std::snprintf(buf, sizeof buf, "(%.*f, %.*f)", decimals, static_cast<double>(x), decimals, static_cast<double>(y));
    return buf;
}

Vector2 Vector2::MoveTowards(const Vector2& current, const Vector2& target, float maxDistanceDelta) {
    float dx = target.x - current.x, dy = target.y - current.y;
    float sqdist = dx * dx + dy * dy;
    // A zero distance must return here, before the division below. From (0, 0) to (3, 4) with a
    // limit of 1, the distance is 5 and the result (0.6, 0.8); a negative limit moves away from
    // the target.
    if (sqdist == 0.0f || (maxDistanceDelta >= 0.0f && sqdist <= maxDistanceDelta * maxDistanceDelta)) return target;
    float dist = Mathf::Sqrt(sqdist);
    return {current.x + dx / dist * maxDistanceDelta, current.y + dy / dist * maxDistanceDelta};
}

Vector2 Vector2::ClampMagnitude(const Vector2& v, float maxLength) {
    float sqr = v.sqrMagnitude();
    if (sqr > maxLength * maxLength) {
        float mag = Mathf::Sqrt(sqr);
        return {v.x / mag * maxLength, v.y / mag * maxLength};
    }
    return v;
}

Vector2 Vector2::Reflect(const Vector2& inDirection, const Vector2& inNormal) {
    // Expects a unit normal. (1, -1) against (0, 1) gives a factor of 2 and the result (1, 1).
    float factor = -2.0f * Dot(inNormal, inDirection);
    return {factor * inNormal.x + inDirection.x, factor * inNormal.y + inDirection.y};
}

float Vector2::Angle(const Vector2& from, const Vector2& to) {
    float denominator = Mathf::Sqrt(from.sqrMagnitude() * to.sqrMagnitude());
    if (denominator < kEpsilonNormalSqrt) return 0.0f;
    // Rounding can push the cosine slightly past 1, which the arc cosine does not accept.
    float dot = Mathf::Clamp(Dot(from, to) / denominator, -1.0f, 1.0f);
    return Mathf::Acos(dot) * Mathf::Rad2Deg;
}

float Vector2::SignedAngle(const Vector2& from, const Vector2& to) {
    float unsignedAngle = Angle(from, to);
    float sign = Mathf::Sign(from.x * to.y - from.y * to.x);
    return unsignedAngle * sign;
}

Vector2 Vector2::SmoothDamp(const Vector2& current, Vector2 target, Vector2& currentVelocity, float smoothTime,
                            float maxSpeed, float deltaTime) {
    smoothTime = Mathf::Max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * deltaTime;
    // A cheap approximation of e^-x, the decay of a critically damped spring over this step.
    float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);

    Vector2 change = current - target;
    Vector2 originalTo = target;
    float maxChange = maxSpeed * smoothTime;
    float sqrmag = change.sqrMagnitude();
    if (sqrmag > maxChange * maxChange) change = change / Mathf::Sqrt(sqrmag) * maxChange;
    // The target is pulled in to match the limited change; originalTo keeps the real one for the
    // overshoot test.
    target = current - change;

    Vector2 temp = (currentVelocity + omega * change) * deltaTime;
    currentVelocity = (currentVelocity - omega * temp) * exp;
    Vector2 output = target + (change + temp) * exp;

    // Never overshoot the target.
    if (Dot(originalTo - current, output - originalTo) > 0.0f) {
        output = originalTo;
        // Output now equals originalTo, so the velocity drops to zero.
        currentVelocity = (output - originalTo) / deltaTime;
    }
    return output;
}

std::ostream& operator<<(std::ostream& os, const Vector2& value) { return os << value.ToString(); }

} // namespace Zemble
