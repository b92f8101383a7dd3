/*
 * Defines the four-component float vector, whose length, distance and comparison take w in like
 * the other three. It converts implicitly to and from Vector3, so the two types mix in function
 * calls, but w is lost on the way through Vector3. Lengths are built on Dot, and the clamped Lerp
 * forwards to the unclamped one. Indexing, formatting and MoveTowards are implemented out of line.
 */
#pragma once
// Four-component float vector (homogeneous points, shader parameters) with the engine's rules.
#include <iosfwd>
#include <string>

#include "platform/engine/math/Mathf.h"
#include "platform/engine/math/Vector3.h"

namespace Zemble {

struct Vector4 {
    // Same value as the Vector3 threshold, used both for normalizing and as the tolerance of ==.
    static constexpr float kEpsilon = 0.00001f;

    float x = 0.0f, y = 0.0f, z = 0.0f, w = 0.0f;

    constexpr Vector4() = default;
    constexpr Vector4(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
    // Leaves w at 0, so a point that needs w = 1 must use the four-argument constructor.
    constexpr Vector4(float x_, float y_, float z_) : x(x_), y(y_), z(z_), w(0.0f) {}
    constexpr Vector4(float x_, float y_) : x(x_), y(y_), z(0.0f), w(0.0f) {}
    // From a Vector3 (w = 0) and back (w dropped).
    constexpr Vector4(const Vector3& v) : x(v.x), y(v.y), z(v.z), w(0.0f) {}
    // Drops w without dividing by it: (2, 4, 6, 2) becomes (2, 4, 6), not (1, 2, 3). With implicit
    // conversions in both directions, an operator given one Vector3 and one Vector4 is ambiguous,
    // so convert one side explicitly.
    constexpr operator Vector3() const { return {x, y, z}; }

    static const Vector4 zero, one, positiveInfinity, negativeInfinity;

    float operator[](int index) const;
    float& operator[](int index);
    void Set(float newX, float newY, float newZ, float newW) { x = newX; y = newY; z = newZ; w = newW; }

    float magnitude() const { return Mathf::Sqrt(Dot(*this, *this)); }
    // Includes w squared, so it can exceed the value for the same x, y and z in a Vector3.
    float sqrMagnitude() const { return Dot(*this, *this); }
    Vector4 normalized() const { return Normalize(*this); }
    // Modifies this vector through the static overload; normalized() returns a copy instead.
    void Normalize() { *this = Normalize(*this); }
    void Scale(const Vector4& s) { x *= s.x; y *= s.y; z *= s.z; w *= s.w; }
    // Exact comparison with no tolerance; a NaN component makes it false even against itself.
    bool Equals(const Vector4& o) const { return x == o.x && y == o.y && z == o.z && w == o.w; }
    std::string ToString(int decimals = 2) const;

    static float Dot(const Vector4& a, const Vector4& b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
    static float Magnitude(const Vector4& v) { return v.magnitude(); }
    static float SqrMagnitude(const Vector4& v) { return v.sqrMagnitude(); }
    static Vector4 Normalize(const Vector4& v) {
        float mag = v.magnitude();
        // Scales all four components to unit length, which isn't a perspective divide: (0, 0, 3,
        // 4) becomes (0, 0, 0.6, 0.8). Lengths at or below kEpsilon give zero instead.
        if (mag > kEpsilon) return {v.x / mag, v.y / mag, v.z / mag, v.w / mag};
        return {};
    }
    static float Distance(const Vector4& a, const Vector4& b) {
        Vector4 d{a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w};
        return d.magnitude();
    }
    static Vector4 Lerp(const Vector4& a, const Vector4& b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }
    // Each component is start plus difference times t, so t below 0 or above 1 runs past the end
    // points.
    static Vector4 LerpUnclamped(const Vector4& a, const Vector4& b, float t) {
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t};
    }
    static Vector4 MoveTowards(const Vector4& current, const Vector4& target, float maxDistanceDelta);
    static Vector4 Scale(const Vector4& a, const Vector4& b) { return {a.x * b.x, a.y * b.y, a.z * b.z, a.w * b.w}; }
    // Needs a b of non-zero length, as Dot(b, b) is the divisor; b need not be a unit vector.
    // Projecting (3, 4, 0, 0) onto (2, 0, 0, 0) scales b by 6 / 4 and gives (3, 0, 0, 0).
    static Vector4 Project(const Vector4& a, const Vector4& b) { return b * (Dot(a, b) / Dot(b, b)); }
    static Vector4 Min(const Vector4& a, const Vector4& b) {
        return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y), Mathf::Min(a.z, b.z), Mathf::Min(a.w, b.w)};
    }
    static Vector4 Max(const Vector4& a, const Vector4& b) {
        return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y), Mathf::Max(a.z, b.z), Mathf::Max(a.w, b.w)};
    }

    friend constexpr Vector4 operator+(const Vector4& a, const Vector4& b) { return {a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w}; }
    friend constexpr Vector4 operator-(const Vector4& a, const Vector4& b) { return {a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w}; }
    friend constexpr Vector4 operator-(const Vector4& a) { return {-a.x, -a.y, -a.z, -a.w}; }
    friend constexpr Vector4 operator*(const Vector4& a, float d) { return {a.x * d, a.y * d, a.z * d, a.w * d}; }
    friend constexpr Vector4 operator*(float d, const Vector4& a) { return {a.x * d, a.y * d, a.z * d, a.w * d}; }
    // Divides without testing d, so a zero divisor follows IEEE rules and gives infinities or NaN.
    friend constexpr Vector4 operator/(const Vector4& a, float d) { return {a.x / d, a.y / d, a.z / d, a.w / d}; }
    friend Vector4& operator+=(Vector4& a, const Vector4& b) { return a = a + b; }
    friend Vector4& operator-=(Vector4& a, const Vector4& b) { return a = a - b; }
    friend Vector4& operator*=(Vector4& a, float d) { return a = a * d; }
    friend Vector4& operator/=(Vector4& a, float d) { return a = a / d; }
    // Approximate, as for Vector3.
    friend bool operator==(const Vector4& a, const Vector4& b) { return SqrMagnitude(a - b) < kEpsilon * kEpsilon; }
    // Being the negation of ==, this is true whenever a NaN takes part.
    friend bool operator!=(const Vector4& a, const Vector4& b) { return !(a == b); }
};

inline constexpr Vector4 Vector4::zero{0.0f, 0.0f, 0.0f, 0.0f};
// w is 1 as well, unlike Vector3::one converted to a Vector4, which has w = 0.
inline constexpr Vector4 Vector4::one{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr Vector4 Vector4::positiveInfinity{Mathf::Infinity, Mathf::Infinity, Mathf::Infinity, Mathf::Infinity};
inline constexpr Vector4 Vector4::negativeInfinity{Mathf::NegativeInfinity, Mathf::NegativeInfinity,
                                                   Mathf::NegativeInfinity, Mathf::NegativeInfinity};

// Writes ToString(), so test failures print readable values.
std::ostream& operator<<(std::ostream& os, const Vector4& value);

} // namespace Zemble
