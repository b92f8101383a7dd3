/*
 * Checks the float 3D vector against worked numbers: comparison, normalizing, products, angles,
 * interpolation, damping and text. Two kinds of equality matter throughout. The == operator
 * accepts tiny differences while Equals is exact, so Equals is used where a result must come out
 * exactly and a tolerance where rounding is expected.
 */
#include <gtest/gtest.h>

#include "support/MathTestUtil.h"
#include "platform/engine/base/Errors.h"
#include "platform/engine/math/Vector3.h"

using namespace Zemble;

TEST(Vector3, EqualityIsApproximateAtTheEnginesThreshold) {
    Vector3 a(1, 2, 3);
    EXPECT_TRUE(a == Vector3(1.000009f, 2, 3));   // difference 9e-6: squared 8.1e-11 < 1e-10
    EXPECT_FALSE(a == Vector3(1.000011f, 2, 3));  // 1.1e-5: squared 1.21e-10
    EXPECT_TRUE(a != Vector3(1.000011f, 2, 3));
    // Equals has no tolerance, so the same 9e-6 difference that == accepts makes it false.
    EXPECT_FALSE(a.Equals(Vector3(1.000009f, 2, 3)));
    EXPECT_TRUE(a.Equals(Vector3(1, 2, 3)));
}

TEST(Vector3, NormalizeGivesZeroBelowTheSmallLength) {
    // Lengths too small to give a reliable direction become zero instead of being divided. The
    // limit lies between 9e-6 and 2e-5.
    EXPECT_TRUE(Vector3(9e-6f, 0, 0).normalized().Equals(Vector3::zero));
    EXPECT_TRUE(Vector3(2e-5f, 0, 0).normalized().Equals(Vector3(1, 0, 0)));
    Vector3 v(3, 0, 4);
    v.Normalize();
    EXPECT_VEC3_NEAR(v, 0.6f, 0.0f, 0.8f, 1e-6f);
    EXPECT_FLOAT_EQ(Vector3(3, 0, 4).magnitude(), 5.0f);
    EXPECT_FLOAT_EQ(Vector3::Distance(Vector3(1, 1, 1), Vector3(1, 4, 5)), 5.0f);
}

TEST(Vector3, CrossFollowsTheLeftHandedAxes) {
    // Right x up is (1,0,0) x (0,1,0) = (0,0,1), which is forward. Swapping the operands would
    // flip the sign.
    EXPECT_TRUE(Vector3::Cross(Vector3::right, Vector3::up).Equals(Vector3::forward));
    EXPECT_TRUE(Vector3::Cross(Vector3::up, Vector3::forward).Equals(Vector3::right));
    EXPECT_FLOAT_EQ(Vector3::Dot(Vector3(1, 2, 3), Vector3(4, -5, 6)), 12.0f);
}

TEST(Vector3, AnglesInDegrees) {
    EXPECT_FLOAT_EQ(Vector3::Angle(Vector3::right, Vector3::up), 90.0f);
    EXPECT_NEAR(Vector3::Angle(Vector3(1, 1, 0), Vector3::right), 45.0f, 1e-4f);
    // A zero vector has no direction; the angle is defined as 0 so that no division by zero length
    // leaks out as NaN.
    EXPECT_FLOAT_EQ(Vector3::Angle(Vector3::zero, Vector3::up), 0.0f);
    EXPECT_NEAR(Vector3::Angle(Vector3::right, Vector3::left), 180.0f, 1e-4f);
    // Seen from above (+Y), turning from forward to right is positive.
    EXPECT_FLOAT_EQ(Vector3::SignedAngle(Vector3::forward, Vector3::right, Vector3::up), 90.0f);
    EXPECT_FLOAT_EQ(Vector3::SignedAngle(Vector3::forward, Vector3::left, Vector3::up), -90.0f);
}

TEST(Vector3, InterpolationAndSteps) {
    Vector3 a(0, 0, 0), b(10, 20, 30);
    EXPECT_TRUE(Vector3::Lerp(a, b, 0.5f).Equals(Vector3(5, 10, 15)));
    // Lerp limits t to 1 and so stops at b, while LerpUnclamped carries on past either end.
    EXPECT_TRUE(Vector3::Lerp(a, b, 2.0f).Equals(b));
    EXPECT_TRUE(Vector3::LerpUnclamped(a, b, 2.0f).Equals(Vector3(20, 40, 60)));
    EXPECT_TRUE(Vector3::LerpUnclamped(a, b, -1.0f).Equals(Vector3(-10, -20, -30)));

    EXPECT_VEC3_NEAR(Vector3::MoveTowards(Vector3::zero, Vector3(0, 0, 10), 3.0f), 0, 0, 3, 1e-6f);
    // A step longer than the remaining 10 units lands exactly on the target, and a negative step
    // moves away from it.
    EXPECT_TRUE(Vector3::MoveTowards(Vector3::zero, Vector3(0, 0, 10), 30.0f).Equals(Vector3(0, 0, 10)));
    EXPECT_VEC3_NEAR(Vector3::MoveTowards(Vector3::zero, Vector3(0, 0, 10), -2.0f), 0, 0, -2, 1e-6f);

    // The length is 50, so the vector is scaled by 5 / 50. A vector already shorter than the limit
    // comes back unchanged.
    EXPECT_VEC3_NEAR(Vector3::ClampMagnitude(Vector3(0, 30, 40), 5.0f), 0, 3, 4, 1e-5f);
    EXPECT_TRUE(Vector3::ClampMagnitude(Vector3(0, 3, 0), 5.0f).Equals(Vector3(0, 3, 0)));

    // Direction and length are blended separately: halfway between the axes is 45 degrees, and
    // lengths 2 and 4 give 3.
    EXPECT_VEC3_NEAR(Vector3::Slerp(Vector3::right * 2.0f, Vector3::forward * 4.0f, 0.5f), 3 * 0.70710678f, 0,
                     3 * 0.70710678f, 1e-5f);
    // The turn limit is in radians, unlike Angle's degrees, and the last argument of 0 allows no
    // change in length.
    EXPECT_VEC3_NEAR(Vector3::RotateTowards(Vector3::right, Vector3::forward, Mathf::PI / 4, 0.0f), 0.70710678f, 0,
                     0.70710678f, 1e-5f);
}

TEST(Vector3, ProjectReflectScaleMinMax) {
    // The axis need not have unit length: dot 8 over squared length 4 gives 2, times (0, 2, 0) is
    // (0, 4, 0).
    EXPECT_VEC3_NEAR(Vector3::Project(Vector3(3, 4, 5), Vector3(0, 2, 0)), 0, 4, 0, 1e-6f);
    EXPECT_TRUE(Vector3::Project(Vector3(3, 4, 5), Vector3::zero).Equals(Vector3::zero));
    EXPECT_VEC3_NEAR(Vector3::ProjectOnPlane(Vector3(3, 4, 5), Vector3::up), 3, 0, 5, 1e-6f);
    EXPECT_VEC3_NEAR(Vector3::Reflect(Vector3(1, -1, 0), Vector3::up), 1, 1, 0, 1e-6f);
    EXPECT_TRUE(Vector3::Scale(Vector3(1, 2, 3), Vector3(2, 3, 4)).Equals(Vector3(2, 6, 12)));
    EXPECT_TRUE(Vector3::Min(Vector3(1, 5, 3), Vector3(2, 4, 3)).Equals(Vector3(1, 4, 3)));
    EXPECT_TRUE(Vector3::Max(Vector3(1, 5, 3), Vector3(2, 4, 3)).Equals(Vector3(2, 5, 3)));
}

TEST(Vector3, SmoothDampReachesTheTargetWithoutOvershoot) {
    Vector3 current = Vector3::zero, velocity = Vector3::zero, target(10, 0, 0);
    float previous = 0.0f;
    for (int i = 0; i < 200; ++i) {
        // The velocity is read and updated on every call, so the caller must keep the same
        // variable between frames. The 200 steps cover about 6.7 s, many times the 0.3 s smoothing
        // time.
        current = Vector3::SmoothDamp(current, target, velocity, 0.3f, Mathf::Infinity, 1.0f / 30.0f);
        ASSERT_LE(current.x, 10.0f);
        ASSERT_GE(current.x, previous);
        previous = current.x;
    }
    EXPECT_NEAR(current.x, 10.0f, 1e-3f);
}

TEST(Vector3, IndexerAndText) {
    Vector3 v(1, 2, 3);
    // The indexer returns a reference, so writing through it changes z.
    v[2] = 7;
    EXPECT_FLOAT_EQ(v[0] + v[1] + v[2], 10.0f);
    EXPECT_THROW(v[3], IndexOutOfRangeException);
    EXPECT_THROW(v[-1], IndexOutOfRangeException);
    EXPECT_EQ(Vector3(1, 2.5f, -3).ToString(), "(1.00, 2.50, -3.00)");
}
