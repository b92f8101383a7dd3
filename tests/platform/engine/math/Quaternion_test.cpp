/*
 * Fixes the rotation conventions and checks that Euler angles survive conversion to a quaternion
 * and back. Angles are in degrees, and a product applies its right-hand factor first. Since
 * different angle triples can mean one rotation, the round trips compare rotations and not just
 * angles. The tests go from single axes to composed turns, then to the poles, and end with a sweep
 * over many angles.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "support/MathTestUtil.h"
#include "platform/engine/math/Quaternion.h"

using namespace Zemble;

TEST(Quaternion, SingleAxisEulerTurnsTheLeftHandedWay) {
    EXPECT_VEC3_NEAR(Quaternion::Euler(0, 90, 0) * Vector3::forward, 1, 0, 0, 1e-6f);
    EXPECT_VEC3_NEAR(Quaternion::Euler(90, 0, 0) * Vector3::forward, 0, -1, 0, 1e-6f);
    EXPECT_VEC3_NEAR(Quaternion::Euler(0, 0, 90) * Vector3::right, 0, 1, 0, 1e-6f);
    Quaternion q = Quaternion::Euler(0, 90, 0);
    // A quaternion holds the sine and cosine of half the angle, here 45 degrees, which makes both
    // parts 0.7071.
    EXPECT_NEAR(q.y, 0.70710678f, 1e-6f);
    EXPECT_NEAR(q.w, 0.70710678f, 1e-6f);
}

TEST(Quaternion, EulerAppliesZThenXThenY) {
    // X 90 tips up to forward, then Y 90 turns forward to right.
    EXPECT_VEC3_NEAR(Quaternion::Euler(90, 90, 0) * Vector3::up, 1, 0, 0, 1e-6f);
    // Z 90 turns right to up, then X 90 tips up to forward.
    EXPECT_VEC3_NEAR(Quaternion::Euler(90, 0, 90) * Vector3::right, 0, 0, 1, 1e-6f);

    const float angles[][3] = {{30, 45, 60}, {-20, 170, 5}, {80, 10, 300}, {135, -45, 90}, {0, 0, 0}};
    for (const auto& a : angles) {
        // Reads right to left: Z first, then X, then Y.
        Quaternion composed = Quaternion::AngleAxis(a[1], Vector3::up) * Quaternion::AngleAxis(a[0], Vector3::right) *
                              Quaternion::AngleAxis(a[2], Vector3::forward);
        EXPECT_TRUE(SameRotation(Quaternion::Euler(a[0], a[1], a[2]), composed)) << a[0] << "," << a[1] << "," << a[2];
    }
    // Swapping X and Y must give a different rotation; otherwise the checks above could not tell
    // one order from another.
    Quaternion otherOrder = Quaternion::AngleAxis(30, Vector3::right) * Quaternion::AngleAxis(45, Vector3::up) *
                            Quaternion::AngleAxis(60, Vector3::forward);
    EXPECT_FALSE(SameRotation(Quaternion::Euler(30, 45, 60), otherOrder));
}

TEST(Quaternion, EulerAnglesReadBackInZeroTo360) {
    struct Case {
        Vector3 in, out;
    };
    // Inputs outside 0..360 come back wrapped, such as -10 as 350 and 370 as 10. Pitch can't pass
    // 90 on reading back, so 100 becomes 80 with yaw and roll each turned by 180.
    const Case cases[] = {
        {{10, 20, 30}, {10, 20, 30}},
        {{-10, 200, 370}, {350, 200, 10}},
        {{45, 0, 0}, {45, 0, 0}},
        {{0, 0, 0}, {0, 0, 0}},
        {{80, 170, 260}, {80, 170, 260}},
        {{300, 45, 135}, {300, 45, 135}},
        {{0, -90, 0}, {0, 270, 0}},
        {{100, 0, 0}, {80, 180, 180}},  // past the pole reads as the equivalent angles
        {{-60, 720, -30}, {300, 0, 330}},
    };
    for (const Case& c : cases) {
        Vector3 e = Quaternion::Euler(c.in).eulerAngles();
        EXPECT_VEC3_NEAR(e, c.out.x, c.out.y, c.out.z, 2e-3f) << c.in.ToString();
        EXPECT_TRUE(SameRotation(Quaternion::Euler(e), Quaternion::Euler(c.in))) << c.in.ToString();
        for (float v : {e.x, e.y, e.z}) {
            // An angle may come back slightly below 0 instead of jumping to almost 360, so callers
            // must accept small negative values.
            EXPECT_GE(v, -0.006f);
            EXPECT_LT(v, 360.0f);
        }
    }
}

TEST(Quaternion, EulerRoundTripsThroughTheGimbalPoles) {
    // With pitch at 90 or -90, yaw and roll turn about the same world axis and can't be told
    // apart. Roll is then reported as 0 and yaw carries both: (90, 30, 40) has the yaw 30 - 40 =
    // -10, read as 350, while (-90, 10, 20) has 10 + 20 = 30.
    const Vector3 poles[] = {{90, 30, 0}, {90, 30, 40}, {-90, 10, 20}, {270, 200, 0}};
    for (const Vector3& in : poles) {
        Quaternion q = Quaternion::Euler(in);
        Vector3 e = q.eulerAngles();
        EXPECT_TRUE(SameRotation(Quaternion::Euler(e), q, 1e-5f)) << in.ToString() << " -> " << e.ToString();
        EXPECT_NEAR(e.z, 0.0f, 1e-4f);
    }
    EXPECT_VEC3_NEAR(Quaternion::Euler(90, 30, 0).eulerAngles(), 90, 30, 0, 2e-3f);
}

TEST(Quaternion, EqualityUsesTheDotProduct) {
    Quaternion q = Quaternion::Euler(10, 20, 30);
    // The dot product is the cosine of half the angle between the two: 0.05 degrees leaves it
    // about 1e-7 below 1, which passes, and 0.5 degrees about 1e-5, which does not.
    EXPECT_TRUE(q == Quaternion::Euler(10, 20, 30.05f));
    EXPECT_FALSE(q == Quaternion::Euler(10, 20, 30.5f));
    Quaternion negated(-q.x, -q.y, -q.z, -q.w);
    EXPECT_FALSE(q == negated);  // same rotation, but dot is -1
    // Angle ignores the sign that equality cares about, so use it to ask whether two rotations are
    // the same.
    EXPECT_FLOAT_EQ(Quaternion::Angle(q, negated), 0.0f);
    EXPECT_NEAR(Quaternion::Angle(Quaternion::identity, Quaternion::Euler(0, 90, 0)), 90.0f, 1e-3f);
}

TEST(Quaternion, AngleAxisAndBack) {
    Quaternion q = Quaternion::AngleAxis(90, Vector3(0, 2, 0));  // axis need not be unit
    EXPECT_TRUE(q == Quaternion::Euler(0, 90, 0));
    float angle;
    Vector3 axis;
    Quaternion::AngleAxis(120, Vector3(1, 1, 1)).ToAngleAxis(angle, axis);
    EXPECT_NEAR(angle, 120.0f, 1e-3f);
    EXPECT_VEC3_NEAR(axis, 0.57735f, 0.57735f, 0.57735f, 1e-5f);
    // A zero turn has no particular axis, so only the angle is checked.
    Quaternion::identity.ToAngleAxis(angle, axis);
    EXPECT_FLOAT_EQ(angle, 0.0f);
    // A zero axis can't be scaled to unit length and gives identity.
    EXPECT_TRUE(Quaternion::AngleAxis(45, Vector3::zero) == Quaternion::identity);
}

TEST(Quaternion, LookAndFromToRotations) {
    EXPECT_TRUE(Quaternion::LookRotation(Vector3::forward) == Quaternion::identity);
    EXPECT_TRUE(Quaternion::LookRotation(Vector3(3, 0, 0)) == Quaternion::Euler(0, 90, 0));
    // Looking straight down runs along the up direction, so up can't fix the roll; the expected
    // result is a plain 90 degree pitch.
    EXPECT_TRUE(Quaternion::LookRotation(Vector3::down) == Quaternion::Euler(90, 0, 0));
    Quaternion look = Quaternion::LookRotation(Vector3(1, 1, 1), Vector3::up);
    EXPECT_VEC3_NEAR(look * Vector3::forward, 0.57735f, 0.57735f, 0.57735f, 1e-5f);
    EXPECT_NEAR((look * Vector3::right).y, 0.0f, 1e-6f);  // no roll
    EXPECT_TRUE(Quaternion::LookRotation(Vector3::zero) == Quaternion::identity);

    // Right to left is the hard pair: for opposite directions the cross product is zero, and any
    // perpendicular axis would do. The second pair shows that lengths don't matter.
    const Vector3 pairs[][2] = {{Vector3::up, Vector3::forward}, {Vector3(1, 2, 3), Vector3(-2, 0, 1)},
                                {Vector3::right, Vector3::left}, {Vector3::up, Vector3::up}};
    for (const auto& p : pairs) {
        Vector3 rotated = Quaternion::FromToRotation(p[0], p[1]) * p[0].normalized();
        Vector3 expected = p[1].normalized();
        EXPECT_VEC3_NEAR(rotated, expected.x, expected.y, expected.z, 1e-5f) << p[0].ToString() << p[1].ToString();
    }
}

TEST(Quaternion, InterpolationAndInverse) {
    Quaternion a = Quaternion::identity, b = Quaternion::Euler(0, 90, 0);
    EXPECT_TRUE(Quaternion::Slerp(a, b, 0.5f) == Quaternion::Euler(0, 45, 0));
    EXPECT_TRUE(Quaternion::Slerp(a, b, 2.0f) == b);
    // Unclamped, factor 2 continues the 90 degree turn to 180.
    EXPECT_TRUE(Quaternion::SlerpUnclamped(a, b, 2.0f) == Quaternion::Euler(0, 180, 0));
    // Halfway, Lerp and Slerp agree by symmetry; at other factors they can differ.
    EXPECT_TRUE(Quaternion::Lerp(a, b, 0.5f) == Quaternion::Euler(0, 45, 0));
    // The shorter arc is taken even when b is given with the opposite sign.
    Quaternion bNeg(-b.x, -b.y, -b.z, -b.w);
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, bNeg, 0.5f), Quaternion::Euler(0, 45, 0)));
    EXPECT_TRUE(Quaternion::RotateTowards(a, b, 30) == Quaternion::Euler(0, 30, 0));
    // The limit of 300 exceeds the 90 degrees left, so the turn stops at b.
    EXPECT_TRUE(Quaternion::RotateTowards(a, b, 300) == b);

    Quaternion q = Quaternion::Euler(12, -70, 33);
    EXPECT_TRUE(Quaternion::Inverse(q) * q == Quaternion::identity);
    Vector3 v(1, 2, 3);
    Vector3 back = Quaternion::Inverse(q) * (q * v);
    EXPECT_VEC3_NEAR(back, 1, 2, 3, 1e-5f);
}

TEST(Quaternion, EulerRoundTripHoldsAcrossTheWholeSphere) {
    // A deterministic sweep, with pitches bunched near the poles where the read-back is hardest.
    for (int i = 0; i < 2000; ++i) {
        float f = static_cast<float>(i);
        // Every fourth pitch falls within 0.2 degrees below 90; the others, like yaw and roll,
        // range from -360 to 360.
        float pitch = i % 4 == 0 ? 90.0f - std::fmod(f * 0.0137f, 0.2f) : std::fmod(f * 37.3f, 720.0f) - 360.0f;
        Vector3 in(pitch, std::fmod(f * 71.9f, 720.0f) - 360.0f, std::fmod(f * 113.7f, 720.0f) - 360.0f);
        Quaternion q = Quaternion::Euler(in);
        Vector3 e = q.eulerAngles();
        // ASSERT ends the sweep at the first failure, so one fault doesn't print a message for
        // each of the 2000 steps.
        ASSERT_TRUE(SameRotation(Quaternion::Euler(e), q, 2e-6f)) << in.ToString(4) << " -> " << e.ToString(4);
        ASSERT_TRUE(e.x >= -0.006f && e.x < 360.0f && e.y >= -0.006f && e.y < 360.0f && e.z >= -0.006f && e.z < 360.0f)
            << e.ToString(4);
        ASSERT_TRUE(e.x <= 90.0f || e.x >= 270.0f) << e.ToString(4);  // pitch reads back within +-90
    }
}
