/*
 * Runs texts through the number, vector and quaternion parsers and checks the verdict and, where
 * it is fixed, what the output variable holds afterwards. The number tests walk tables of cases,
 * each starting from a value that a correct parse must replace. The parsers differ on failure: the
 * 64-bit integer parser leaves its output alone, while the vector TryParse calls reset theirs to
 * the default vector. Vector and quaternion Parse report the same kind of malformed text by
 * throwing FormatException.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "framework/core/NumberText.h"
#include "framework/core/QuaternionExtensions.h"
#include "framework/core/Vector3Extensions.h"
#include "framework/core/Vector4Extensions.h"
#include "platform/engine/base/Errors.h"

using namespace Takrel;
using Zemble::Vector3;
using Zemble::Vector4;

TEST(NumberText, FloatsAsTheRuntimeReadsThem) {
    struct Case {
        const char* text;
        bool ok;
        float value;
    } cases[] = {
        {"1", true, 1.0f},         {" 2.5 ", true, 2.5f},     {"-3", true, -3.0f},      {"+4", true, 4.0f},
        {"1e3", true, 1000.0f},    {".5", true, 0.5f},        {"-.25", true, -0.25f},   {"1e-50", true, 0.0f},
        {"", false, 0},            {" ", false, 0},           {"abc", false, 0},        {"1.2.3", false, 0},
        {"1 2", false, 0},         {"--1", false, 0},         {"inf", false, 0},        {"0x10", false, 0},
        {"1,5", false, 0},         {"+", false, 0},
    };
    for (const auto& c : cases) {
        float value = -99.0f;
        EXPECT_EQ(NumberText::TryParseFloat(c.text, value), c.ok) << '"' << c.text << '"';
        // For a refused text only the verdict is checked; the value it leaves behind is not fixed
        // by this test.
        if (c.ok) {
            // The comparison is exact, so the parser must round to the same float as the literal.
            // "1e-50" is too small for a float and must succeed as 0.
            EXPECT_EQ(value, c.value) << c.text;
        }
    }
    // These stand outside the table because NaN is unequal to itself and EXPECT_EQ could not check
    // it. The full words are accepted although "inf" is refused, and "1e60", beyond the largest
    // float, succeeds as infinity instead of failing.
    float value = 0;
    ASSERT_TRUE(NumberText::TryParseFloat("-Infinity", value));
    EXPECT_TRUE(std::isinf(value) && value < 0);
    ASSERT_TRUE(NumberText::TryParseFloat("1e60", value));
    EXPECT_TRUE(std::isinf(value));
    ASSERT_TRUE(NumberText::TryParseFloat("NaN", value));
    EXPECT_TRUE(std::isnan(value));

    // Surrounding spaces are allowed and the lowest 32-bit value is still in range, while one past
    // the highest is refused instead of wrapping round. A decimal point is refused even when the
    // fraction is zero.
    std::int32_t i = 0;
    EXPECT_TRUE(NumberText::TryParseInt(" -2147483648 ", i));
    EXPECT_EQ(i, INT32_MIN);
    EXPECT_FALSE(NumberText::TryParseInt("2147483648", i));
    EXPECT_FALSE(NumberText::TryParseInt("1.0", i));
    EXPECT_FALSE(NumberText::TryParseInt("", i));
}

TEST(NumberText, Int64BooleanAndGroupedFloat) {
    struct IntCase {
        const char* text;
        bool ok;
        std::int64_t value;
        // Set only for well-formed numbers that do not fit, so a caller can tell
        // 9223372036854775808 from a malformed text such as "+-1".
        bool outOfRange;
    } ints[] = {
        {" 4294967297 ", true, 4294967297LL, false},
        {"-9223372036854775808", true, INT64_MIN, false},
        {"+9223372036854775807", true, INT64_MAX, false},
        {"9223372036854775808", false, 0, true},
        {"-9223372036854775809", false, 0, true},
        {"+-1", false, 0, false},
        {"--1", false, 0, false},
        {"1.5", false, 0, false},
        {"1,000", false, 0, false},
        {"", false, 0, false},
        {"-", false, 0, false},
    };
    for (const auto& c : ints) {
        std::int64_t value = -7;
        // Starting from the opposite of the expected flag proves that the parser writes it on each
        // call, on success as well as on failure.
        bool outOfRange = !c.outOfRange;
        EXPECT_EQ(NumberText::TryParseInt64(c.text, value, &outOfRange), c.ok) << '"' << c.text << '"';
        EXPECT_EQ(outOfRange, c.outOfRange) << c.text;
        // A refused text must leave the -7 in place.
        EXPECT_EQ(value, c.ok ? c.value : -7) << c.text;
    }

    struct BoolCase {
        const char* text;
        bool ok;
        bool value;
    } words[] = {
        {"True", true, true}, {" fALSE\t", true, false}, {"TRUE", true, true}, {"1", false, false},
        {"yes", false, false}, {"", false, false},        {"tru e", false, false},
    };
    for (const auto& c : words) {
        // Starts as the opposite of the expected word, so a parser that returned true without
        // storing anything would be caught.
        bool value = !c.value;
        EXPECT_EQ(NumberText::TryParseBoolean(c.text, value), c.ok) << '"' << c.text << '"';
        if (c.ok) { EXPECT_EQ(value, c.value) << c.text; }
    }

    // Commas are dropped without checking the size of the groups, so "1,2,3" reads as 123. They
    // count only between digits of the whole part: a leading comma, one after the point or one in
    // the exponent makes the text fail.
    struct FloatCase {
        const char* text;
        bool ok;
        float value;
    } grouped[] = {
        {"1,234.5", true, 1234.5f}, {" -1,000 ", true, -1000.0f}, {"1,2,3", true, 123.0f}, {"2.5", true, 2.5f},
        {",5", false, 0},           {"1.2,5", false, 0},          {"1e3,0", false, 0},     {"", false, 0},
    };
    for (const auto& c : grouped) {
        float value = -99.0f;
        EXPECT_EQ(NumberText::TryParseGroupedFloat(c.text, value), c.ok) << '"' << c.text << '"';
        if (c.ok) { EXPECT_EQ(value, c.value) << c.text; }
    }
}

TEST(VectorParsing, GoodAndMalformedTexts) {
    Vector3 v3(9, 9, 9);
    EXPECT_TRUE(Vector3Extensions::TryParse("(1, 2, 3)", v3));
    EXPECT_TRUE(v3.Equals(Vector3(1, 2, 3)));
    // Spacing around the parts is free, and each part may use the float forms, so "2e1" gives 20.
    EXPECT_TRUE(Vector3Extensions::TryParse("(-1.5,2e1,  .5 )", v3));
    EXPECT_TRUE(v3.Equals(Vector3(-1.5f, 20.0f, 0.5f)));

    const char* bad3[] = {"(1, 2)", "1, 2, 3", "(1, 2, 3", "1, 2, 3)", "(1, 2, 3, 4)", "()", "(", "", ")(",
                          "(a, b, c)", "(1, 2, )", "(1,, 3)", "[1, 2, 3]"};
    for (const char* text : bad3) {
        // Set to a non-default value again for each text, so that the check below sees the failed
        // parse overwrite it.
        v3 = Vector3(9, 9, 9);
        EXPECT_FALSE(Vector3Extensions::TryParse(text, v3)) << text;
        EXPECT_TRUE(v3.Equals(Vector3())) << text;
        EXPECT_THROW(Vector3Extensions::Parse(text), Zemble::FormatException) << text;
    }
    EXPECT_TRUE(Vector3Extensions::Parse("(0, 0, 7)").Equals(Vector3(0, 0, 7)));

    Vector4 v4;
    EXPECT_TRUE(Vector4Extensions::TryParse("(1, 2, 3, 4)", v4));
    EXPECT_TRUE(v4.Equals(Vector4(1, 2, 3, 4)));
    // v4 still holds (1, 2, 3, 4) from the parse above, so finding the default vector afterwards
    // shows that the failure cleared it.
    EXPECT_FALSE(Vector4Extensions::TryParse("(1, 2, 3)", v4));
    EXPECT_TRUE(v4.Equals(Vector4()));
    EXPECT_THROW(Vector4Extensions::Parse("(1, 2, 3, x)"), Zemble::FormatException);
}

TEST(QuaternionParsing, DropsTheEndsAndReadsTheFirstFourParts) {
    auto q = QuaternionExtensions::Parse("(0.1, 0.2, 0.3, 0.9)");
    EXPECT_EQ(q.x, 0.1f);
    EXPECT_EQ(q.w, 0.9f);
    q = QuaternionExtensions::Parse("[1,2,3,4,5]");  // any ends; extra parts ignored
    EXPECT_EQ(q.x, 1.0f);
    EXPECT_EQ(q.w, 4.0f);
    // Covers too few parts, texts too short to lose both ends, a part that is no number and an
    // empty part among the first four.
    for (const char* text : {"(1, 2, 3)", "", "(", "(1, 2, 3, w)", "(1, 2, , 4)"})
        EXPECT_THROW(QuaternionExtensions::Parse(text), Zemble::FormatException) << text;
}
