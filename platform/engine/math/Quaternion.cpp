/*
 * Builds rotations from angles, axes, directions or a basis, reads them back as angles, and blends
 * between them. LookRotation makes three perpendicular axes and hands them to FromBasis, or falls
 * back to FromToRotation; RotateTowards measures with Angle and then steps with SlerpUnclamped.
 * Normalize is the last step wherever rounding or weighting can change the length, and it turns a
 * near-zero quaternion into the identity. The two readers, eulerAngles and ToAngleAxis, normalise
 * a copy first, whereas Angle and the blends expect unit inputs.
 */
#include "platform/engine/math/Quaternion.h"

#include <cmath>
#include <cstdio>
#include <ostream>

#include "platform/engine/base/Debug.h"
#include "platform/engine/base/Errors.h"

namespace Zemble {

float Quaternion::operator[](int index) const {
    switch (index) {
    case 0: return x;
    case 1: return y;
    case 2: return z;
    case 3: return w;
    default: throw IndexOutOfRangeException("Invalid Quaternion index!");
    }
}

float& Quaternion::operator[](int index) {
    switch (index) {
    case 0: return x;
    case 1: return y;
    case 2: return z;
    case 3: return w;
    default: throw IndexOutOfRangeException("Invalid Quaternion index!");
    }
}

std::string Quaternion::ToString(int decimals) const {
    char buf[200];
    std::snprintf(buf, sizeof buf, "(%.*f, %.*f, %.*f, %.*f)", decimals, static_cast<double>(x), decimals,
                  static_cast<double>(y), decimals, static_cast<double>(z), decimals, static_cast<double>(w));
    return buf;
}

namespace {

// Wraps an angle read back from atan2 into [0, 360), leaving values within a hair of 0 alone.
float MakePositive(float degrees) {
    // The flip point is about -0.0057 degrees: -90 becomes 270, while -0.003 stays as it is
    // instead of jumping to 359.997.
    constexpr float negativeFlip = -0.0001f * Mathf::Rad2Deg;
    constexpr float positiveFlip = 360.0f + negativeFlip;
    if (degrees < negativeFlip) return degrees + 360.0f;
    if (degrees > positiveFlip) return degrees - 360.0f;
    return degrees;
}

} // namespace

Vector3 Quaternion::eulerAngles() const {
    // Read the angles of R = Ry * Rx * Rz off the rotation matrix, in double for accuracy.
    double qx = x, qy = y, qz = z, qw = w;
    double n = qx * qx + qy * qy + qz * qz + qw * qw;
    // An all-zero quaternion skips the scaling; the matrix below is then the identity and all
    // three angles come out 0.
    if (n > 0.0) {
        double inv = 1.0 / std::sqrt(n);
        qx *= inv; qy *= inv; qz *= inv; qw *= inv;
    }
    double m00 = 1.0 - 2.0 * (qy * qy + qz * qz);
    double m02 = 2.0 * (qx * qz + qw * qy);
    double m10 = 2.0 * (qx * qy + qw * qz);
    double m11 = 1.0 - 2.0 * (qx * qx + qz * qz);
    double m12 = 2.0 * (qy * qz - qw * qx);
    double m20 = 2.0 * (qx * qz - qw * qy);
    double m22 = 1.0 - 2.0 * (qx * qx + qy * qy);

    // For R = Ry * Rx * Rz, m12 is -sin(X), and m02 and m22 are cos(X) times the sine and cosine
    // of Y. This root is therefore |cos(X)|, which keeps X within -90 to 90 degrees before
    // wrapping.
    double cosX = std::sqrt(m02 * m02 + m22 * m22);
    double ex, ey, ez;
    if (cosX > 1e-3) {
        ex = std::atan2(-m12, cosX);
        ey = std::atan2(m02, m22);
        ez = std::atan2(m10, m11);
    } else {
        // Looking straight up or down: Y and Z turn about the same axis; put it all in Y.
        ex = m12 < 0.0 ? M_PI / 2.0 : -M_PI / 2.0;
        // With Z taken as 0 the matrix is Ry * Rx, where m20 is -sin(Y) and m00 is cos(Y). The
        // usual m02 and m22 are too close to zero here to give a stable angle.
        ey = std::atan2(-m20, m00);
        ez = 0.0;
    }
    constexpr double toDeg = 180.0 / M_PI;
    return {MakePositive(static_cast<float>(ex * toDeg)), MakePositive(static_cast<float>(ey * toDeg)),
            MakePositive(static_cast<float>(ez * toDeg))};
}

void Quaternion::ToAngleAxis(float& angle, Vector3& axis) const {
    Quaternion q = Normalize(*this);
    // Rounding can leave w just outside [-1, 1], where the arc cosine has no result. The sign of w
    // is kept, so a quaternion with negative w reads as an angle above 180 degrees.
    float cw = Mathf::Clamp(q.w, -1.0f, 1.0f);
    angle = 2.0f * Mathf::Acos(cw) * Mathf::Rad2Deg;
    // This is the sine of the half angle, equal to the length of (x, y, z) in a unit quaternion.
    // Near zero there is no axis to recover, so a fixed one is returned.
    float s = Mathf::Sqrt(1.0f - cw * cw);
    if (s < 1e-6f) {
        axis = Vector3::right;
    } else {
        axis = Vector3(q.x / s, q.y / s, q.z / s);
    }
}

Quaternion Quaternion::Euler(float ex, float ey, float ez) {
    float hx = ex * Mathf::Deg2Rad * 0.5f, hy = ey * Mathf::Deg2Rad * 0.5f, hz = ez * Mathf::Deg2Rad * 0.5f;
    Quaternion qx(Mathf::Sin(hx), 0.0f, 0.0f, Mathf::Cos(hx));
    Quaternion qy(0.0f, Mathf::Sin(hy), 0.0f, Mathf::Cos(hy));
    Quaternion qz(0.0f, 0.0f, Mathf::Sin(hz), Mathf::Cos(hz));
    // The product applies its right-hand factor first, so reordering these factors changes the
    // rotation and breaks the round trip with eulerAngles.
    return qy * qx * qz;
}

Quaternion Quaternion::AngleAxis(float angle, const Vector3& axis) {
    float mag = axis.magnitude();
    if (mag < Vector3::kEpsilon) return identity;
    float half = angle * Mathf::Deg2Rad * 0.5f;
    // Dividing by the length lets callers pass an axis of another length: 180 degrees about (0, 2,
    // 0) gives s = 0.5 and the result (0, 1, 0, 0).
    float s = Mathf::Sin(half) / mag;
    return {axis.x * s, axis.y * s, axis.z * s, Mathf::Cos(half)};
}

Quaternion Quaternion::FromBasis(const Vector3& r, const Vector3& u, const Vector3& f) {
    // Matrix columns r, u, f; m[row][col].
    float m00 = r.x, m01 = u.x, m02 = f.x;
    float m10 = r.y, m11 = u.y, m12 = f.y;
    float m20 = r.z, m21 = u.z, m22 = f.z;
    float trace = m00 + m11 + m22;
    Quaternion q;
    // Each branch solves for a component that is large enough to divide by; s is four times that
    // component and stays at 2 or more for an orthonormal basis. A half turn about Y has the
    // diagonal (-1, 1, -1), so the trace is -1, the m11 branch runs with s = 4, and y becomes 1.
    if (trace > 0.0f) {
        float s = Mathf::Sqrt(trace + 1.0f) * 2.0f;
        q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
    } else if (m00 > m11 && m00 > m22) {
        float s = Mathf::Sqrt(1.0f + m00 - m11 - m22) * 2.0f;
        q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    } else if (m11 > m22) {
        float s = Mathf::Sqrt(1.0f + m11 - m00 - m22) * 2.0f;
        q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
    } else {
        float s = Mathf::Sqrt(1.0f + m22 - m00 - m11) * 2.0f;
        q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
    }
    return Normalize(q);
}

Quaternion Quaternion::LookRotation(const Vector3& forward, const Vector3& upwards) {
    Vector3 f = Vector3::Normalize(forward);
    if (f == Vector3::zero) {
        Debug::Log("Look rotation viewing vector is zero");
        return identity;
    }
    Vector3 r = Vector3::Normalize(Vector3::Cross(upwards, f));
    if (r == Vector3::zero) {
        // Up is parallel to forward: the shortest turn from +Z to forward.
        return FromToRotation(Vector3::forward, f);
    }
    // f and r are already unit length and perpendicular, so this product needs no normalising.
    Vector3 u = Vector3::Cross(f, r);
    return FromBasis(r, u, f);
}

Quaternion Quaternion::FromToRotation(const Vector3& fromDirection, const Vector3& toDirection) {
    Vector3 from = Vector3::Normalize(fromDirection), to = Vector3::Normalize(toDirection);
    if (from == Vector3::zero || to == Vector3::zero) return identity;
    float d = Vector3::Dot(from, to);
    if (d >= 1.0f - 1e-6f) return identity;
    // Opposite directions leave the cross product without an axis, so one perpendicular to from is
    // chosen; w = 0 makes it a half turn. Crossing with X fails when from lies along X, hence the
    // second try with Y.
    if (d <= -1.0f + 1e-6f) {
        Vector3 axis = Vector3::Cross(Vector3::right, from);
        if (axis.sqrMagnitude() < 1e-6f) axis = Vector3::Cross(Vector3::up, from);
        axis = Vector3::Normalize(axis);
        return {axis.x, axis.y, axis.z, 0.0f};
    }
    Vector3 c = Vector3::Cross(from, to);
    // The cross product has length sin(angle) and w is 1 + cos(angle), which after normalising are
    // the sine and cosine of the half angle. From +X to +Y this is (0, 0, 1, 1), a 90 degree turn
    // about Z.
    return Normalize(Quaternion(c.x, c.y, c.z, 1.0f + d));
}

Quaternion Quaternion::Inverse(const Quaternion& q) {
    float n = Dot(q, q);
    if (n <= 0.0f) return q;
    // Dividing by the squared length makes this correct for non-unit input too: (0, 0, 0, 2) gives
    // w = 0.5. A zero quaternion was returned unchanged above.
    return {-q.x / n, -q.y / n, -q.z / n, q.w / n};
}

Quaternion Quaternion::Normalize(const Quaternion& q) {
    float mag = Mathf::Sqrt(Dot(q, q));
    if (mag < Mathf::Epsilon) return identity;
    return {q.x / mag, q.y / mag, q.z / mag, q.w / mag};
}

float Quaternion::Angle(const Quaternion& a, const Quaternion& b) {
    // Abs makes q and -q, which rotate alike, measure as 0 apart. Differences below roughly 0.16
    // degrees also read as 0.
    float dot = Mathf::Min(Mathf::Abs(Dot(a, b)), 1.0f);
    return dot > 1.0f - kEpsilon ? 0.0f : Mathf::Acos(dot) * 2.0f * Mathf::Rad2Deg;
}

Quaternion Quaternion::SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t) {
    float dot = Dot(a, b);
    Quaternion end = b;
    // Negating all four components keeps the rotation but takes the shorter arc.
    if (dot < 0.0f) {
        dot = -dot;
        end = {-b.x, -b.y, -b.z, -b.w};
    }
    float wa, wb;
    // At small angles sinTheta approaches zero and the division loses accuracy, so plain linear
    // weights are used.
    if (dot > 0.9995f) {
        wa = 1.0f - t;
        wb = t;
    } else {
        float theta = Mathf::Acos(dot);
        float sinTheta = Mathf::Sin(theta);
        wa = Mathf::Sin((1.0f - t) * theta) / sinTheta;
        wb = Mathf::Sin(t * theta) / sinTheta;
    }
    return Normalize(Quaternion(wa * a.x + wb * end.x, wa * a.y + wb * end.y, wa * a.z + wb * end.z,
                                wa * a.w + wb * end.w));
}

Quaternion Quaternion::LerpUnclamped(const Quaternion& a, const Quaternion& b, float t) {
    float sign = Dot(a, b) >= 0.0f ? 1.0f : -1.0f;
    float s = 1.0f - t, u = t * sign;
    return Normalize(Quaternion(a.x * s + b.x * u, a.y * s + b.y * u, a.z * s + b.z * u, a.w * s + b.w * u));
}

Quaternion Quaternion::RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegreesDelta) {
    float angle = Angle(from, to);
    // Returning early avoids dividing by zero and lands exactly on the goal. Otherwise, rotations
    // 90 degrees apart with a 30 degree limit give t = 1/3.
    if (angle == 0.0f) return to;
    return SlerpUnclamped(from, to, Mathf::Min(1.0f, maxDegreesDelta / angle));
}

std::ostream& operator<<(std::ostream& os, const Quaternion& value) { return os << value.ToString(); }

} // namespace Zemble
