/*
 * Implements the matrix as sixteen consecutive floats addressed from m00, where row r, column c
 * sits at r + 4c. Element access, inversion and multiplication all depend on that layout. TRS
 * builds on Rotate, and lossyScale and rotation take such a matrix apart again, with rotation
 * relying on the sign lossyScale puts on x. Inverse and Determinant work in double and narrow to
 * float only at the end.
 */
#include "platform/engine/math/Matrix4x4.h"

#include <cmath>
#include <cstdio>
#include <ostream>

#include "platform/engine/base/Errors.h"

namespace Zemble {

// The index runs down the columns, so 6 is row 2 of column 1, m21. The range check comes first
// because the pointer arithmetic has none of its own.
float Matrix4x4::operator[](int index) const {
    if (index < 0 || index >= 16) throw IndexOutOfRangeException("Invalid matrix index!");
    return (&m00)[index];
}

float& Matrix4x4::operator[](int index) {
    if (index < 0 || index >= 16) throw IndexOutOfRangeException("Invalid matrix index!");
    return (&m00)[index];
}

// Both indices are checked separately, since a row of 5 in column 0 would otherwise land silently
// on m11. Row 1, column 3 gives 1 + 12 = 13, which is m13.
float Matrix4x4::operator()(int row, int column) const {
    if (row < 0 || row >= 4 || column < 0 || column >= 4) throw IndexOutOfRangeException("Invalid matrix index!");
    return (&m00)[row + column * 4];
}

float& Matrix4x4::operator()(int row, int column) {
    if (row < 0 || row >= 4 || column < 0 || column >= 4) throw IndexOutOfRangeException("Invalid matrix index!");
    return (&m00)[row + column * 4];
}

Vector4 Matrix4x4::GetColumn(int index) const {
    if (index < 0 || index >= 4) throw IndexOutOfRangeException("Invalid column index!");
    const float* c = &m00 + index * 4;
    return {c[0], c[1], c[2], c[3]};
}

// Neighbours in a row are four floats apart, whereas GetColumn reads four adjacent ones.
Vector4 Matrix4x4::GetRow(int index) const {
    if (index < 0 || index >= 4) throw IndexOutOfRangeException("Invalid row index!");
    const float* m = &m00;
    return {m[index], m[index + 4], m[index + 8], m[index + 12]};
}

void Matrix4x4::SetColumn(int index, const Vector4& column) {
    if (index < 0 || index >= 4) throw IndexOutOfRangeException("Invalid column index!");
    float* c = &m00 + index * 4;
    c[0] = column.x; c[1] = column.y; c[2] = column.z; c[3] = column.w;
}

void Matrix4x4::SetRow(int index, const Vector4& row) {
    if (index < 0 || index >= 4) throw IndexOutOfRangeException("Invalid row index!");
    float* m = &m00;
    m[index] = row.x; m[index + 4] = row.y; m[index + 8] = row.z; m[index + 12] = row.w;
}

Vector3 Matrix4x4::MultiplyPoint(const Vector3& p) const {
    Vector3 r{m00 * p.x + m01 * p.y + m02 * p.z + m03, m10 * p.x + m11 * p.y + m12 * p.z + m13,
              m20 * p.x + m21 * p.y + m22 * p.z + m23};
    // For a matrix whose last row is (0, 0, 0, 1) this is 1 and the result equals
    // MultiplyPoint3x4, which skips the divide. Projection matrices need it.
    float w = m30 * p.x + m31 * p.y + m32 * p.z + m33;
    w = 1.0f / w;
    return {r.x * w, r.y * w, r.z * w};
}

Vector3 Matrix4x4::MultiplyPoint3x4(const Vector3& p) const {
    return {m00 * p.x + m01 * p.y + m02 * p.z + m03, m10 * p.x + m11 * p.y + m12 * p.z + m13,
            m20 * p.x + m21 * p.y + m22 * p.z + m23};
}

// Leaves out column 3, so directions and offsets are not moved by the translation.
Vector3 Matrix4x4::MultiplyVector(const Vector3& v) const {
    return {m00 * v.x + m01 * v.y + m02 * v.z, m10 * v.x + m11 * v.y + m12 * v.z, m20 * v.x + m21 * v.y + m22 * v.z};
}

// Exact on each element, so a matrix with slight rounding error is not the identity here even if
// operator== accepts it.
bool Matrix4x4::isIdentity() const { return Equals(identity); }

Vector3 Matrix4x4::lossyScale() const {
    float sx = Vector3(m00, m10, m20).magnitude();
    float sy = Vector3(m01, m11, m21).magnitude();
    float sz = Vector3(m02, m12, m22).magnitude();
    // A negative determinant means the axes are mirrored. Column lengths cannot tell which axis
    // was flipped, so x carries the sign: Scale(1, -2, 3) reads back as (-1, 2, 3).
    float det3 = m00 * (m11 * m22 - m21 * m12) - m01 * (m10 * m22 - m20 * m12) + m02 * (m10 * m21 - m20 * m11);
    if (det3 < 0.0f) sx = -sx;
    return {sx, sy, sz};
}

// Dividing by the signed scale also undoes a mirroring, so the basis handed to FromBasis is a
// proper rotation when the columns are perpendicular. A zero scale on any axis leaves no direction
// to recover and gives the identity.
Quaternion Matrix4x4::rotation() const {
    Vector3 s = lossyScale();
    if (s.x == 0.0f || s.y == 0.0f || s.z == 0.0f) return Quaternion::identity;
    return Quaternion::FromBasis(Vector3(m00, m10, m20) / s.x, Vector3(m01, m11, m21) / s.y,
                                 Vector3(m02, m12, m22) / s.z);
}

// Tests that the first three columns are non-zero and mutually perpendicular. Mirrored matrices
// pass, since the sign of the determinant is not looked at.
bool Matrix4x4::ValidTRS() const {
    if (m30 != 0.0f || m31 != 0.0f || m32 != 0.0f || m33 != 1.0f) return false;
    Vector3 c0(m00, m10, m20), c1(m01, m11, m21), c2(m02, m12, m22);
    float l0 = c0.magnitude(), l1 = c1.magnitude(), l2 = c2.magnitude();
    if (l0 == 0.0f || l1 == 0.0f || l2 == 0.0f) return false;
    constexpr float tolerance = 1e-4f;
    // Dividing by the lengths turns each dot product into the cosine of the angle between two
    // columns, so the tolerance means the same at any scale.
    return Mathf::Abs(Vector3::Dot(c0, c1) / (l0 * l1)) < tolerance &&
           Mathf::Abs(Vector3::Dot(c0, c2) / (l0 * l2)) < tolerance &&
           Mathf::Abs(Vector3::Dot(c1, c2) / (l1 * l2)) < tolerance;
}

// Plain float comparison: 0 and -0 match, and a matrix holding NaN is not equal even to itself.
bool Matrix4x4::Equals(const Matrix4x4& o) const {
    for (int i = 0; i < 16; ++i)
        if ((&m00)[i] != (&o.m00)[i]) return false;
    return true;
}

std::string Matrix4x4::ToString(int decimals) const {
    std::string out;
    // At five decimals the widest finite float takes 46 characters, so a row needs at most 188
    // plus the terminator.
    char buf[200];
    for (int r = 0; r < 4; ++r) {
        Vector4 row = GetRow(r);
        std::snprintf(buf, sizeof buf, "%.*f\t%.*f\t%.*f\t%.*f\n", decimals, static_cast<double>(row.x), decimals,
                      static_cast<double>(row.y), decimals, static_cast<double>(row.z), decimals,
                      static_cast<double>(row.w));
        out += buf;
    }
    return out;
}

// Builds the adjugate and divides it by the determinant. For Scale(2, 4, 5), inv[0] is 4 * 5 * 1 =
// 20 and the determinant is 2 * 20 = 40, so m00 becomes 0.5.
Matrix4x4 Matrix4x4::Inverse(const Matrix4x4& src) {
    // Cofactor expansion in double; singular matrices give the zero matrix.
    double m[16], inv[16];
    for (int i = 0; i < 16; ++i) m[i] = (&src.m00)[i];

    // Each entry is already the cofactor of the transposed position, so no transpose follows. For
    // example inv[4], row 0 of column 1, leaves out row 1 and column 0 of the source.
    inv[0] = m[5] * m[10] * m[15] - m[5] * m[11] * m[14] - m[9] * m[6] * m[15] + m[9] * m[7] * m[14] +
             m[13] * m[6] * m[11] - m[13] * m[7] * m[10];
    inv[4] = -m[4] * m[10] * m[15] + m[4] * m[11] * m[14] + m[8] * m[6] * m[15] - m[8] * m[7] * m[14] -
             m[12] * m[6] * m[11] + m[12] * m[7] * m[10];
    inv[8] = m[4] * m[9] * m[15] - m[4] * m[11] * m[13] - m[8] * m[5] * m[15] + m[8] * m[7] * m[13] +
             m[12] * m[5] * m[11] - m[12] * m[7] * m[9];
    inv[12] = -m[4] * m[9] * m[14] + m[4] * m[10] * m[13] + m[8] * m[5] * m[14] - m[8] * m[6] * m[13] -
              m[12] * m[5] * m[10] + m[12] * m[6] * m[9];
    inv[1] = -m[1] * m[10] * m[15] + m[1] * m[11] * m[14] + m[9] * m[2] * m[15] - m[9] * m[3] * m[14] -
             m[13] * m[2] * m[11] + m[13] * m[3] * m[10];
    inv[5] = m[0] * m[10] * m[15] - m[0] * m[11] * m[14] - m[8] * m[2] * m[15] + m[8] * m[3] * m[14] +
             m[12] * m[2] * m[11] - m[12] * m[3] * m[10];
    inv[9] = -m[0] * m[9] * m[15] + m[0] * m[11] * m[13] + m[8] * m[1] * m[15] - m[8] * m[3] * m[13] -
             m[12] * m[1] * m[11] + m[12] * m[3] * m[9];
    inv[13] = m[0] * m[9] * m[14] - m[0] * m[10] * m[13] - m[8] * m[1] * m[14] + m[8] * m[2] * m[13] +
              m[12] * m[1] * m[10] - m[12] * m[2] * m[9];
    inv[2] = m[1] * m[6] * m[15] - m[1] * m[7] * m[14] - m[5] * m[2] * m[15] + m[5] * m[3] * m[14] +
             m[13] * m[2] * m[7] - m[13] * m[3] * m[6];
    inv[6] = -m[0] * m[6] * m[15] + m[0] * m[7] * m[14] + m[4] * m[2] * m[15] - m[4] * m[3] * m[14] -
             m[12] * m[2] * m[7] + m[12] * m[3] * m[6];
    inv[10] = m[0] * m[5] * m[15] - m[0] * m[7] * m[13] - m[4] * m[1] * m[15] + m[4] * m[3] * m[13] +
              m[12] * m[1] * m[7] - m[12] * m[3] * m[5];
    inv[14] = -m[0] * m[5] * m[14] + m[0] * m[6] * m[13] + m[4] * m[1] * m[14] - m[4] * m[2] * m[13] -
              m[12] * m[1] * m[6] + m[12] * m[2] * m[5];
    inv[3] = -m[1] * m[6] * m[11] + m[1] * m[7] * m[10] + m[5] * m[2] * m[11] - m[5] * m[3] * m[10] -
             m[9] * m[2] * m[7] + m[9] * m[3] * m[6];
    inv[7] = m[0] * m[6] * m[11] - m[0] * m[7] * m[10] - m[4] * m[2] * m[11] + m[4] * m[3] * m[10] +
             m[8] * m[2] * m[7] - m[8] * m[3] * m[6];
    inv[11] = -m[0] * m[5] * m[11] + m[0] * m[7] * m[9] + m[4] * m[1] * m[11] - m[4] * m[3] * m[9] -
              m[8] * m[1] * m[7] + m[8] * m[3] * m[5];
    inv[15] = m[0] * m[5] * m[10] - m[0] * m[6] * m[9] - m[4] * m[1] * m[10] + m[4] * m[2] * m[9] +
              m[8] * m[1] * m[6] - m[8] * m[2] * m[5];

    // Reuses row 0 of the adjugate against column 0 of the source instead of computing the
    // determinant afresh.
    double det = m[0] * inv[0] + m[1] * inv[4] + m[2] * inv[8] + m[3] * inv[12];
    // Only an exact zero or a non-finite determinant counts as singular; there is no tolerance, so
    // nearly singular matrices are still inverted, with large elements.
    if (det == 0.0 || !std::isfinite(det)) return zero;
    double invDet = 1.0 / det;
    Matrix4x4 result;
    for (int i = 0; i < 16; ++i) (&result.m00)[i] = static_cast<float>(inv[i] * invDet);
    return result;
}

// The constructor takes columns, so passing the rows swaps the two.
Matrix4x4 Matrix4x4::Transpose(const Matrix4x4& m) {
    return Matrix4x4(m.GetRow(0), m.GetRow(1), m.GetRow(2), m.GetRow(3));
}

float Matrix4x4::Determinant(const Matrix4x4& src) {
    double m[16];
    for (int i = 0; i < 16; ++i) m[i] = (&src.m00)[i];
    // Index i + 4j is row i, column j; expand along the first row.
    auto minor3 = [&](int c0, int c1, int c2) {
        auto e = [&](int r, int c) { return m[r + 4 * c]; };
        return e(1, c0) * (e(2, c1) * e(3, c2) - e(3, c1) * e(2, c2)) -
               e(1, c1) * (e(2, c0) * e(3, c2) - e(3, c0) * e(2, c2)) +
               e(1, c2) * (e(2, c0) * e(3, c1) - e(3, c0) * e(2, c1));
    };
    double det = m[0] * minor3(1, 2, 3) - m[4] * minor3(0, 2, 3) + m[8] * minor3(0, 1, 3) - m[12] * minor3(0, 1, 2);
    return static_cast<float>(det);
}

// Expects a unit quaternion; nothing here normalises it. Doubling x, y and z up front puts the
// factor 2 into every product. A quarter turn about z has z = w = 0.7071, so zz and wz are both 1,
// giving m00 = 0 and m10 = 1: the x axis turns onto y.
Matrix4x4 Matrix4x4::Rotate(const Quaternion& q) {
    float x = q.x * 2.0f, y = q.y * 2.0f, z = q.z * 2.0f;
    float xx = q.x * x, yy = q.y * y, zz = q.z * z;
    float xy = q.x * y, xz = q.x * z, yz = q.y * z;
    float wx = q.w * x, wy = q.w * y, wz = q.w * z;
    Matrix4x4 m;
    m.m00 = 1.0f - (yy + zz); m.m10 = xy + wz;          m.m20 = xz - wy;          m.m30 = 0.0f;
    m.m01 = xy - wz;          m.m11 = 1.0f - (xx + zz); m.m21 = yz + wx;          m.m31 = 0.0f;
    m.m02 = xz + wy;          m.m12 = yz - wx;          m.m22 = 1.0f - (xx + yy); m.m32 = 0.0f;
    m.m03 = 0.0f;             m.m13 = 0.0f;             m.m23 = 0.0f;             m.m33 = 1.0f;
    return m;
}

// Same result as Translate * Rotate * Scale without the two products: scaling the columns applies
// the scale before the rotation, and the position goes into column 3 untouched by either.
Matrix4x4 Matrix4x4::TRS(const Vector3& pos, const Quaternion& q, const Vector3& s) {
    Matrix4x4 m = Rotate(q);
    m.m00 *= s.x; m.m10 *= s.x; m.m20 *= s.x;
    m.m01 *= s.y; m.m11 *= s.y; m.m21 *= s.y;
    m.m02 *= s.z; m.m12 *= s.z; m.m22 *= s.z;
    m.m03 = pos.x; m.m13 = pos.y; m.m23 = pos.z;
    return m;
}

Matrix4x4 Matrix4x4::Translate(const Vector3& v) {
    Matrix4x4 m = identity;
    m.m03 = v.x; m.m13 = v.y; m.m23 = v.z;
    return m;
}

Matrix4x4 Matrix4x4::Scale(const Vector3& v) {
    Matrix4x4 m;
    m.m00 = v.x; m.m11 = v.y; m.m22 = v.z; m.m33 = 1.0f;
    return m;
}

// The view looks down -Z: m32 = -1 makes w equal to -z, so the perspective divide is by distance.
// With near 1 and far 3, m22 is -2 and m23 is -3, so z = -1 gives -1 / 1 = -1 and z = -3 gives 3 /
// 3 = 1.
Matrix4x4 Matrix4x4::Perspective(float fov, float aspect, float zNear, float zFar) {
    float cotangent = 1.0f / std::tan(fov * Mathf::Deg2Rad * 0.5f);
    float deltaZ = zNear - zFar;
    Matrix4x4 m;
    m.m00 = cotangent / aspect;
    m.m11 = cotangent;
    m.m22 = (zFar + zNear) / deltaZ;
    m.m23 = 2.0f * zNear * zFar / deltaZ;
    m.m32 = -1.0f;
    return m;
}

// Maps the box to -1..1 on each axis and leaves w at 1. With left 0 and right 4, m00 is 0.5 and
// m03 is -1, so 0 goes to -1 and 4 to 1. The minus in m22 is there because visible z is negative.
Matrix4x4 Matrix4x4::Ortho(float left, float right, float bottom, float top, float zNear, float zFar) {
    Matrix4x4 m = identity;
    float dx = right - left, dy = top - bottom, dz = zFar - zNear;
    m.m00 = 2.0f / dx;
    m.m11 = 2.0f / dy;
    m.m22 = -2.0f / dz;
    m.m03 = -(right + left) / dx;
    m.m13 = -(top + bottom) / dy;
    m.m23 = -(zFar + zNear) / dz;
    return m;
}

// The four sides are measured on the near plane. The off-centre terms sit in column 2, not column
// 3, so that they grow with z and survive the divide by -z; for a symmetric window they are zero.
Matrix4x4 Matrix4x4::Frustum(float left, float right, float bottom, float top, float zNear, float zFar) {
    float dx = right - left, dy = top - bottom, dz = zFar - zNear;
    Matrix4x4 m;
    m.m00 = 2.0f * zNear / dx;
    m.m02 = (right + left) / dx;
    m.m11 = 2.0f * zNear / dy;
    m.m12 = (top + bottom) / dy;
    m.m22 = -(zFar + zNear) / dz;
    m.m23 = -2.0f * zFar * zNear / dz;
    m.m32 = -1.0f;
    return m;
}

Matrix4x4 Matrix4x4::LookAt(const Vector3& from, const Vector3& to, const Vector3& up) {
    Vector3 z = Vector3::Normalize(to - from);
    // With from and to at the same place there is no direction, so the object faces forward.
    if (z == Vector3::zero) z = Vector3::forward;
    Vector3 x = Vector3::Normalize(Vector3::Cross(up, z));
    // An up parallel to the view direction gives no cross product. The substitute axis is right,
    // unless z already points mostly along x, where the cross product would be poorly conditioned
    // or zero.
    if (x == Vector3::zero) x = Vector3::Normalize(Vector3::Cross(Mathf::Abs(z.x) < 0.9f ? Vector3::right : Vector3::up, z));
    // No normalising needed: z and x are perpendicular unit vectors.
    Vector3 y = Vector3::Cross(z, x);
    return Matrix4x4(Vector4(x.x, x.y, x.z, 0.0f), Vector4(y.x, y.y, y.z, 0.0f), Vector4(z.x, z.y, z.z, 0.0f),
                     Vector4(from.x, from.y, from.z, 1.0f));
}

// Column c of the result is a applied to column c of b, so on a vector b acts first and a second.
// Writing into a separate r keeps the inputs intact while they are still being read.
Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b) {
    Matrix4x4 r;
    const float* A = &a.m00;
    const float* B = &b.m00;
    float* R = &r.m00;
    for (int c = 0; c < 4; ++c)
        for (int row = 0; row < 4; ++row)
            R[row + 4 * c] = A[row] * B[4 * c] + A[row + 4] * B[4 * c + 1] + A[row + 8] * B[4 * c + 2] +
                             A[row + 12] * B[4 * c + 3];
    return r;
}

// Uses all four components and does no divide: w = 1 picks up the translation, w = 0 ignores it.
Vector4 operator*(const Matrix4x4& m, const Vector4& v) {
    return {m.m00 * v.x + m.m01 * v.y + m.m02 * v.z + m.m03 * v.w, m.m10 * v.x + m.m11 * v.y + m.m12 * v.z + m.m13 * v.w,
            m.m20 * v.x + m.m21 * v.y + m.m22 * v.z + m.m23 * v.w, m.m30 * v.x + m.m31 * v.y + m.m32 * v.z + m.m33 * v.w};
}

// Equality is decided by Vector4's own comparison, column by column.
bool operator==(const Matrix4x4& a, const Matrix4x4& b) {
    for (int c = 0; c < 4; ++c)
        if (a.GetColumn(c) != b.GetColumn(c)) return false;
    return true;
}

std::ostream& operator<<(std::ostream& os, const Matrix4x4& value) { return os << value.ToString(); }

} // namespace Zemble
