#pragma once
// Rotation quaternion in the engine's left-handed convention. Euler angles are in degrees and
// applied Z first, then X, then Y (q = qY * qX * qZ); == compares rotations by dot product.
#include <iosfwd>
#include <string>

#include "platform/engine/math/Vector3.h"

namespace Zemble {

struct Quaternion {
    static constexpr float kEpsilon = 0.000001f;

    float x = 0.0f, y = 0.0f, z = 0.0f, w = 0.0f;

    constexpr Quaternion() = default;
    constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}

    static const Quaternion identity;

    // Components by index 0..3; other indices raise IndexOutOfRangeException.
    float operator[](int index) const;
    float& operator[](int index);
    void Set(float newX, float newY, float newZ, float newW) { x = newX; y = newY; z = newZ; w = newW; }

    // Euler angles in degrees, each in [0, 360) (values within 0.0057 degrees below 0 or 360 read as a
    // tiny negative angle, as the engine does).
    Vector3 eulerAngles() const;
    void SetEulerAngles(const Vector3& euler) { *this = Euler(euler); }
    Quaternion normalized() const { return Normalize(*this); }
    void Normalize() { *this = Normalize(*this); }
    // Angle in degrees and unit axis; the identity reads as angle 0 about (1, 0, 0).
    void ToAngleAxis(float& angle, Vector3& axis) const;
    void SetLookRotation(const Vector3& view, const Vector3& up = Vector3::up) { *this = LookRotation(view, up); }
    void SetFromToRotation(const Vector3& from, const Vector3& to) { *this = FromToRotation(from, to); }

    bool Equals(const Quaternion& o) const { return x == o.x && y == o.y && z == o.z && w == o.w; }
    // "(x, y, z, w)" with five decimals, as the engine writes quaternions.
    std::string ToString(int decimals = 5) const;

    static float Dot(const Quaternion& a, const Quaternion& b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
    static Quaternion Euler(float x, float y, float z);
    static Quaternion Euler(const Vector3& euler) { return Euler(euler.x, euler.y, euler.z); }
    static Quaternion AngleAxis(float angle, const Vector3& axis);
    // Rotation whose forward (+Z) is forward and whose up is as close to upwards as possible.
    // A zero forward gives the identity.
    static Quaternion LookRotation(const Vector3& forward, const Vector3& upwards = Vector3::up);
    static Quaternion FromToRotation(const Vector3& fromDirection, const Vector3& toDirection);
    static Quaternion Inverse(const Quaternion& q);
    static Quaternion Normalize(const Quaternion& q);
    // Angle in degrees between two rotations (0 when they are equal under ==).
    static float Angle(const Quaternion& a, const Quaternion& b);
    static Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t) { return SlerpUnclamped(a, b, Mathf::Clamp01(t)); }
    static Quaternion SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t);
    // Normalised linear interpolation along the shorter arc.
    static Quaternion Lerp(const Quaternion& a, const Quaternion& b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }
    static Quaternion LerpUnclamped(const Quaternion& a, const Quaternion& b, float t);
    static Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegreesDelta);
    // From an orthonormal basis (the columns of a rotation matrix).
    static Quaternion FromBasis(const Vector3& right, const Vector3& up, const Vector3& forward);
};

inline constexpr Quaternion Quaternion::identity{0.0f, 0.0f, 0.0f, 1.0f};

// Composition: (a * b) applies b first, then a.
constexpr Quaternion operator*(const Quaternion& lhs, const Quaternion& rhs) {
    return {lhs.w * rhs.x + lhs.x * rhs.w + lhs.y * rhs.z - lhs.z * rhs.y,
            lhs.w * rhs.y + lhs.y * rhs.w + lhs.z * rhs.x - lhs.x * rhs.z,
            lhs.w * rhs.z + lhs.z * rhs.w + lhs.x * rhs.y - lhs.y * rhs.x,
            lhs.w * rhs.w - lhs.x * rhs.x - lhs.y * rhs.y - lhs.z * rhs.z};
}
inline Quaternion& operator*=(Quaternion& lhs, const Quaternion& rhs) { return lhs = lhs * rhs; }

// Rotates a vector.
constexpr Vector3 operator*(const Quaternion& rotation, const Vector3& point) {
    float x = rotation.x * 2.0f, y = rotation.y * 2.0f, z = rotation.z * 2.0f;
    float xx = rotation.x * x, yy = rotation.y * y, zz = rotation.z * z;
    float xy = rotation.x * y, xz = rotation.x * z, yz = rotation.y * z;
    float wx = rotation.w * x, wy = rotation.w * y, wz = rotation.w * z;
    return {(1.0f - (yy + zz)) * point.x + (xy - wz) * point.y + (xz + wy) * point.z,
            (xy + wz) * point.x + (1.0f - (xx + zz)) * point.y + (yz - wx) * point.z,
            (xz - wy) * point.x + (yz + wx) * point.y + (1.0f - (xx + yy)) * point.z};
}

// Same rotation: the dot product exceeds 1 - 1e-6 (q and -q therefore compare unequal).
inline bool operator==(const Quaternion& a, const Quaternion& b) {
    return Quaternion::Dot(a, b) > 1.0f - Quaternion::kEpsilon;
}
inline bool operator!=(const Quaternion& a, const Quaternion& b) { return !(a == b); }

// Writes ToString(), so test failures print readable values.
std::ostream& operator<<(std::ostream& os, const Quaternion& value);

} // namespace Zemble
