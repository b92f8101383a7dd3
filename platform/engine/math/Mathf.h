#pragma once
// Scalar maths with the engine's exact rules (clamping, rounding half to even, angle wrapping,
// the critically damped spring of SmoothDamp). Value types build on these.
#include <cmath>
#include <limits>

namespace Zemble {

struct Mathf {
    static constexpr float PI = 3.14159274f;
    static constexpr float Infinity = std::numeric_limits<float>::infinity();
    static constexpr float NegativeInfinity = -std::numeric_limits<float>::infinity();
    static constexpr float Deg2Rad = PI * 2.0f / 360.0f;
    static constexpr float Rad2Deg = 1.0f / Deg2Rad;
    // Smallest positive float (denormal), as the engine reports it on desktop.
    static constexpr float Epsilon = std::numeric_limits<float>::denorm_min();

    static float Sin(float f) { return std::sin(f); }
    static float Cos(float f) { return std::cos(f); }
    static float Tan(float f) { return std::tan(f); }
    static float Asin(float f) { return std::asin(f); }
    static float Acos(float f) { return std::acos(f); }
    static float Atan(float f) { return std::atan(f); }
    static float Atan2(float y, float x) { return std::atan2(y, x); }
    static float Sqrt(float f) { return std::sqrt(f); }
    static float Abs(float f) { return std::fabs(f); }
    static int Abs(int v) { return v < 0 ? -v : v; }
    static float Pow(float f, float p) { return std::pow(f, p); }
    static float Exp(float p) { return std::exp(p); }
    static float Log(float f) { return std::log(f); }
    static float Log(float f, float p) { return std::log(f) / std::log(p); }
    static float Log10(float f) { return std::log10(f); }
    static float Floor(float f) { return std::floor(f); }
    static float Ceil(float f) { return std::ceil(f); }
    static float Min(float a, float b) { return a < b ? a : b; }
    static float Max(float a, float b) { return a > b ? a : b; }
    static int Min(int a, int b) { return a < b ? a : b; }
    static int Max(int a, int b) { return a > b ? a : b; }
    // 1 for zero and positive values, -1 for negative ones.
    static float Sign(float f) { return f >= 0.0f ? 1.0f : -1.0f; }

    // Half-way values go to the even neighbour (2.5 -> 2, 3.5 -> 4, -2.5 -> -2).
    static float Round(float f) { return static_cast<float>(std::nearbyint(static_cast<double>(f))); }
    static int RoundToInt(float f) { return ToInt(std::nearbyint(static_cast<double>(f))); }
    static int FloorToInt(float f) { return ToInt(std::floor(static_cast<double>(f))); }
    static int CeilToInt(float f) { return ToInt(std::ceil(static_cast<double>(f))); }

    static float Clamp(float value, float min, float max) {
        if (value < min) return min;
        if (value > max) return max;
        return value;
    }
    static int Clamp(int value, int min, int max) {
        if (value < min) return min;
        if (value > max) return max;
        return value;
    }
    static float Clamp01(float value) { return Clamp(value, 0.0f, 1.0f); }

    static float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
    static float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
    static float LerpAngle(float a, float b, float t);
    static float InverseLerp(float a, float b, float value) {
        return a != b ? Clamp01((value - a) / (b - a)) : 0.0f;
    }
    static float MoveTowards(float current, float target, float maxDelta);
    static float MoveTowardsAngle(float current, float target, float maxDelta);
    static float SmoothStep(float from, float to, float t);
    static float Gamma(float value, float absmax, float gamma);

    static bool Approximately(float a, float b) {
        return Abs(b - a) < Max(0.000001f * Max(Abs(a), Abs(b)), Epsilon * 8.0f);
    }

    // t wrapped into [0, length]; PingPong bounces between 0 and length.
    static float Repeat(float t, float length) { return Clamp(t - Floor(t / length) * length, 0.0f, length); }
    static float PingPong(float t, float length) {
        t = Repeat(t, length * 2.0f);
        return length - Abs(t - length);
    }
    // Shortest signed difference between two angles in degrees, in (-180, 180].
    static float DeltaAngle(float current, float target);

    // Critically damped spring towards target; deltaTime is the frame's delta (the engine's
    // default argument), maxSpeed caps the speed.
    static float SmoothDamp(float current, float target, float& currentVelocity, float smoothTime,
                            float maxSpeed, float deltaTime);
    static float SmoothDampAngle(float current, float target, float& currentVelocity, float smoothTime,
                                 float maxSpeed, float deltaTime);

    static bool IsPowerOfTwo(int value) { return value > 0 && (value & (value - 1)) == 0; }
    static int NextPowerOfTwo(int value);
    static int ClosestPowerOfTwo(int value);

    // sRGB transfer functions for one channel.
    static float GammaToLinearSpace(float value);
    static float LinearToGammaSpace(float value);

private:
    // A float that does not fit an int converts to int's minimum, as on the engine's platforms.
    static int ToInt(double d) {
        if (!(d >= -2147483648.0 && d < 2147483648.0)) return std::numeric_limits<int>::min();
        return static_cast<int>(d);
    }
};

} // namespace Zemble
