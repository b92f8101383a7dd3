/*
 * Checks matrix storage, composition, inversion and projection against matrices written out by
 * hand. Expected values are laid out in rows as on paper and read through the (row, column)
 * operator, so only the first test depends on the order in memory. Vectors are columns multiplied
 * from the right, so in a product the rightmost matrix acts first.
 */
#include <gtest/gtest.h>

#include "support/MathTestUtil.h"
#include "platform/engine/math/Matrix4x4.h"

using namespace Zemble;

namespace {

// Compares element by element and names the row and column, so a failure points at the wrong
// entry.
void ExpectMatrixNear(const Matrix4x4& m, const float (&rows)[4][4], float tol = 1e-5f) {
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) EXPECT_NEAR(m(r, c), rows[r][c], tol) << "row " << r << " column " << c;
}

}  // namespace

TEST(Matrix4x4, StoresColumnByColumn) {
    // Element (row, column) lies at row + 4 * column, so the translation in column 3 fills indices
    // 12 to 14, and (2, 0) is index 2.
    Matrix4x4 m = Matrix4x4::Translate(Vector3(7, 8, 9));
    EXPECT_FLOAT_EQ(m[12], 7.0f);
    EXPECT_FLOAT_EQ(m[13], 8.0f);
    EXPECT_FLOAT_EQ(m[14], 9.0f);
    EXPECT_FLOAT_EQ(m.m03, 7.0f);
    EXPECT_FLOAT_EQ(m(1, 3), 8.0f);
    m(2, 0) = 5.0f;
    EXPECT_FLOAT_EQ(m[2], 5.0f);
    EXPECT_FLOAT_EQ(m.m20, 5.0f);
    EXPECT_TRUE(m.GetColumn(3).Equals(Vector4(7, 8, 9, 1)));
    EXPECT_TRUE(m.GetRow(0).Equals(Vector4(1, 0, 0, 7)));
    EXPECT_THROW(m[16], IndexOutOfRangeException);
    EXPECT_THROW(m(0, 4), IndexOutOfRangeException);
}

TEST(Matrix4x4, TrsAgainstHandWorkedValues) {
    // Each column is the image of an axis: turning 90 degrees about Y sends X to -Z and Z to X,
    // and scaling makes both 2 long.
    Matrix4x4 m = Matrix4x4::TRS(Vector3(1, 2, 3), Quaternion::Euler(0, 90, 0), Vector3(2, 2, 2));
    const float expected[4][4] = {{0, 0, 2, 1}, {0, 2, 0, 2}, {-2, 0, 0, 3}, {0, 0, 0, 1}};
    ExpectMatrixNear(m, expected);
    // The point turns and scales to (0, 0, -2), then moves by (1, 2, 3). MultiplyVector leaves out
    // the move.
    EXPECT_VEC3_NEAR(m.MultiplyPoint3x4(Vector3(1, 0, 0)), 1, 2, 1, 1e-5f);
    EXPECT_VEC3_NEAR(m.MultiplyPoint(Vector3(1, 0, 0)), 1, 2, 1, 1e-5f);
    EXPECT_VEC3_NEAR(m.MultiplyVector(Vector3(1, 0, 0)), 0, 0, -2, 1e-5f);
    // The determinant is the volume factor, 2 * 2 * 2.
    EXPECT_NEAR(m.determinant(), 8.0f, 1e-4f);

    // Decomposition gives the parts back.
    Matrix4x4 n = Matrix4x4::TRS(Vector3(-4, 5, 6), Quaternion::Euler(20, 130, -40), Vector3(1, 3, 0.5f));
    EXPECT_VEC3_NEAR(n.GetPosition(), -4, 5, 6, 1e-6f);
    EXPECT_VEC3_NEAR(n.lossyScale(), 1, 3, 0.5f, 1e-5f);
    EXPECT_TRUE(n.rotation() == Quaternion::Euler(20, 130, -40));
    EXPECT_TRUE(n.ValidTRS());
    EXPECT_TRUE(Matrix4x4::TRS(Vector3::zero, Quaternion::identity, Vector3::one).isIdentity());

    // TRS is translate * rotate * scale.
    Matrix4x4 product = Matrix4x4::Translate(Vector3(-4, 5, 6)) * Matrix4x4::Rotate(Quaternion::Euler(20, 130, -40)) *
                        Matrix4x4::Scale(Vector3(1, 3, 0.5f));
    EXPECT_TRUE(product == n);
}

TEST(Matrix4x4, InverseAgainstHandWorkedValues) {
    Matrix4x4 m = Matrix4x4::TRS(Vector3(1, 2, 3), Quaternion::Euler(0, 90, 0), Vector3(2, 2, 2));
    // The translation is undone in the turned and halved frame: in row 0, -(-0.5 * 3) = 1.5.
    const float expected[4][4] = {{0, 0, -0.5f, 1.5f}, {0, 0.5f, 0, -1}, {0.5f, 0, 0, -0.5f}, {0, 0, 0, 1}};
    ExpectMatrixNear(m.inverse(), expected);
    EXPECT_TRUE(m * m.inverse() == Matrix4x4::identity);

    // A general (projective) matrix.
    Matrix4x4 p = Matrix4x4::Perspective(60, 1.5f, 0.3f, 100) * Matrix4x4::TRS(Vector3(1, -2, 5),
                                                                                Quaternion::Euler(10, 20, 30), Vector3::one);
    // The bottom row here is not (0, 0, 0, 1), so an inverse that handles affine matrices alone
    // would fail.
    Matrix4x4 round = p.inverse() * p;
    for (int i = 0; i < 16; ++i) EXPECT_NEAR(round[i], Matrix4x4::identity[i], 1e-4f) << i;

    // A matrix that flattens an axis has no inverse; the zero matrix is returned, so a caller can
    // recognise it.
    EXPECT_TRUE(Matrix4x4::Scale(Vector3(1, 0, 1)).inverse().Equals(Matrix4x4::zero));
    EXPECT_FLOAT_EQ(Matrix4x4::Scale(Vector3(1, 0, 1)).determinant(), 0.0f);

    const float rows[4][4] = {{1, 2, 3, 4}, {5, 6, 7, 8}, {9, 10, 11, 12}, {13, 14, 15, 16}};
    Matrix4x4 t;
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) t(r, c) = rows[r][c];
    Matrix4x4 tt = t.transpose();
    EXPECT_FLOAT_EQ(tt(0, 3), 13.0f);
    EXPECT_FLOAT_EQ(tt(3, 0), 4.0f);
}

TEST(Matrix4x4, PerspectiveMapsNearAndFarToMinusOneAndOne) {
    // With 90 degrees the height factor is 1 / tan(45) = 1, and aspect 2 halves it for x. The
    // depth row is -(3 + 1) / (3 - 1) = -2 and -2 * 3 * 1 / (3 - 1) = -3. At z = -3 that gives
    // depth 3 over w 3, which is 1.
    Matrix4x4 p = Matrix4x4::Perspective(90, 2, 1, 3);
    const float expected[4][4] = {{0.5f, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, -2, -3}, {0, 0, -1, 0}};
    ExpectMatrixNear(p, expected);
    EXPECT_VEC3_NEAR(p.MultiplyPoint(Vector3(0, 0, -1)), 0, 0, -1, 1e-6f);
    EXPECT_VEC3_NEAR(p.MultiplyPoint(Vector3(0, 0, -3)), 0, 0, 1, 1e-6f);
    EXPECT_VEC3_NEAR(p.MultiplyPoint(Vector3(2, 1, -1)), 1, 1, -1, 1e-6f);  // the near plane's corner
    // w is -z, the distance in front of the camera, and is what MultiplyPoint divides by.
    Vector4 clip = p * Vector4(0, 0, -2, 1);
    EXPECT_FLOAT_EQ(clip.w, 2.0f);
}

TEST(Matrix4x4, OrthoAndFrustum) {
    // Depth scales by -2 / 10 and shifts by -(10.5 + 0.5) / 10, so z = -0.5 gives 0.1 - 1.1 = -1.
    // Since w stays 1, size does not change with distance.
    Matrix4x4 o = Matrix4x4::Ortho(-2, 2, -1, 1, 0.5f, 10.5f);
    const float expected[4][4] = {{0.5f, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, -0.2f, -1.1f}, {0, 0, 0, 1}};
    ExpectMatrixNear(o, expected);
    EXPECT_VEC3_NEAR(o.MultiplyPoint(Vector3(2, -1, -0.5f)), 1, -1, -1, 1e-6f);
    EXPECT_VEC3_NEAR(o.MultiplyPoint(Vector3(-2, 1, -10.5f)), -1, 1, 1, 1e-6f);

    // Edges at 1 on a near plane at distance 1 make 45 degrees to each side, the same view as a 90
    // degree field.
    Matrix4x4 f = Matrix4x4::Frustum(-1, 1, -1, 1, 1, 3);
    Matrix4x4 p = Matrix4x4::Perspective(90, 1, 1, 3);
    for (int i = 0; i < 16; ++i) EXPECT_NEAR(f[i], p[i], 1e-6f) << i;
}

TEST(Matrix4x4, LookAtPlacesAnObject) {
    // The result takes local points to world space, with local +Z towards the target; it is not a
    // view matrix, which would do the reverse.
    Matrix4x4 m = Matrix4x4::LookAt(Vector3(1, 2, 3), Vector3(5, 2, 3), Vector3::up);
    EXPECT_TRUE(m.rotation() == Quaternion::Euler(0, 90, 0));
    EXPECT_VEC3_NEAR(m.MultiplyPoint3x4(Vector3(0, 0, 1)), 2, 2, 3, 1e-6f);
    EXPECT_VEC3_NEAR(m.MultiplyPoint3x4(Vector3::zero), 1, 2, 3, 1e-6f);
}
