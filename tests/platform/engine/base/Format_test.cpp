/*
 * Compares the formatter's output with fixed texts for default conversions, standard and custom
 * numeric formats, and composite items with index, alignment and format. The numeric tables go
 * through one helper that formats a single argument, while the composite and helper tests call the
 * variadic functions directly. Malformed formats must raise FormatException instead of giving some
 * text.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "platform/engine/base/Errors.h"
#include "platform/engine/base/Format.h"

using namespace Zemble;

namespace {

// One table row. Holding the argument as a FormatArg lets integers, floating-point numbers,
// strings and null share a table.
struct Case {
    const char* format;
    FormatArg arg;
    const char* expected;
};

void ExpectTable(const std::vector<Case>& cases) {
    for (const auto& c : cases) {
        // The list has one entry, so index 0 is the only one a row can use.
        std::vector<FormatArg> args{c.arg};
        EXPECT_EQ(FormatList(c.format, args), c.expected) << "format " << c.format;
    }
}

// A value type that formats itself with a format, like the engine's vectors.
struct Pair {
    float x, y;
    std::string ToString(std::string_view format) const {
        // Without a format each part falls back to one decimal, so Pair{1, 2.5} gives "(1.0,
        // 2.5)", while F2 gives "(1.00, 2.50)".
        std::string f = format.empty() ? std::string("F1") : std::string(format);
        // ToString needs the namespace here, since the member of the same name would hide the free
        // function.
        return Zemble::Format("({0}, {1})", Zemble::ToString(x, f), Zemble::ToString(y, f));
    }
};
// Takes no format, unlike Pair, so both shapes of ToString are covered.
struct Named {
    std::string ToString() const { return "named"; }
};

} // namespace

TEST(Format, DefaultTexts) {
    // Small and large numbers switch to an exponent of at least two digits: 0.0001 stays plain,
    // but 0.00001234 becomes "1.234E-05". The smallest 64-bit integer is included because its
    // magnitude does not fit the signed type.
    ExpectTable({
        {"{0}", 42, "42"},
        {"{0}", -7, "-7"},
        {"{0}", std::numeric_limits<std::int64_t>::min(), "-9223372036854775808"},
        {"{0}", std::numeric_limits<std::uint64_t>::max(), "18446744073709551615"},
        {"{0}", 0.1f, "0.1"}, // shortest round-trip, not the float widened to double
        {"{0}", 1.0f / 3.0f, "0.33333334"},
        {"{0}", 1.0 / 3.0, "0.3333333333333333"},
        {"{0}", 100.0, "100"},
        {"{0}", 2.5f, "2.5"},
        {"{0}", 1e20, "1E+20"},
        {"{0}", 0.0001, "0.0001"},
        {"{0}", 0.00001234, "1.234E-05"},
        {"{0}", std::nan(""), "NaN"},
        {"{0}", -std::numeric_limits<double>::infinity(), "-Infinity"},
        {"{0}", true, "True"},
        {"{0}", false, "False"},
        {"{0}", "text", "text"},
        {"{0}", 'A', "A"},
        {"{0}", nullptr, ""},
        {"{0}", static_cast<const char*>(nullptr), ""},
    });
}

TEST(Format, StandardNumericFormats) {
    // Hex width follows the argument's type: -1 gives eight digits as an int and sixteen as a
    // 64-bit integer, and a short -2 gives "FFFE". The precision of D counts digits without the
    // sign, so D5 turns -42 into "-00042". P multiplies by 100 before rounding: -0.0567 becomes
    // -5.67 and then "-5.7 %".
    ExpectTable({
        {"{0:F2}", 3.14159, "3.14"},
        {"{0:F2}", 42, "42.00"},
        {"{0:F0}", 2.5, "3"}, // half away from zero
        {"{0:F0}", -2.5, "-3"},
        {"{0:F2}", 1.005, "1.01"},   // doubles are taken to 15 digits first
        {"{0:F2}", 2.675f, "2.68"},  // floats to 7
        {"{0:F2}", -0.001, "0.00"},  // a result of zero has no sign
        {"{0:F3}", 0.0005, "0.001"},
        {"{0:f}", 1.0, "1.00"},
        {"{0:D}", 42, "42"},
        {"{0:D5}", -42, "-00042"},
        {"{0:X}", 255, "FF"},
        {"{0:x4}", 255, "00ff"},
        {"{0:X}", -1, "FFFFFFFF"},
        {"{0:X}", std::int64_t{-1}, "FFFFFFFFFFFFFFFF"},
        {"{0:X}", static_cast<short>(-2), "FFFE"},
        {"{0:X2}", static_cast<std::uint8_t>(200), "C8"},
        {"{0:N}", 1234567.891, "1,234,567.89"},
        {"{0:N0}", 1234567.891, "1,234,568"},
        {"{0:N1}", -1234.55, "-1,234.6"},
        {"{0:N0}", 999, "999"},
        {"{0:P}", 0.1234, "12.34 %"},
        {"{0:P0}", 0.5f, "50 %"},
        {"{0:P1}", -0.0567, "-5.7 %"},
        {"{0:E}", 12345.678, "1.234568E+004"},
        {"{0:e2}", 12345.678, "1.23e+004"},
        {"{0:E2}", 0.0, "0.00E+000"},
        {"{0:G}", 12345.678, "12345.678"},
        {"{0:G3}", 12345.678, "1.23E+04"},
        {"{0:G3}", 42, "42"},
        {"{0:R}", 0.1, "0.1"},
        {"{0:C}", 1234.5, "\xC2\xA4" "1,234.50"},
        {"{0:F2}", std::numeric_limits<float>::infinity(), "Infinity"},
    });
}

TEST(Format, CustomNumericFormats) {
    // A 0 forces a digit and a # shows one only if it is there, so "#" turns 0 into an empty text.
    // A comma after the last digit place divides by a thousand: 1234567 becomes 1234.567 and
    // prints as "1,235". Semicolons separate the positive, negative and zero sections, and the
    // negative one prints no sign of its own, hence "(5)".
    ExpectTable({
        {"{0:0.00}", 3.14159, "3.14"},
        {"{0:0.00}", 0.5f, "0.50"},
        {"{0:0.0}", 1048576.0 / 1048576.0 * 2.25, "2.3"},
        {"{0:#,##0}", 1234567, "1,234,567"},
        {"{0:#,##0}", -1234.4, "-1,234"},
        {"{0:0.#}", 1.5, "1.5"},
        {"{0:0.#}", 2.0, "2"},
        {"{0:00}", 7, "07"},
        {"{0:00}", 123, "123"},
        {"{0:0}", 99.5, "100"},
        {"{0:0%}", 0.256, "26%"},
        {"{0:0.0%}", 0.256, "25.6%"},
        {"{0:#,##0,}", 1234567, "1,235"},
        {"{0:0;(0)}", -5, "(5)"},
        {"{0:0;(0);zero}", 0, "zero"},
        {"{0:0.00E+00}", 1234, "1.23E+03"},
        {"{0:0.0e0}", 0.00123, "1.2e-3"},
        {"{0:#}", 0, ""},
        {"{0:'#'0}", 5, "#5"},
        {"{0:\\#0}", 5, "#5"},
        {"{0:0.00}", -0.001, "0.00"},
        {"{0:0 MB}", 12, "12 MB"},
    });
}

TEST(Format, CompositeItems) {
    EXPECT_EQ(Format("{0,5}", 42), "   42");
    EXPECT_EQ(Format("{0,-5}|", 42), "42   |");
    // A positive width pads on the left and a negative one on the right: "3.14" gets four blanks
    // before it and "3.1" five after it.
    EXPECT_EQ(Format("{0,8:F2}|{0,-8:F1}|", 3.14159), "    3.14|3.1     |");
    // The text is six bytes long, so a width counted in bytes would add no blanks.
    EXPECT_EQ(Format("{0,4}", "\xE4\xB8\xAD\xE6\x96\x87"), "  \xE4\xB8\xAD\xE6\x96\x87"); // two 16-bit units
    EXPECT_EQ(Format("{1}{0}{1}", "a", "b"), "bab");
    EXPECT_EQ(Format("{{0}} is {0}", 1), "{0} is 1");
    EXPECT_EQ(Format("a}}b{{"), "a}b{");
    EXPECT_EQ(Format("{0,-6}|{1}", "ab", true), "ab    |True");
    EXPECT_EQ(Format("{0 , 5 :F1}", 1.25), "  1.3"); // blanks around index and alignment
    EXPECT_EQ(Format("[{0}][{1}][{2}]: {3}", "12:00:00", "Info", "Net", "up"), "[12:00:00][Info][Net]: up");
    EXPECT_EQ(Format("{0:F2}", Pair{1.0f, 2.5f}), "(1.00, 2.50)");
    EXPECT_EQ(Format("{0}", Pair{1.0f, 2.5f}), "(1.0, 2.5)");
    Named named;
    const Named* none = nullptr;
    // A null pointer to a formattable type gives an empty text, like the other nulls.
    EXPECT_EQ(Format("{0}/{1}", named, none), "named/");
    EXPECT_EQ(Format("no items"), "no items");
}

TEST(Format, ToStringHelpers) {
    EXPECT_EQ(ToString(2.5, "F1"), "2.5");
    EXPECT_EQ(ToString(255, "X2"), "FF");
    EXPECT_EQ(ToString(3.0f), "3");
    // The helper accepts custom formats as well as standard ones.
    EXPECT_EQ(ToString(7, "000"), "007");
    EXPECT_EQ(ToString(-12), "-12");
}

TEST(Format, BadFormatsRaiseFormatException) {
    struct Bad {
        const char* format;
        FormatArg arg;
    };
    // The rows cover unclosed and stray braces, indexes that are not numbers or have no argument,
    // missing or non-numeric alignments, the integer-only D and X given fractions, an unknown
    // letter and a three-digit precision.
    const std::vector<Bad> cases = {
        {"{0", 1},       {"{", 1},        {"}", 1},          {"x } y", 1},      {"{a}", 1},
        {"{1}", 1},      {"{0,x}", 1},    {"{0:D}", 1.5},    {"{0:X}", 1.5f},   {"{0:Q}", 1},
        {"{0:F123}", 1}, {"{0:F2", 1.0},  {"{0:{}", 1},      {"{-1}", 1},       {"{0,}", 1},
    };
    for (const auto& c : cases) {
        std::vector<FormatArg> args{c.arg};
        EXPECT_THROW(FormatList(c.format, args), FormatException) << "format " << c.format;
    }
    try {
        // Two arguments fill indexes 0 and 1, so item 2 has none, and the message must quote that
        // item.
        Format("{2}", 1, 2);
        FAIL() << "expected FormatException";
    } catch (const FormatException& e) {
        EXPECT_NE(std::string(e.what()).find("{2}"), std::string::npos) << e.what();
    }
}
