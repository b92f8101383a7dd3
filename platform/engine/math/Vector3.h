/*
 * Supplies the float vector type and its operators, which the larger vector and the integer vector
 * convert to and from. Short operations are inline; those with several steps or that throw are
 * declared here and implemented out of line. Tolerance is part of the contract: normalizing and ==
 * share one length threshold, so code that needs bitwise-like strictness has to call Equals. The
 * clamped interpolations only limit t and then forward to their unclamped versions.
 */
#pragma once
// Three-component float vector with the engine's semantics: == is approximate, Normalize
// gives zero below a length of 1e-5, angles are in degrees.
#include <cstddef>
#include <iosfwd>
#include <string>

#include "platform/engine/math/Mathf.h"

namespace Zemble {

struct Vector3 {
    // Length below which a vector counts as having no direction; == also uses it as its distance
    // tolerance.
    static constexpr float kEpsilon = 0.00001f;
    // Compared with a product of two lengths in Angle, and far smaller than kEpsilon so that short
    // vectors still yield an angle.
    static constexpr float kEpsilonNormalSqrt = 1e-15f;

    float x = 0.0f, y = 0.0f, z = 0.0f;

    constexpr Vector3() = default;
    constexpr Vector3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
    constexpr Vector3(float x_, float y_) : x(x_), y(y_), z(0.0f) {}

    // Components by index 0..2; other indices raise IndexOutOfRangeException.
    float operator[](int index) const;
    // Returns a reference into the vector, so v[2] = 1 changes z.
    float& operator[](int index);

    void Set(float newX, float newY, float newZ) { x = newX; y = newY; z = newZ; }

    float magnitude() const { return Mathf::Sqrt(x * x + y * y + z * z); }
    // Avoids the square root, which is enough when lengths are only compared; compare it with a
    // squared limit.
    float sqrMagnitude() const { return x * x + y * y + z * z; }
    Vector3 normalized() const { return Normalize(*this); }
    // Changes this vector in place, while normalized() leaves it alone and returns a copy. Both go
    // through the static overload, so the same threshold applies.
    void Normalize() { *this = Normalize(*this); }
    void Scale(const Vector3& s) { x *= s.x; y *= s.y; z *= s.z; }

    // Exact component equality (the engine's Equals); == is the approximate one.
    bool Equals(const Vector3& o) const { return x == o.x && y == o.y && z == o.z; }
    // "(x, y, z)" with two decimals, or with the given printf-style precision.
    std::string ToString(int decimals = 2) const;

    // The type is incomplete here, so the constants are only declared and get their values after
    // the struct.
    static const Vector3 zero, one, up, down, left, right, forward, back, positiveInfinity, negativeInfinity;

    // For unit vectors this is the cosine of the angle between them: 1 for equal, 0 for
    // perpendicular, -1 for opposite directions.
    static float Dot(const Vector3& a, const Vector3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    // The order of the arguments matters: Cross(right, up) is forward, and Cross(up, right) is
    // back. Parallel inputs give zero.
    static Vector3 Cross(const Vector3& a, const Vector3& b) {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    static float Magnitude(const Vector3& v) { return v.magnitude(); }
    static float SqrMagnitude(const Vector3& v) { return v.sqrMagnitude(); }
    static Vector3 Normalize(const Vector3& v) {
        float mag = v.magnitude();
        // The test keeps the division away from zero lengths: (0, 3, 4) becomes (0, 0.6, 0.8),
        // while a zero vector stays zero instead of turning into NaN.
        if (mag > kEpsilon) return {v.x / mag, v.y / mag, v.z / mag};
        return {};
    }
    static float Distance(const Vector3& a, const Vector3& b) {
        float dx = a.x - b.x, dy = a.y - b.y, dz = a.z - b.z;
        return Mathf::Sqrt(dx * dx + dy * dy + dz * dz);
    }
    static Vector3 Lerp(const Vector3& a, const Vector3& b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }
    // t outside 0..1 extrapolates along the line: between x = 0 and x = 10, t = 1.5 gives 15.
    static Vector3 LerpUnclamped(const Vector3& a, const Vector3& b, float t) {
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
    }
    static Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDistanceDelta);
    // Only shortens; a vector within maxLength is returned as it is.
    static Vector3 ClampMagnitude(const Vector3& v, float maxLength);
    static Vector3 Scale(const Vector3& a, const Vector3& b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    static Vector3 Min(const Vector3& a, const Vector3& b) {
        return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y), Mathf::Min(a.z, b.z)};
    }
    static Vector3 Max(const Vector3& a, const Vector3& b) {
        return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y), Mathf::Max(a.z, b.z)};
    }
    // Unsigned angle in degrees, 0 when either vector is (nearly) zero.
    static float Angle(const Vector3& from, const Vector3& to);
    // Angle signed by the side of axis that from x to points to.
    static float SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis);
    static Vector3 Project(const Vector3& v, const Vector3& onNormal);
    static Vector3 ProjectOnPlane(const Vector3& v, const Vector3& planeNormal);
    // Expects inNormal to have unit length.
    static Vector3 Reflect(const Vector3& inDirection, const Vector3& inNormal);
    // Spherical interpolation of direction and linear of length.
    static Vector3 Slerp(const Vector3& a, const Vector3& b, float t) { return SlerpUnclamped(a, b, Mathf::Clamp01(t)); }
    // With t outside 0..1 both the turn and the change of length carry on past the end points.
    static Vector3 SlerpUnclamped(const Vector3& a, const Vector3& b, float t);
    // The turn limit is in radians here, although Angle and SignedAngle return degrees.
    static Vector3 RotateTowards(const Vector3& current, const Vector3& target, float maxRadiansDelta,
                                 float maxMagnitudeDelta);
    // target is taken by value because the body modifies it. currentVelocity is read and updated,
    // so the caller must pass the same variable on each step of one motion and must not share it
    // between motions.
    static Vector3 SmoothDamp(const Vector3& current, Vector3 target, Vector3& currentVelocity,
                              float smoothTime, float maxSpeed, float deltaTime);
    // Both arguments are rewritten: the normal keeps its direction, and the tangent is bent to be
    // perpendicular to it.
    static void OrthoNormalize(Vector3& normal, Vector3& tangent);
    static void OrthoNormalize(Vector3& normal, Vector3& tangent, Vector3& binormal);
};

inline constexpr Vector3 Vector3::zero{0.0f, 0.0f, 0.0f};
inline constexpr Vector3 Vector3::one{1.0f, 1.0f, 1.0f};
inline constexpr Vector3 Vector3::up{0.0f, 1.0f, 0.0f};
inline constexpr Vector3 Vector3::down{0.0f, -1.0f, 0.0f};
inline constexpr Vector3 Vector3::left{-1.0f, 0.0f, 0.0f};
inline constexpr Vector3 Vector3::right{1.0f, 0.0f, 0.0f};
inline constexpr Vector3 Vector3::forward{0.0f, 0.0f, 1.0f};
inline constexpr Vector3 Vector3::back{0.0f, 0.0f, -1.0f};
inline constexpr Vector3 Vector3::positiveInfinity{Mathf::Infinity, Mathf::Infinity, Mathf::Infinity};
inline constexpr Vector3 Vector3::negativeInfinity{Mathf::NegativeInfinity, Mathf::NegativeInfinity,
                                                   Mathf::NegativeInfinity};

constexpr Vector3 operator+(const Vector3& a, const Vector3& b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
constexpr Vector3 operator-(const Vector3& a, const Vector3& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
constexpr Vector3 operator-(const Vector3& a) { return {-a.x, -a.y, -a.z}; }
constexpr Vector3 operator*(const Vector3& a, float d) { return {a.x * d, a.y * d, a.z * d}; }
constexpr Vector3 operator*(float d, const Vector3& a) { return {a.x * d, a.y * d, a.z * d}; }
// No check for zero: float division then yields infinities or NaN under IEEE rules, whereas the
// integer vectors throw.
constexpr Vector3 operator/(const Vector3& a, float d) { return {a.x / d, a.y / d, a.z / d}; }
inline Vector3& operator+=(Vector3& a, const Vector3& b) { return a = a + b; }
inline Vector3& operator-=(Vector3& a, const Vector3& b) { return a = a - b; }
inline Vector3& operator*=(Vector3& a, float d) { return a = a * d; }
inline Vector3& operator/=(Vector3& a, float d) { return a = a / d; }

// Approximate: the squared length of the difference is below 1e-5 squared.
inline bool operator==(const Vector3& a, const Vector3& b) {
    // Tolerance makes this non-transitive: x values 0, 0.000008 and 0.000016 match their
    // neighbours but the outer two differ. Don't rely on it for hashing or sorting.
    float dx = a.x - b.x, dy = a.y - b.y, dz = a.z - b.z;
    // A NaN anywhere in the sum makes the result false. Subtracting equal infinities also yields
    // NaN, so infinite vectors match only through Equals.
    return dx * dx + dy * dy + dz * dz < Vector3::kEpsilon * Vector3::kEpsilon;
}
inline bool operator!=(const Vector3& a, const Vector3& b) { return !(a == b); }

// Writes ToString(), so test failures print readable values.
std::ostream& operator<<(std::ostream& os, const Vector3& value);

} // namespace Zemble
