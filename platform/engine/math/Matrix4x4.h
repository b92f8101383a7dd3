#pragma once
// 4x4 float matrix stored column by column, as the engine does (m00, m10, m20, m30, m01, ...).
// Points and vectors are columns: M * v. Projections follow the OpenGL clip convention (depth -1..1).
#include <iosfwd>
#include <string>

#include "platform/engine/math/Quaternion.h"
#include "platform/engine/math/Vector3.h"
#include "platform/engine/math/Vector4.h"

namespace Zemble {

struct Matrix4x4 {
    // Column 0, column 1, column 2, column 3: mRC is row R, column C.
    float m00 = 0, m10 = 0, m20 = 0, m30 = 0;
    float m01 = 0, m11 = 0, m21 = 0, m31 = 0;
    float m02 = 0, m12 = 0, m22 = 0, m32 = 0;
    float m03 = 0, m13 = 0, m23 = 0, m33 = 0;

    constexpr Matrix4x4() = default;
    constexpr Matrix4x4(const Vector4& column0, const Vector4& column1, const Vector4& column2, const Vector4& column3)
        : m00(column0.x), m10(column0.y), m20(column0.z), m30(column0.w),
          m01(column1.x), m11(column1.y), m21(column1.z), m31(column1.w),
          m02(column2.x), m12(column2.y), m22(column2.z), m32(column2.w),
          m03(column3.x), m13(column3.y), m23(column3.z), m33(column3.w) {}

    static const Matrix4x4 zero, identity;

    // Element by column-major index 0..15, or by row and column 0..3; others raise
    // IndexOutOfRangeException.
    float operator[](int index) const;
    float& operator[](int index);
    float operator()(int row, int column) const;
    float& operator()(int row, int column);
    const float* data() const { return &m00; }

    Vector4 GetColumn(int index) const;
    Vector4 GetRow(int index) const;
    void SetColumn(int index, const Vector4& column);
    void SetRow(int index, const Vector4& row);
    // Translation part (column 3).
    Vector3 GetPosition() const { return {m03, m13, m23}; }

    Vector3 MultiplyPoint(const Vector3& point) const;      // with the perspective divide
    Vector3 MultiplyPoint3x4(const Vector3& point) const;   // affine: rotation, scale and translation
    Vector3 MultiplyVector(const Vector3& vector) const;    // rotation and scale only

    // Zero matrix when not invertible.
    Matrix4x4 inverse() const { return Inverse(*this); }
    Matrix4x4 transpose() const { return Transpose(*this); }
    float determinant() const { return Determinant(*this); }
    bool isIdentity() const;
    // Rotation of a TRS matrix (scale divided out of the columns).
    Quaternion rotation() const;
    // Lengths of the first three columns, signed by the determinant on x.
    Vector3 lossyScale() const;
    // True when the upper 3x3 is a rotation times a scale and the last row is (0, 0, 0, 1).
    bool ValidTRS() const;
    void SetTRS(const Vector3& pos, const Quaternion& q, const Vector3& s) { *this = TRS(pos, q, s); }

    bool Equals(const Matrix4x4& o) const;
    // Four tab-separated rows, five decimals each, as the engine prints matrices.
    std::string ToString(int decimals = 5) const;

    static Matrix4x4 Inverse(const Matrix4x4& m);
    static Matrix4x4 Transpose(const Matrix4x4& m);
    static float Determinant(const Matrix4x4& m);
    static Matrix4x4 TRS(const Vector3& pos, const Quaternion& q, const Vector3& s);
    static Matrix4x4 Translate(const Vector3& v);
    static Matrix4x4 Rotate(const Quaternion& q);
    static Matrix4x4 Scale(const Vector3& v);
    // fov is the vertical field of view in degrees.
    static Matrix4x4 Perspective(float fov, float aspect, float zNear, float zFar);
    static Matrix4x4 Ortho(float left, float right, float bottom, float top, float zNear, float zFar);
    static Matrix4x4 Frustum(float left, float right, float bottom, float top, float zNear, float zFar);
    // Object-to-world matrix of an object at from whose +Z looks at to.
    static Matrix4x4 LookAt(const Vector3& from, const Vector3& to, const Vector3& up);
};

static_assert(sizeof(Matrix4x4) == 16 * sizeof(float), "elements are read as one array of 16 floats");

inline constexpr Matrix4x4 Matrix4x4::zero{};
inline constexpr Matrix4x4 Matrix4x4::identity{Vector4(1, 0, 0, 0), Vector4(0, 1, 0, 0), Vector4(0, 0, 1, 0),
                                               Vector4(0, 0, 0, 1)};

Matrix4x4 operator*(const Matrix4x4& lhs, const Matrix4x4& rhs);
Vector4 operator*(const Matrix4x4& lhs, const Vector4& v);
// Approximate, column by column as Vector4 ==; Equals is the exact test.
bool operator==(const Matrix4x4& lhs, const Matrix4x4& rhs);
inline bool operator!=(const Matrix4x4& lhs, const Matrix4x4& rhs) { return !(lhs == rhs); }

// Writes ToString(), so test failures print readable values.
std::ostream& operator<<(std::ostream& os, const Matrix4x4& value);

} // namespace Zemble
