/*
 * Checks that vectors, rectangles, boxes and curves are read from text strictly and that bad text
 * has a defined outcome. TryParse returns false and leaves a zeroed value in the output, Parse
 * throws FormatException, and the curve reader returns an empty optional. The tests pair a few
 * good texts with tables of near misses, most of them one detail away from valid.
 */
#include <gtest/gtest.h>

#include "framework/core/AnimationCurveExtensions.h"
#include "framework/core/BoundsExtensions.h"
#include "framework/core/NumberText.h"
#include "framework/core/RectExtensions.h"
#include "framework/core/Vector2Extensions.h"
#include "platform/engine/base/Errors.h"

using namespace Takrel;
using Zemble::AnimationCurve;
using Zemble::Bounds;
using Zemble::Keyframe;
using Zemble::Rect;
using Zemble::Vector2;
using Zemble::Vector3;
using Zemble::WrapMode;

TEST(Vector2Parsing, GoodAndMalformedTexts) {
    Vector2 v(5, 5);
    EXPECT_TRUE(Vector2Extensions::TryParse("( 1.5 , -2 )", v));
    EXPECT_EQ(v.x, 1.5f);
    EXPECT_EQ(v.y, -2.0f);
    for (const char* text : {"(1)", "(1, 2, 3)", "1, 2", "(1, x)", "(", ""}) {
        // A non-zero start value shows that a failed parse writes zeros and does not just leave
        // the output alone.
        v = Vector2(5, 5);
        EXPECT_FALSE(Vector2Extensions::TryParse(text, v)) << text;
        EXPECT_EQ(v.x, 0.0f);
        EXPECT_EQ(v.y, 0.0f);
        EXPECT_THROW(Vector2Extensions::Parse(text), Zemble::FormatException) << text;
    }
}

TEST(RectParsing, GoodAndMalformedTexts) {
    Rect r;
    ASSERT_TRUE(RectExtensions::TryParse("(x:1, y:2, width:3, height:4)", r));
    EXPECT_EQ(r.x, 1.0f);
    EXPECT_EQ(r.y, 2.0f);
    EXPECT_EQ(r.width, 3.0f);
    EXPECT_EQ(r.height, 4.0f);
    // Spaces around a number, a sign, trailing zeros and an exponent are all accepted: 2e2 reads
    // as 200.
    ASSERT_TRUE(RectExtensions::TryParse("(x:-0.50, y: 2e2, width:3.25 , height:0)", r));
    EXPECT_EQ(r.x, -0.5f);
    EXPECT_EQ(r.y, 200.0f);

    // The frame around the numbers is strict: names, their case and order, the comma followed by a
    // space, and both brackets must match, with nothing after the last one.
    const char* bad[] = {
        "(x:1, y:2, width:3, height:4",   "x:1, y:2, width:3, height:4)", "(x:1, y:2, width:3, height:4) ",
        "(x:1,y:2,width:3,height:4)",     "(x:1, y:2, width:3)",          "(x:a, y:2, width:3, height:4)",
        "(x:1, y:2, width:, height:4)",   "(x:1, y:2, height:4, width:3)", "(X:1, y:2, width:3, height:4)",
        "(x:1, y:2, width:3, height:4, y:5)", "(x:1\n, y:2, width:3, height:4)", "", "(", "(x:)",
    };
    for (const char* text : bad) {
        r = Rect(9, 9, 9, 9);
        EXPECT_FALSE(RectExtensions::TryParse(text, r)) << text;
        // An untouched rectangle would sum to 36, a cleared one sums to 0.
        EXPECT_EQ(r.x + r.y + r.width + r.height, 0.0f) << text;
    }
    try {
        RectExtensions::Parse("(x:1)");
        FAIL();
    } catch (const Zemble::FormatException& e) {
        EXPECT_STREQ(e.what(), "The string (x:1) can not convert to Rect.");
    }
    // A very long malformed text is just not a rectangle.
    std::string longText = "(x:" + std::string(200000, '1') + ", y:2, width:3, height:";
    EXPECT_FALSE(RectExtensions::TryParse(longText, r));
}

TEST(BoundsParsing, ExtentsAreHalfSizes) {
    Bounds b;
    ASSERT_TRUE(BoundsExtensions::TryParse("Center: (0, 0, 0), Extents: (1, 2, 3)", b));
    EXPECT_TRUE(b.size().Equals(Vector3(2, 4, 6)));
    ASSERT_TRUE(BoundsExtensions::TryParse("Center: (1.5, -2, 3), Extents: (0.5, 0.5, 0.5)", b));
    EXPECT_TRUE(b.center.Equals(Vector3(1.5f, -2, 3)));
    EXPECT_TRUE(b.extents.Equals(Vector3(0.5f, 0.5f, 0.5f)));
    for (const char* text : {"Center: (0, 0, 0), Extents: (1, 2)", "Center: (0, 0, 0) Extents: (1, 2, 3)",
                             "center: (0, 0, 0), Extents: (1, 2, 3)", "Center: (0, 0, 0), Extents: (1, 2, 3)x",
                             "Center: (0, 0, q), Extents: (1, 2, 3)", ""}) {
        // Both centre and extents start non-zero, so the check below proves that failure clears
        // the two of them.
        b = Bounds(Vector3(1, 1, 1), Vector3(1, 1, 1));
        EXPECT_FALSE(BoundsExtensions::TryParse(text, b)) << text;
        EXPECT_TRUE(b.center.Equals(Vector3()) && b.extents.Equals(Vector3())) << text;
        EXPECT_THROW(BoundsExtensions::Parse(text), Zemble::FormatException);
    }
}

TEST(AnimationCurveData, RoundTripAndMalformedData) {
    Keyframe a(0.0f, 1.0f, 0.5f, -0.25f);
    a.tangentMode = 1;
    Keyframe b(1.5f, -3.1f, 2.0f, 0.1f);
    b.tangentMode = 34;
    AnimationCurve curve({a, b});
    curve.preWrapMode = WrapMode::Loop;
    curve.postWrapMode = WrapMode::PingPong;

    std::string data = AnimationCurveExtensions::ToData(curve);
    // The two wrap modes and the key count come first, then five fields for each key: its four
    // constructor numbers and tangentMode. Two keys give 3 + 2 * 5 = 13 fields.
    EXPECT_EQ(data, "2,4,2,0,1,0.5,-0.25,1,1.5,-3.1,2,0.1,34");
    EXPECT_EQ(NumberText::Split(data, ',').size(), 13u);
    EXPECT_EQ(data.find(' '), std::string::npos);

    auto back = AnimationCurveExtensions::TryParseFromData(data);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(*back, curve);
    EXPECT_EQ((*back)[1].tangentMode, 34);

    // A count of zero is valid and gives a curve without keys, which differs from the empty
    // optional of a failure.
    auto empty = AnimationCurveExtensions::TryParseFromData("8,8,0");
    ASSERT_TRUE(empty.has_value());
    EXPECT_EQ(empty->length(), 0);

    // The field count must fit the key count exactly: the first text is one field short for two
    // keys and the last has one too many for one key. The count and tangentMode must also be whole
    // numbers, so 1.0 and 1.5 fail there.
    const char* bad[] = {"2,4,2,0,1,0.5,-0.25,1,1.5,-3.1,2,0.1", "2,4", "", "x,4,0", "2,4,1.0,0,0,0,0,0", "2,4,-1",
                         "2,4,1,0,1,0.5,z,1", "2,4,1,0,1,0.5,0,1.5", "2,4,1,0,1,0.5,0,1,9"};
    for (const char* text : bad) EXPECT_FALSE(AnimationCurveExtensions::TryParseFromData(text).has_value()) << text;
}
