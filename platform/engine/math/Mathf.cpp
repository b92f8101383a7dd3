/*
 * Angle, easing, damping, power-of-two and colour transfer helpers, all stateless. The angle
 * versions reduce the difference to the shorter way round, then reuse the linear step or spring,
 * so their results can lie outside 0..360. SmoothDamp's only memory is the velocity the caller
 * passes back in on the next step.
 */
#include "platform/engine/math/Mathf.h"

namespace Zemble {

// From 350 to 10 at t 0.5, Repeat turns -340 into 20, so the result is 360, not 180.
float Mathf::LerpAngle(float a, float b, float t) {
    float delta = Repeat(b - a, 360.0f);
    if (delta > 180.0f) delta -= 360.0f;
    return a + delta * Clamp01(t);
}

float Mathf::MoveTowards(float current, float target, float maxDelta) {
    if (Abs(target - current) <= maxDelta) return target;
    return current + Sign(target - current) * maxDelta;
}

float Mathf::MoveTowardsAngle(float current, float target, float maxDelta) {
    float deltaAngle = DeltaAngle(current, target);
    if (-maxDelta < deltaAngle && deltaAngle < maxDelta) return target;
    // The target is rebuilt next to current: 350 towards 10 with a step of 5 aims at 370 and gives
    // 355.
    return MoveTowards(current, current + deltaAngle, maxDelta);
}

float Mathf::SmoothStep(float from, float to, float t) {
    t = Clamp01(t);
    t = -2.0f * t * t * t + 3.0f * t * t;
    return to * t + from * (1.0f - t);
}

// Magnitudes above absmax pass through unchanged; the sign is set aside because Pow needs a
// non-negative base here.
float Mathf::Gamma(float value, float absmax, float gamma) {
    bool negative = value < 0.0f;
    float absval = Abs(value);
    if (absval > absmax) return negative ? -absval : absval;
    float result = Pow(absval / absmax, gamma) * absmax;
    return negative ? -result : result;
}

float Mathf::DeltaAngle(float current, float target) {
    float delta = Repeat(target - current, 360.0f);
    if (delta > 180.0f) delta -= 360.0f;
    return delta;
}

float Mathf::SmoothDamp(float current, float target, float& currentVelocity, float smoothTime,
                        float maxSpeed, float deltaTime) {
    smoothTime = Max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * deltaTime;
    // Polynomial approximation of e^-x, the decay over this step.
    float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float originalTo = target;

    // Limiting the distance the spring sees is what caps the speed; originalTo keeps the real goal
    // for the overshoot test below.
    float maxChange = maxSpeed * smoothTime;
    change = Clamp(change, -maxChange, maxChange);
    target = current - change;

    float temp = (currentVelocity + omega * change) * deltaTime;
    currentVelocity = (currentVelocity - omega * temp) * exp;
    float output = target + (change + temp) * exp;

    // Never overshoot the target.
    if ((originalTo - current > 0.0f) == (output > originalTo)) {
        output = originalTo;
        currentVelocity = (output - originalTo) / deltaTime;
    }
    return output;
}

float Mathf::SmoothDampAngle(float current, float target, float& currentVelocity, float smoothTime,
                             float maxSpeed, float deltaTime) {
    target = current + DeltaAngle(current, target);
    return SmoothDamp(current, target, currentVelocity, smoothTime, maxSpeed, deltaTime);
}

int Mathf::NextPowerOfTwo(int value) {
    if (value <= 0) return 0;
    // Subtracting one first keeps exact powers: 8 becomes 7 and returns 8, while 5 becomes 4,
    // fills to 7 and also returns 8.
    unsigned v = static_cast<unsigned>(value) - 1u;
    v |= v >> 1; v |= v >> 2; v |= v >> 4; v |= v >> 8; v |= v >> 16;
    return static_cast<int>(v + 1u);
}

int Mathf::ClosestPowerOfTwo(int value) {
    if (value <= 0) return 0;
    int next = NextPowerOfTwo(value);
    // Above 2^30 the next power does not fit an int and arrives here negative.
    if (next <= 0) return 1 << 30;
    int prev = next >> 1;
    // Ties go up: 6 lies 2 from both 4 and 8 and gives 8.
    return (next - value) > (value - prev) ? prev : next;
}

float Mathf::GammaToLinearSpace(float value) {
    if (value <= 0.04045f) return value / 12.92f;
    if (value < 1.0f) return Pow((value + 0.055f) / 1.055f, 2.4f);
    return Pow(value, 2.2f);
}

float Mathf::LinearToGammaSpace(float value) {
    if (value <= 0.0f) return 0.0f;
    if (value <= 0.0031308f) return value * 12.92f;
    if (value < 1.0f) return 1.055f * Pow(value, 0.4166667f) - 0.055f;
    return Pow(value, 0.45454545f);
}

} // namespace Zemble
