/*
 * Checks how a gradient turns a time into a colour from two separate key lists, one for colour and
 * one for alpha. A shared helper builds the same keys for both modes, so the two tables differ by
 * mode alone. The last test covers key order and the limit on key count.
 */
#include <gtest/gtest.h>

#include "platform/engine/base/Errors.h"
#include "platform/engine/math/Gradient.h"

using namespace Zemble;

namespace {

// Alpha keys sit at 0.2 and 0.6, away from the colour keys, so a mix-up of the two lists shows in
// the results.
Gradient ThreeKeys(GradientMode mode) {
    Gradient g;
    g.SetKeys({{Color(1, 0, 0), 0.0f}, {Color(0, 1, 0), 0.5f}, {Color(0, 0, 1), 1.0f}},
              {{0.0f, 0.2f}, {1.0f, 0.6f}});
    g.mode = mode;
    return g;
}

}  // namespace

TEST(Gradient, NewGradientIsOpaqueWhite) {
    Gradient g;
    EXPECT_TRUE(g.Evaluate(0.3f) == Color::white);
    EXPECT_EQ(g.colorKeys().size(), 2u);
    EXPECT_EQ(g.alphaKeys().size(), 2u);
}

TEST(Gradient, BlendInterpolatesColourAndAlphaSeparately) {
    Gradient g = ThreeKeys(GradientMode::Blend);
    // At t = 0.25 colour is halfway from red to green, while alpha is (0.25 - 0.2) / 0.4 = 0.125.
    // Times outside a list's keys take the nearest end key.
    const struct {
        float t;
        Color expected;
    } cases[] = {
        {0.0f, Color(1, 0, 0, 0)},     {0.25f, Color(0.5f, 0.5f, 0, 0.125f)}, {0.5f, Color(0, 1, 0, 0.75f)},
        {0.75f, Color(0, 0.5f, 0.5f, 1)}, {1.0f, Color(0, 0, 1, 1)},           {0.1f, Color(0.8f, 0.2f, 0, 0)},
        {-2.0f, Color(1, 0, 0, 0)},    {7.0f, Color(0, 0, 1, 1)},
    };
    for (const auto& c : cases) EXPECT_TRUE(g.Evaluate(c.t) == c.expected) << c.t << ": " << g.Evaluate(c.t).ToString();
}

TEST(Gradient, FixedHoldsEachKeyUpToItsTime) {
    Gradient g = ThreeKeys(GradientMode::Fixed);
    // The first key whose time is not below t wins: 0.5 still gives green, 0.51 gives blue.
    const struct {
        float t;
        Color expected;
    } cases[] = {
        {0.0f, Color(1, 0, 0, 0)},  {0.1f, Color(0, 1, 0, 0)},  {0.3f, Color(0, 1, 0, 1)}, {0.5f, Color(0, 1, 0, 1)},
        {0.51f, Color(0, 0, 1, 1)}, {1.0f, Color(0, 0, 1, 1)},
    };
    for (const auto& c : cases) EXPECT_TRUE(g.Evaluate(c.t) == c.expected) << c.t << ": " << g.Evaluate(c.t).ToString();
}

TEST(Gradient, KeysAreSortedAndLimitedToEight) {
    Gradient g;
    g.SetColorKeys({{Color::blue, 1.0f}, {Color::red, 0.0f}});
    EXPECT_TRUE(g.Evaluate(0) == Color::red);
    std::vector<GradientAlphaKey> nine(9, GradientAlphaKey(1, 0));
    EXPECT_THROW(g.SetAlphaKeys(nine), ArgumentException);
    EXPECT_EQ(g.alphaKeys().size(), 2u);  // unchanged
    // Eight keys are allowed, and they may share one time.
    std::vector<GradientColorKey> eight(8, GradientColorKey(Color::green, 0.5f));
    EXPECT_NO_THROW(g.SetColorKeys(eight));
    EXPECT_TRUE(g.Evaluate(0.9f) == Color::green);
    std::vector<GradientColorKey> nineColours(9, GradientColorKey(Color::green, 0.5f));
    EXPECT_THROW(g.SetKeys(nineColours, {}), ArgumentException);
}
