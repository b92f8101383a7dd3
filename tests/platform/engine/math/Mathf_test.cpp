/*
 * Checks scalar helpers at the inputs where they tend to go wrong: exact halves, values beyond
 * int, equal range ends, angles across the 0/360 seam and steps that would overshoot. Exact
 * equality is used where the result can be represented, and a tolerance elsewhere. The damping
 * test computes its expected values from the formula itself, since they can't be read off by eye.
 */
#include <gtest/gtest.h>

#include <climits>

#include "platform/engine/math/Mathf.h"

using namespace Zemble;

TEST(Mathf, RoundsHalvesToEven) {
    const struct {
        float in;
        float rounded;
    } cases[] = {{0.5f, 0}, {1.5f, 2}, {2.5f, 2}, {3.5f, 4}, {-0.5f, -0.0f}, {-1.5f, -2}, {-2.5f, -2},
                 {2.4f, 2}, {2.6f, 3},  {-2.6f, -3}, {0, 0}};
    for (const auto& c : cases) {
        // -0.0f equals 0.0f here, so the sign of a rounded -0.5 is not checked.
        EXPECT_EQ(Mathf::Round(c.in), c.rounded) << c.in;
        EXPECT_EQ(Mathf::RoundToInt(c.in), static_cast<int>(c.rounded)) << c.in;
    }
    EXPECT_EQ(Mathf::FloorToInt(-1.5f), -2);
    EXPECT_EQ(Mathf::CeilToInt(-1.5f), -1);
    EXPECT_EQ(Mathf::CeilToInt(1.2f), 2);
    // Out of int range or NaN: int's minimum, never undefined behaviour.
    EXPECT_EQ(Mathf::RoundToInt(3e9f), INT_MIN);
    // Infinity times zero is the NaN case.
    EXPECT_EQ(Mathf::RoundToInt(Mathf::Infinity * 0.0f), INT_MIN);
}

TEST(Mathf, ApproximatelyScalesWithMagnitude) {
    EXPECT_TRUE(Mathf::Approximately(1.0f, 1.0f + 5e-7f));
    EXPECT_FALSE(Mathf::Approximately(1.0f, 1.00001f));
    EXPECT_TRUE(Mathf::Approximately(1000000.0f, 1000000.5f));  // 1e-6 of a million is 1
    EXPECT_FALSE(Mathf::Approximately(1000000.0f, 1000002.0f));
    EXPECT_TRUE(Mathf::Approximately(0.0f, 0.0f));
    // The tolerance shrinks along with the values, so even a tiny number differs from 0.
    EXPECT_FALSE(Mathf::Approximately(0.0f, 1e-30f));
}

TEST(Mathf, ClampLerpAndInverseLerp) {
    EXPECT_EQ(Mathf::Clamp(5, 0, 3), 3);
    EXPECT_EQ(Mathf::Clamp(-1.0f, 0.0f, 3.0f), 0.0f);
    EXPECT_EQ(Mathf::Clamp01(1.5f), 1.0f);
    EXPECT_EQ(Mathf::Lerp(10, 20, 1.5f), 20.0f);
    EXPECT_EQ(Mathf::LerpUnclamped(10, 20, 1.5f), 25.0f);
    EXPECT_EQ(Mathf::InverseLerp(10, 20, 15), 0.5f);
    EXPECT_EQ(Mathf::InverseLerp(10, 20, 30), 1.0f);
    // Equal ends would divide by zero; the result is 0 instead.
    EXPECT_EQ(Mathf::InverseLerp(10, 10, 30), 0.0f);
    EXPECT_EQ(Mathf::SmoothStep(0, 10, 0.5f), 5.0f);
    // 3 * 0.25^2 - 2 * 0.25^3 = 0.15625, times the range of 10.
    EXPECT_NEAR(Mathf::SmoothStep(0, 10, 0.25f), 1.5625f, 1e-6f);
    EXPECT_EQ(Mathf::MoveTowards(0, 10, 3), 3.0f);
    EXPECT_EQ(Mathf::MoveTowards(0, 10, 30), 10.0f);
    EXPECT_EQ(Mathf::MoveTowards(10, 0, 3), 7.0f);
}

TEST(Mathf, AngleWrapping) {
    EXPECT_FLOAT_EQ(Mathf::Repeat(370, 360), 10);
    // Negative input wraps up into the range, where fmod would keep it at -10.
    EXPECT_FLOAT_EQ(Mathf::Repeat(-10, 360), 350);
    // The wave rises to 2 and falls back over a period of 4, so 3, 5 and -1 all read 1.
    EXPECT_FLOAT_EQ(Mathf::PingPong(3, 2), 1);
    EXPECT_FLOAT_EQ(Mathf::PingPong(5, 2), 1);
    EXPECT_FLOAT_EQ(Mathf::PingPong(-1, 2), 1);
    EXPECT_FLOAT_EQ(Mathf::DeltaAngle(350, 10), 20);
    EXPECT_FLOAT_EQ(Mathf::DeltaAngle(10, 350), -20);
    // Exactly half a turn comes out as +180, not -180.
    EXPECT_FLOAT_EQ(Mathf::DeltaAngle(0, 180), 180);
    EXPECT_FLOAT_EQ(Mathf::DeltaAngle(0, 540), 180);
    // The result is not wrapped: 350 plus half of the 20 degree difference is 360, not 0.
    EXPECT_FLOAT_EQ(Mathf::LerpAngle(350, 10, 0.5f), 360);
    EXPECT_FLOAT_EQ(Mathf::MoveTowardsAngle(350, 10, 5), 355);
    // A step larger than the gap returns the target as given, 10 and not 370.
    EXPECT_FLOAT_EQ(Mathf::MoveTowardsAngle(350, 10, 50), 10);
}

TEST(Mathf, SmoothDampMatchesTheSpringFormula) {
    float velocity = 0.0f;
    // One step from 0 to 10, smooth time 1, dt 0.1: omega 2, x 0.2,
    // exp = 1 / (1 + 0.2 + 0.0192 + 0.00188) = 0.819125...; output = 10 - 10.2 * exp... worked out below.
    float x = 0.2f;
    float e = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = -10.0f;
    // temp is -2, so the step ends at 10 - 12 * e, about 0.17, and leaves a velocity of 4 * e,
    // about 3.28.
    float temp = (0.0f + 2.0f * change) * 0.1f;
    float expectedVelocity = (0.0f - 2.0f * temp) * e;
    float expected = 10.0f + (change + temp) * e;
    // velocity is read and then overwritten, carrying the motion from one step to the next; that
    // is why it is reset before each new case.
    float out = Mathf::SmoothDamp(0.0f, 10.0f, velocity, 1.0f, Mathf::Infinity, 0.1f);
    EXPECT_FLOAT_EQ(out, expected);
    EXPECT_FLOAT_EQ(velocity, expectedVelocity);
    EXPECT_GT(out, 0.0f);
    EXPECT_LT(out, 10.0f);

    // maxSpeed limits how far one step goes.
    velocity = 0.0f;
    // Unlimited, this step would cover 100 - 120 * e, about 1.7.
    float limited = Mathf::SmoothDamp(0.0f, 100.0f, velocity, 1.0f, 1.0f, 0.1f);
    EXPECT_LT(limited, 0.2f);

    // A huge step lands exactly on the target instead of overshooting.
    velocity = 50.0f;
    EXPECT_FLOAT_EQ(Mathf::SmoothDamp(9.9f, 10.0f, velocity, 0.1f, Mathf::Infinity, 1.0f), 10.0f);
    EXPECT_FLOAT_EQ(velocity, 0.0f);

    // The angle form goes the short way round.
    velocity = 0.0f;
    float angle = Mathf::SmoothDampAngle(350.0f, 10.0f, velocity, 0.5f, Mathf::Infinity, 0.1f);
    EXPECT_GT(angle, 350.0f);
}

TEST(Mathf, PowersOfTwoAndColourSpaces) {
    EXPECT_TRUE(Mathf::IsPowerOfTwo(64));
    EXPECT_FALSE(Mathf::IsPowerOfTwo(0));
    EXPECT_FALSE(Mathf::IsPowerOfTwo(96));
    EXPECT_EQ(Mathf::NextPowerOfTwo(65), 128);
    EXPECT_EQ(Mathf::NextPowerOfTwo(64), 64);
    // 90 is 26 from 64 but 38 from 128; 100 is 36 from 64 but 28 from 128.
    EXPECT_EQ(Mathf::ClosestPowerOfTwo(90), 64);
    EXPECT_EQ(Mathf::ClosestPowerOfTwo(100), 128);
    EXPECT_NEAR(Mathf::GammaToLinearSpace(0.5f), 0.21404f, 1e-4f);
    EXPECT_NEAR(Mathf::LinearToGammaSpace(0.21404f), 0.5f, 1e-4f);
    EXPECT_FLOAT_EQ(Mathf::GammaToLinearSpace(1.0f), 1.0f);
    EXPECT_FLOAT_EQ(Mathf::LinearToGammaSpace(0.0f), 0.0f);
}
