#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include <cmath>

#include "platform/engine/math/AnimationCurve.h"
#include "platform/engine/base/Errors.h"

using namespace Zemble;

TEST(AnimationCurve, EvaluatesAtKeys) {
    AnimationCurve curve({Keyframe(0, 1, 0, 2), Keyframe(1, 3, -1, 0), Keyframe(4, -2)});
    EXPECT_FLOAT_EQ(curve.Evaluate(0), 1);
    EXPECT_FLOAT_EQ(curve.Evaluate(1), 3);
    EXPECT_FLOAT_EQ(curve.Evaluate(4), -2);
    EXPECT_FLOAT_EQ(AnimationCurve().Evaluate(3), 0);
    EXPECT_FLOAT_EQ(AnimationCurve({Keyframe(2, 7)}).Evaluate(-100), 7);
}

TEST(AnimationCurve, HermiteBetweenKeys) {
    // Flat tangents: the smooth step 3t^2 - 2t^3 between the values.
    AnimationCurve ease({Keyframe(0, 0), Keyframe(24, 1)});
    EXPECT_FLOAT_EQ(ease.Evaluate(12), 0.5f);
    EXPECT_FLOAT_EQ(ease.Evaluate(6), 0.15625f);

    // Tangents are slopes per unit of time and are scaled by the segment length.
    // From (0, 0) slope 1 to (2, 0) slope 1: m1 = m2 = 2; h(t) = 2(t^3 - 2t^2 + t) + 2(t^3 - t^2).
    AnimationCurve wave({Keyframe(0, 0, 0, 1), Keyframe(2, 0, 1, 0)});
    for (float t : {0.25f, 0.5f, 0.75f}) {
        float expected = 2 * (t * t * t - 2 * t * t + t) + 2 * (t * t * t - t * t);
        EXPECT_NEAR(wave.Evaluate(2 * t), expected, 1e-6f) << t;
    }
    EXPECT_FLOAT_EQ(wave.Evaluate(1), 0.0f);
    EXPECT_NEAR(wave.Evaluate(0.5f), 0.1875f, 1e-6f);  // t = 0.25: 2 * 0.140625 - 2 * 0.046875

    // Matching tangents give a straight line.
    AnimationCurve line = AnimationCurve::Linear(1, 10, 3, 20);
    EXPECT_FLOAT_EQ(line.Evaluate(1.5f), 12.5f);
    EXPECT_FLOAT_EQ(line.Evaluate(2.2f), 16.0f);

    // An infinite tangent makes a step.
    AnimationCurve step({Keyframe(0, 1, 0, INFINITY), Keyframe(1, 5)});
    EXPECT_FLOAT_EQ(step.Evaluate(0.99f), 1.0f);
    EXPECT_FLOAT_EQ(step.Evaluate(1.0f), 5.0f);
}

TEST(AnimationCurve, WeightedKeysBendTheSegment) {
    // Weights of one third are the unweighted curve.
    AnimationCurve plain({Keyframe(0, 0, 0, 3), Keyframe(1, 1, -2, 0)});
    AnimationCurve thirds({Keyframe(0, 0, 0, 3, 0, 1.0f / 3), Keyframe(1, 1, -2, 0, 1.0f / 3, 0)});
    for (float t : {0.1f, 0.3f, 0.5f, 0.8f}) EXPECT_NEAR(thirds.Evaluate(t), plain.Evaluate(t), 1e-5f) << t;

    // Equal weights keep the segment symmetric about its middle.
    AnimationCurve even({Keyframe(0, 0, 0, 0, 0, 0.9f), Keyframe(1, 1, 0, 0, 0.9f, 0)});
    EXPECT_NEAR(even.Evaluate(0.5f), 0.5f, 1e-5f);
    EXPECT_NEAR(even.Evaluate(0.2f) + even.Evaluate(0.8f), 1.0f, 1e-5f);

    // Flat tangents, out weight 0 and in weight 1: the Bezier's x(u) = u^3 and y(u) = 3u^2 - 2u^3.
    float u = std::cbrt(0.2f);
    AnimationCurve lopsided({Keyframe(0, 0, 0, 0, 0, 0), Keyframe(1, 1, 0, 0, 1, 0)});
    EXPECT_NEAR(lopsided.Evaluate(0.2f), 3 * u * u - 2 * u * u * u, 1e-5f);
    EXPECT_GT(std::fabs(lopsided.Evaluate(0.2f) - AnimationCurve::EaseInOut(0, 0, 1, 1).Evaluate(0.2f)), 0.05f);

    // Only the sides that are weighted use their weight.
    Keyframe in(1, 1, 0, 0);
    in.inWeight = 1.0f;  // not flagged: ignored
    AnimationCurve ignored({Keyframe(0, 0), in});
    EXPECT_FLOAT_EQ(ignored.Evaluate(0.2f), AnimationCurve::EaseInOut(0, 0, 1, 1).Evaluate(0.2f));
}

TEST(AnimationCurve, WrapModes) {
    AnimationCurve curve = AnimationCurve::Linear(1, 0, 3, 10);
    EXPECT_EQ(curve.preWrapMode, WrapMode::ClampForever);
    EXPECT_FLOAT_EQ(curve.Evaluate(-5), 0);
    EXPECT_FLOAT_EQ(curve.Evaluate(9), 10);

    const struct {
        WrapMode mode;
        float time, value;
    } cases[] = {
        {WrapMode::Clamp, 3.5f, 10},     {WrapMode::Clamp, 0.5f, 0},
        {WrapMode::Once, 7.0f, 10},      {WrapMode::Default, -1.0f, 0},
        {WrapMode::Loop, 3.5f, 2.5f},    {WrapMode::Loop, 5.5f, 2.5f},   {WrapMode::Loop, 0.5f, 7.5f},
        {WrapMode::PingPong, 3.5f, 7.5f}, {WrapMode::PingPong, 5.5f, 2.5f}, {WrapMode::PingPong, 0.5f, 2.5f},
    };
    for (const auto& c : cases) {
        curve.preWrapMode = c.mode;
        curve.postWrapMode = c.mode;
        EXPECT_NEAR(curve.Evaluate(c.time), c.value, 1e-5f) << static_cast<int>(c.mode) << " at " << c.time;
    }
    // Pre and post modes are independent.
    curve.preWrapMode = WrapMode::Clamp;
    curve.postWrapMode = WrapMode::Loop;
    EXPECT_FLOAT_EQ(curve.Evaluate(0), 0);
    EXPECT_NEAR(curve.Evaluate(4), 5, 1e-5f);
}

TEST(AnimationCurve, WrappingOverAnInfiniteRangeGivesTheFirstKeysValue) {
    // The wrapped time is NaN; no segment holds it.
    const float inf = std::numeric_limits<float>::infinity();
    const struct {
        std::vector<Keyframe> keys;
        WrapMode mode;
        float time;
    } cases[] = {
        {{Keyframe(1, 4), Keyframe(inf, 8)}, WrapMode::Loop, 0.5f},
        {{Keyframe(1, 4), Keyframe(inf, 8)}, WrapMode::PingPong, 0.5f},
        {{Keyframe(-inf, 4), Keyframe(1, 8)}, WrapMode::Loop, 10.0f},
        {{Keyframe(-inf, 4), Keyframe(0, 6), Keyframe(1, 8)}, WrapMode::PingPong, 10.0f},
    };
    for (const auto& c : cases) {
        AnimationCurve curve(c.keys);
        curve.preWrapMode = c.mode;
        curve.postWrapMode = c.mode;
        EXPECT_EQ(curve.Evaluate(c.time), 4.0f) << static_cast<int>(c.mode) << " at " << c.time;
    }
}

TEST(AnimationCurve, EditingKeys) {
    AnimationCurve curve({Keyframe(2, 20), Keyframe(0, 0)});
    EXPECT_FLOAT_EQ(curve[0].time, 0);  // sorted
    EXPECT_EQ(curve.AddKey(Keyframe(1, 5)), 1);
    EXPECT_EQ(curve.AddKey(Keyframe(1, 9)), -1);  // time taken: unchanged
    EXPECT_FLOAT_EQ(curve[1].value, 5);
    EXPECT_EQ(curve.length(), 3);

    // Smooth tangents from the neighbours: slopes 5 and 15 average to 10.
    EXPECT_EQ(curve.AddKey(1.5f, 12.0f), 2);
    AnimationCurve smooth({Keyframe(0, 0), Keyframe(1, 5), Keyframe(2, 20)});
    smooth.SmoothTangents(1, 0);
    EXPECT_FLOAT_EQ(smooth[1].inTangent, 10);
    EXPECT_FLOAT_EQ(smooth[1].outTangent, 10);
    smooth.SmoothTangents(1, 1);
    EXPECT_FLOAT_EQ(smooth[1].outTangent, 5);

    // MoveKey re-sorts; onto a taken time the key keeps its old time.
    AnimationCurve m({Keyframe(0, 0), Keyframe(1, 1), Keyframe(2, 2)});
    EXPECT_EQ(m.MoveKey(0, Keyframe(3, 9)), 2);
    EXPECT_FLOAT_EQ(m[2].value, 9);
    EXPECT_EQ(m.MoveKey(2, Keyframe(1, 7)), 2);
    EXPECT_FLOAT_EQ(m[2].time, 3);
    EXPECT_FLOAT_EQ(m[2].value, 7);

    m.RemoveKey(0);
    EXPECT_EQ(m.length(), 2);
    EXPECT_THROW(m.RemoveKey(2), IndexOutOfRangeException);
    EXPECT_THROW(m.MoveKey(-1, Keyframe()), IndexOutOfRangeException);
    EXPECT_THROW(m[5], IndexOutOfRangeException);
}
