/*
 * Pins colour values to numbers worked out by hand, first for float colours and then for byte
 * colours. The float tests cover grey value, interpolation, gamma to linear and the HSV round
 * trip; the last test crosses between float and byte channels in both directions. Most float
 * results are compared as whole colours, while HSV parts are compared singly, so that a failure
 * shows which one is off.
 */
#include <gtest/gtest.h>

#include "platform/engine/math/Color.h"
#include "platform/engine/math/Color32.h"
#include "platform/engine/base/Errors.h"

using namespace Zemble;

TEST(Color, GrayscaleLerpAndSpaces) {
    EXPECT_FLOAT_EQ(Color::green.grayscale(), 0.587f);
    EXPECT_FLOAT_EQ(Color(1, 1, 1).grayscale(), 1.0f);
    EXPECT_TRUE(Color::Lerp(Color::black, Color::white, 0.25f) == Color(0.25f, 0.25f, 0.25f, 1));
    EXPECT_TRUE(Color::Lerp(Color::black, Color::white, 3) == Color::white);
    // Without the clamp, factor 2 runs past the second colour: 0 + 0.5 * 2 = 1 for each colour
    // channel, while alpha stays 1.
    EXPECT_TRUE(Color::LerpUnclamped(Color::black, Color(0.5f, 0.5f, 0.5f), 2) == Color::white);
    Color c(0.5f, 0.0f, 1.0f, 0.3f);
    Color lin = c.linear();
    EXPECT_NEAR(lin.r, 0.21404f, 1e-4f);
    EXPECT_FLOAT_EQ(lin.g, 0.0f);
    EXPECT_FLOAT_EQ(lin.b, 1.0f);
    EXPECT_FLOAT_EQ(lin.a, 0.3f);  // alpha is not converted
    EXPECT_TRUE(lin.gamma() == c);
    EXPECT_EQ(Color::red.ToString(), "RGBA(1.000, 0.000, 0.000, 1.000)");
    EXPECT_THROW(c[4], IndexOutOfRangeException);
}

TEST(Color, HsvRoundTrip) {
    // The mixed colour has maximum 0.8 and minimum 0.2, so v = 0.8, s = 0.6 / 0.8 = 0.75 and h =
    // (4 - 0.2 / 0.6) / 6 = 0.6111. Greys and black have no hue of their own and must report 0.
    const struct {
        Color rgb;
        float h, s, v;
    } cases[] = {
        {Color::red, 0, 1, 1},
        {Color::green, 1.0f / 3, 1, 1},
        {Color::blue, 2.0f / 3, 1, 1},
        {Color(1, 0, 1), 5.0f / 6, 1, 1},
        {Color(0.5f, 0.5f, 0.5f), 0, 0, 0.5f},
        {Color(0.2f, 0.4f, 0.8f), 0.6111111f, 0.75f, 0.8f},
        {Color::black, 0, 0, 0},
    };
    for (const auto& c : cases) {
        float h, s, v;
        Color::RGBToHSV(c.rgb, h, s, v);
        EXPECT_NEAR(h, c.h, 1e-5f) << c.rgb.ToString();
        EXPECT_NEAR(s, c.s, 1e-5f) << c.rgb.ToString();
        EXPECT_NEAR(v, c.v, 1e-5f) << c.rgb.ToString();
        EXPECT_TRUE(Color::HSVToRGB(h, s, v) == c.rgb) << c.rgb.ToString();
    }
    // The last argument decides whether channels may exceed 1: value 2 stays 2 with true and is
    // cut to 1 with false.
    EXPECT_TRUE(Color::HSVToRGB(0, 1, 2, true) == Color(2, 0, 0));
    EXPECT_TRUE(Color::HSVToRGB(0, 1, 2, false) == Color(1, 0, 0));
}

TEST(Color32, ConversionsRoundAndClamp) {
    Color32 c = Color(1.0f, 0.5f, -1.0f, 2.0f);
    EXPECT_EQ(c, Color32(255, 128, 0, 255));  // 127.5 rounds to even
    EXPECT_EQ(Color32(Color(0.503f, 0, 0, 0)).r, 128);
    Color back = Color32(255, 0, 51, 102);
    EXPECT_TRUE(back == Color(1, 0, 0.2f, 0.4f));
    // Interpolation drops the fraction (127.5 gives 127), unlike the conversion from float
    // channels, which rounds it.
    EXPECT_EQ(Color32::Lerp(Color32(0, 0, 0, 0), Color32(255, 255, 10, 100), 0.5f), Color32(127, 127, 5, 50));
    EXPECT_EQ(Color32::Lerp(Color32(0, 0, 0, 0), Color32(255, 255, 255, 255), 7.0f), Color32(255, 255, 255, 255));
    EXPECT_EQ(Color32(1, 2, 3, 4).ToString(), "RGBA(1, 2, 3, 4)");
}
