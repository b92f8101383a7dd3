/*
 * Pins the generator's exact number stream and the way raw draws become floats, integers, points,
 * rotations and colors. The generator is static state shared by all calls, so each test first sets
 * a seed or a full state. What a draw returns then depends only on that start and the draws made
 * since, so adding or reordering calls shifts later values.
 */
#include <gtest/gtest.h>

#include <set>

#include "platform/engine/math/Random.h"

using namespace Zemble;

namespace {

// A state whose next raw draw is w ^ (w >> 19) (x = 0 makes the shifted-in term vanish).
void NextDrawFrom(std::uint32_t w) { Random::SetState({0, 0, 0, w}); }

}  // namespace

TEST(Random, GeneratorIsTheDocumentedXorshift) {
    Random::InitState(1);
    EXPECT_EQ(Random::state(), (Random::State{1u, 1812433254u, 1900727103u, 3690981084u}));
    EXPECT_EQ(Random::NextUInt(), 3690984874u);
    EXPECT_EQ(Random::NextUInt(), 2346916618u);
    EXPECT_EQ(Random::NextUInt(), 2899782266u);

    // Putting back the saved four words must replay the same five floats, so nothing outside State
    // may influence a draw.
    Random::InitState(42);
    Random::State saved = Random::state();
    std::vector<float> first;
    for (int i = 0; i < 5; ++i) first.push_back(Random::Range(-3.0f, 3.0f));
    Random::SetState(saved);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(Random::Range(-3.0f, 3.0f), first[static_cast<std::size_t>(i)]);
}

TEST(Random, FloatRangeIncludesBothEnds) {
    NextDrawFrom(0);
    EXPECT_EQ(Random::value(), 0.0f);
    // 0x7FFFF0 >> 19 is 0xF, and the xor fills the four low bits to give 0x7FFFFF.
    NextDrawFrom(0x7FFFF0u);  // low 23 bits of the draw all set
    EXPECT_EQ(Random::value(), 1.0f);
    NextDrawFrom(0);
    EXPECT_EQ(Random::Range(0.1f, 0.3f), 0.1f);
    NextDrawFrom(0x7FFFF0u);
    EXPECT_EQ(Random::Range(0.1f, 0.3f), 0.3f);
    NextDrawFrom(0x7FFFF0u);
    EXPECT_EQ(Random::Range(5.0f, -5.0f), -5.0f);  // reversed ends work too

    Random::InitState(7);
    for (int i = 0; i < 2000; ++i) {
        float f = Random::Range(0.05f, 0.2f);
        ASSERT_GE(f, 0.05f);
        ASSERT_LE(f, 0.2f);
    }
}

TEST(Random, IntRangeExcludesTheMaximum) {
    // The result is min + draw % (max - min): 9 % 10 stays 9, while 10 % 10 wraps to 0.
    NextDrawFrom(9);
    EXPECT_EQ(Random::Range(0, 10), 9);
    NextDrawFrom(10);
    EXPECT_EQ(Random::Range(0, 10), 0);
    NextDrawFrom(0);
    EXPECT_EQ(Random::Range(-5, 5), -5);

    // An empty or reversed range gives min and draws nothing.
    Random::InitState(3);
    Random::State before = Random::state();
    // A span of one has a single possible result but still uses up a draw, unlike the empty ranges
    // below.
    EXPECT_EQ(Random::Range(1, 2), 1);
    EXPECT_NE(Random::state(), before);
    before = Random::state();
    EXPECT_EQ(Random::Range(5, 5), 5);
    EXPECT_EQ(Random::Range(5, 3), 5);
    EXPECT_EQ(Random::state(), before);

    std::set<int> seen;
    for (int i = 0; i < 1000; ++i) seen.insert(Random::Range(0, 255));
    EXPECT_EQ(*seen.begin(), 0);
    EXPECT_EQ(*seen.rbegin(), 254);
    // This span does not fit in a signed 32-bit integer, and the maximum must still be excluded.
    EXPECT_EQ(Random::Range(INT32_MIN, INT32_MAX) < INT32_MAX, true);
}

TEST(Random, ShapesStayInsideTheirUnits) {
    Random::InitState(11);
    for (int i = 0; i < 500; ++i) {
        ASSERT_LE(Random::insideUnitCircle().sqrMagnitude(), 1.0f + 1e-5f);
        ASSERT_LE(Random::insideUnitSphere().sqrMagnitude(), 1.0f + 1e-5f);
        ASSERT_NEAR(Random::onUnitSphere().magnitude(), 1.0f, 1e-5f);
        Quaternion q = Random::rotationUniform();
        ASSERT_NEAR(Quaternion::Dot(q, q), 1.0f, 1e-5f);
    }
    // Only the hue is free here; saturation and value are fixed at 1, so the largest component
    // must be 1.
    Color c = Random::ColorHSV(0, 1, 1, 1, 1, 1);
    EXPECT_FLOAT_EQ(c.maxColorComponent(), 1.0f);
    EXPECT_FLOAT_EQ(c.a, 1.0f);
}
