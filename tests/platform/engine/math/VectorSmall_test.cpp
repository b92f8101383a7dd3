/*
 * Covers the 2D and 4D float vectors and the integer vectors, with their conversions to one
 * another. The float types share the approximate == and exact Equals of the 3D vector, whereas
 * integer results are compared exactly.
 */
#include <gtest/gtest.h>

#include "platform/engine/base/Errors.h"
#include "platform/engine/math/Vector2.h"
#include "platform/engine/math/Vector2Int.h"
#include "platform/engine/math/Vector3Int.h"
#include "platform/engine/math/Vector4.h"

using namespace Zemble;

TEST(Vector2, EngineRules) {
    EXPECT_TRUE(Vector2(1, 2) == Vector2(1.000005f, 2));
    // A difference of 2e-5 squares to 4e-10, above the 1e-10 limit; 5e-6 squares to 2.5e-11, below
    // it.
    EXPECT_FALSE(Vector2(1, 2) == Vector2(1.00002f, 2));
    EXPECT_TRUE(Vector2(5e-6f, 0).normalized().Equals(Vector2::zero));
    // Counterclockwise turns are positive in the x-y plane.
    EXPECT_FLOAT_EQ(Vector2::SignedAngle(Vector2::right, Vector2::up), 90.0f);
    EXPECT_FLOAT_EQ(Vector2::SignedAngle(Vector2::up, Vector2::right), -90.0f);
    // Maps (x, y) to (-y, x), a quarter turn counterclockwise that keeps the length.
    EXPECT_TRUE(Vector2::Perpendicular(Vector2(2, 1)).Equals(Vector2(-1, 2)));
    EXPECT_TRUE((Vector2(1, 2) * Vector2(3, 4)).Equals(Vector2(3, 8)));
    Vector3 v3 = Vector2(1, 2);
    EXPECT_TRUE(v3.Equals(Vector3(1, 2, 0)));
    // Going from three components to two drops z, and going up fills the added component with 0.
    EXPECT_TRUE(Vector2(Vector3(1, 2, 3)).Equals(Vector2(1, 2)));
    EXPECT_EQ(Vector2(0.5f, -1).ToString(), "(0.50, -1.00)");
    EXPECT_THROW(Vector2()[2], IndexOutOfRangeException);
}

TEST(Vector4, EngineRules) {
    EXPECT_TRUE(Vector4(1, 2, 3, 4) == Vector4(1, 2, 3, 4.000005f));
    EXPECT_FALSE(Vector4(1, 2, 3, 4) == Vector4(1, 2, 3, 4.00002f));
    EXPECT_FLOAT_EQ(Vector4::Dot(Vector4(1, 2, 3, 4), Vector4(1, 1, 1, 1)), 10.0f);
    EXPECT_TRUE(Vector4(Vector3(1, 2, 3)).Equals(Vector4(1, 2, 3, 0)));
    EXPECT_TRUE(Vector4(9e-6f, 0, 0, 0).normalized().Equals(Vector4::zero));
    EXPECT_THROW(Vector4()[4], IndexOutOfRangeException);
}

TEST(VectorInt, ExactIntegerArithmetic) {
    Vector2Int a(7, -7);
    EXPECT_EQ(a / 2, Vector2Int(3, -3));  // truncates toward zero
    EXPECT_THROW(a / 0, DivideByZeroException);
    EXPECT_EQ(a.sqrMagnitude(), 98);
    // Halves round to the even neighbour, so 2.5 goes down to 2 while 3.5 goes up to 4.
    EXPECT_EQ(Vector2Int::RoundToInt(Vector2(2.5f, 3.5f)), Vector2Int(2, 4));
    EXPECT_EQ(Vector2Int::FloorToInt(Vector2(-0.5f, 1.9f)), Vector2Int(-1, 1));
    Vector2Int c(10, -10);
    // Each component is limited on its own: 10 falls to 5 and -10 rises to 0.
    c.Clamp(Vector2Int(0, 0), Vector2Int(5, 5));
    EXPECT_EQ(c, Vector2Int(5, 0));
    EXPECT_EQ(a.ToString(), "(7, -7)");

    Vector3Int b(1, 2, 3);
    EXPECT_EQ(b * 2 - Vector3Int::one, Vector3Int(1, 3, 5));
    EXPECT_FLOAT_EQ(Vector3Int::Distance(Vector3Int(0, 0, 0), Vector3Int(2, 3, 6)), 7.0f);
    // Ceiling moves toward positive infinity, so -0.1 becomes 0, not -1.
    EXPECT_EQ(Vector3Int::CeilToInt(Vector3(0.1f, -0.1f, 2)), Vector3Int(1, 0, 2));
    Vector3 asFloat = b;
    EXPECT_TRUE(asFloat.Equals(Vector3(1, 2, 3)));
    EXPECT_EQ(static_cast<Vector2Int>(b), Vector2Int(1, 2));
    EXPECT_THROW(b[3], IndexOutOfRangeException);
}
