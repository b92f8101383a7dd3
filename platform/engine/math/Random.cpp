/*
 * Turns one shared generator state into numbers, points, rotations and colours. NextUInt is the
 * sole step that advances the state, and the other draws reach it through value or Range. The
 * number and order of draws in each method are thus part of its result: changing them alters every
 * later value for a given seed.
 */
#include "platform/engine/math/Random.h"

#include <random>

namespace Zemble {

namespace {

Random::State MakeState(std::uint32_t seed) {
    // Seed 0 still gives a usable state, since the second word becomes 1. A state of four zero
    // words would produce zeros forever.
    Random::State s;
    s.s0 = seed;
    s.s1 = s.s0 * 1812433253u + 1u;
    s.s2 = s.s1 * 1812433253u + 1u;
    s.s3 = s.s2 * 1812433253u + 1u;
    return s;
}

Random::State& Current() {
    // Seeded on first use, then kept for the life of the program.
    static Random::State state = MakeState(std::random_device{}());
    return state;
}

} // namespace

void Random::InitState(int seed) { Current() = MakeState(static_cast<std::uint32_t>(seed)); }

Random::State Random::state() { return Current(); }

void Random::SetState(const State& s) { Current() = s; }

std::uint32_t Random::NextUInt() {
    State& s = Current();
    // The oldest word is mixed into the newest while the others move down one place. From (1, 0,
    // 0, 0), t is 2049 and the result is 2057.
    std::uint32_t t = s.s0 ^ (s.s0 << 11);
    s.s0 = s.s1;
    s.s1 = s.s2;
    s.s2 = s.s3;
    s.s3 = s.s3 ^ (s.s3 >> 19) ^ t ^ (t >> 8);
    return s.s3;
}

float Random::value() {
    // 23 random bits over 2^23 - 1, so that both 0 and 1 occur.
    return static_cast<float>(NextUInt() & 0x7FFFFFu) / 8388607.0f;
}

float Random::Range(float min, float max) {
    float t = value();
    // Written so that t = 0 and t = 1 give min and max exactly.
    return (1.0f - t) * min + t * max;
}

int Random::Range(int min, int max) {
    if (max <= min) return min;
    // The subtraction is done in 64 bits because max - min can exceed the int range. For Range(-2,
    // 3) the span is 5, and a raw draw of 7 gives -2 + 2 = 0.
    std::uint32_t span = static_cast<std::uint32_t>(static_cast<std::int64_t>(max) - min);
    return static_cast<int>(static_cast<std::int64_t>(min) + NextUInt() % span);
}

Vector2 Random::insideUnitCircle() {
    float angle = Range(0.0f, 2.0f * Mathf::PI);
    // Area grows with the square of the radius, so the root spreads points evenly: a draw of 0.25
    // gives radius 0.5, which encloses a quarter of the disc.
    float radius = Mathf::Sqrt(value());
    return {radius * Mathf::Cos(angle), radius * Mathf::Sin(angle)};
}

Vector3 Random::onUnitSphere() {
    float z = Range(-1.0f, 1.0f);
    float angle = Range(0.0f, 2.0f * Mathf::PI);
    // Equal steps in z cover equal areas of the sphere, so a uniform z suffices. Max keeps
    // rounding from passing a negative number to the root.
    float r = Mathf::Sqrt(Mathf::Max(0.0f, 1.0f - z * z));
    return {r * Mathf::Cos(angle), r * Mathf::Sin(angle), z};
}

Vector3 Random::insideUnitSphere() {
    Vector3 direction = onUnitSphere();
    float radius = std::cbrt(value());
    return direction * radius;
}

Quaternion Random::rotationUniform() {
    // Shoemake's method: three uniform values give a uniformly distributed unit quaternion.
    float u1 = value(), u2 = value() * 2.0f * Mathf::PI, u3 = value() * 2.0f * Mathf::PI;
    float a = Mathf::Sqrt(1.0f - u1), b = Mathf::Sqrt(u1);
    return Quaternion::Normalize(Quaternion(a * Mathf::Sin(u2), a * Mathf::Cos(u2), b * Mathf::Sin(u3), b * Mathf::Cos(u3)));
}

Color Random::ColorHSV(float hueMin, float hueMax, float saturationMin, float saturationMax, float valueMin,
                       float valueMax, float alphaMin, float alphaMax) {
    // Separate statements fix the draw order, which function arguments would not. Four draws are
    // used even when a range is a single value.
    float h = Mathf::Lerp(hueMin, hueMax, value());
    float s = Mathf::Lerp(saturationMin, saturationMax, value());
    float v = Mathf::Lerp(valueMin, valueMax, value());
    Color result = Color::HSVToRGB(h, s, v, true);
    result.a = Mathf::Lerp(alphaMin, alphaMax, value());
    return result;
}

} // namespace Zemble
