/*
 * Defines a small value type whose arithmetic is done inline, component by component, with the
 * longer operations declared here and implemented in the source file. Several operations come in
 * two forms: a member that changes the object and a static that returns a new vector. Conversions
 * to and from the three- and four-component vectors are implicit. Two kinds of equality exist side
 * by side, an exact Equals and a tolerant ==, and callers must choose between them.
 */
#pragma once
// Two-component float vector (UI positions, texture coordinates) with the engine's rules:
// == is approximate and Normalize gives zero below a length of 1e-5.
#include <iosfwd>
#include <string>

#include "platform/engine/math/Mathf.h"
#include "platform/engine/math/Vector3.h"
#include "platform/engine/math/Vector4.h"

namespace Zemble {

struct Vector2 {
    static constexpr float kEpsilon = 0.00001f;
    // Compared in Angle with the product of both lengths, so it is far smaller than kEpsilon: two
    // vectors of length 1e-6 give 1e-12 and still get a real angle.
    static constexpr float kEpsilonNormalSqrt = 1e-15f;

    float x = 0.0f, y = 0.0f;

    constexpr Vector2() = default;
    constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}
    // Conversions drop z (and w) or fill them with 0.
    constexpr Vector2(const Vector3& v) : x(v.x), y(v.y) {}
    constexpr Vector2(const Vector4& v) : x(v.x), y(v.y) {}
    // No cast is needed in either direction, so a trip from Vector3 through Vector2 and back
    // silently sets z to 0.
    constexpr operator Vector3() const { return {x, y, 0.0f}; }
    constexpr operator Vector4() const { return {x, y, 0.0f, 0.0f}; }

    // Only declared here, because the type is still incomplete inside its own body; the values
    // follow the struct.
    static const Vector2 zero, one, up, down, left, right, positiveInfinity, negativeInfinity;

    float operator[](int index) const;
    float& operator[](int index);
    void Set(float newX, float newY) { x = newX; y = newY; }

    float magnitude() const { return Mathf::Sqrt(x * x + y * y); }
    // Avoids the square root, which is enough for comparing lengths as long as the limit is
    // squared too.
    float sqrMagnitude() const { return x * x + y * y; }
    Vector2 normalized() const { return Normalize(*this); }
    void Normalize() { *this = Normalize(*this); }
    void Scale(const Vector2& s) { x *= s.x; y *= s.y; }
    // Exact, unlike ==: (1, 0) and (1.000001, 0) differ here but are equal under ==.
    bool Equals(const Vector2& o) const { return x == o.x && y == o.y; }
    std::string ToString(int decimals = 2) const;

    static float Dot(const Vector2& a, const Vector2& b) { return a.x * b.x + a.y * b.y; }
    static Vector2 Normalize(const Vector2& v) {
        float mag = v.magnitude();
        // (3, 4) has length 5 and gives (0.6, 0.8). The threshold also prevents a division by
        // zero.
        if (mag > kEpsilon) return {v.x / mag, v.y / mag};
        return {};
    }
    static float Distance(const Vector2& a, const Vector2& b) {
        float dx = a.x - b.x, dy = a.y - b.y;
        return Mathf::Sqrt(dx * dx + dy * dy);
    }
    static float SqrMagnitude(const Vector2& v) { return v.sqrMagnitude(); }
    static Vector2 Lerp(const Vector2& a, const Vector2& b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }
    // t outside 0 to 1 extrapolates: from 0 to 10, t = 1.5 gives 15. Rounding can make t = 1 miss
    // b by a tiny amount.
    static Vector2 LerpUnclamped(const Vector2& a, const Vector2& b, float t) {
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
    }
    static Vector2 MoveTowards(const Vector2& current, const Vector2& target, float maxDistanceDelta);
    static Vector2 ClampMagnitude(const Vector2& v, float maxLength);
    static Vector2 Scale(const Vector2& a, const Vector2& b) { return {a.x * b.x, a.y * b.y}; }
    static Vector2 Min(const Vector2& a, const Vector2& b) { return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y)}; }
    static Vector2 Max(const Vector2& a, const Vector2& b) { return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y)}; }
    static Vector2 Reflect(const Vector2& inDirection, const Vector2& inNormal);
    // The vector turned 90 degrees counter-clockwise.
    static Vector2 Perpendicular(const Vector2& v) { return {-v.y, v.x}; }
    // Unsigned, from 0 to 180 degrees, and 0 when either vector is too short to have a direction.
    static float Angle(const Vector2& from, const Vector2& to);
    // Positive when to is counter-clockwise from from.
    static float SignedAngle(const Vector2& from, const Vector2& to);
    // currentVelocity is both read and written; keep it between calls, one variable for each
    // smoothed value. target is taken by value because the method changes it.
    static Vector2 SmoothDamp(const Vector2& current, Vector2 target, Vector2& currentVelocity, float smoothTime,
                              float maxSpeed, float deltaTime);

    friend constexpr Vector2 operator+(const Vector2& a, const Vector2& b) { return {a.x + b.x, a.y + b.y}; }
    friend constexpr Vector2 operator-(const Vector2& a, const Vector2& b) { return {a.x - b.x, a.y - b.y}; }
    // Multiplies matching components; use Dot for the scalar product.
    friend constexpr Vector2 operator*(const Vector2& a, const Vector2& b) { return {a.x * b.x, a.y * b.y}; }
    friend constexpr Vector2 operator/(const Vector2& a, const Vector2& b) { return {a.x / b.x, a.y / b.y}; }
    friend constexpr Vector2 operator-(const Vector2& a) { return {-a.x, -a.y}; }
    friend constexpr Vector2 operator*(const Vector2& a, float d) { return {a.x * d, a.y * d}; }
    friend constexpr Vector2 operator*(float d, const Vector2& a) { return {a.x * d, a.y * d}; }
    friend constexpr Vector2 operator/(const Vector2& a, float d) { return {a.x / d, a.y / d}; }
    friend Vector2& operator+=(Vector2& a, const Vector2& b) { return a = a + b; }
    friend Vector2& operator-=(Vector2& a, const Vector2& b) { return a = a - b; }
    friend Vector2& operator*=(Vector2& a, float d) { return a = a * d; }
    friend Vector2& operator/=(Vector2& a, float d) { return a = a / d; }
    // Approximate: the squared length of the difference is below 1e-5 squared.
    friend bool operator==(const Vector2& a, const Vector2& b) {
        float dx = a.x - b.x, dy = a.y - b.y;
        // Being tolerant, this is not transitive: x values of 0, 0.000008 and 0.000016 match their
        // neighbours, but the first and last differ. Do not pair it with hashing or sorting that
        // needs strict equality.
        return dx * dx + dy * dy < kEpsilon * kEpsilon;
    }
    friend bool operator!=(const Vector2& a, const Vector2& b) { return !(a == b); }
};

inline constexpr Vector2 Vector2::zero{0.0f, 0.0f};
inline constexpr Vector2 Vector2::one{1.0f, 1.0f};
inline constexpr Vector2 Vector2::up{0.0f, 1.0f};
inline constexpr Vector2 Vector2::down{0.0f, -1.0f};
inline constexpr Vector2 Vector2::left{-1.0f, 0.0f};
inline constexpr Vector2 Vector2::right{1.0f, 0.0f};
// Test for the infinite constants with Equals, since == subtracts and infinity minus infinity is
// not a number.
inline constexpr Vector2 Vector2::positiveInfinity{Mathf::Infinity, Mathf::Infinity};
inline constexpr Vector2 Vector2::negativeInfinity{Mathf::NegativeInfinity, Mathf::NegativeInfinity};

// Writes ToString(), so test failures print readable values.
std::ostream& operator<<(std::ostream& os, const Vector2& value);

} // namespace Zemble
