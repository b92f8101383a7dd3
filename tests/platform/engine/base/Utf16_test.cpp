/*
 * Checks a helper that keeps text as UTF-8 but counts lengths, positions and searches in 16-bit
 * units, as UTF-16 would. A character outside the BMP therefore takes two positions. Bytes that
 * are not valid UTF-8 are replaced by U+FFFD, and each replacement counts as one unit.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/engine/base/Errors.h"
#include "platform/engine/base/Utf16.h"

using namespace Zemble;

namespace {
const std::string kGrin = "\xF0\x9F\x98\x80"; // U+1F600, outside the BMP: a surrogate pair
const std::string kZhong = "\xE4\xB8\xAD";    // U+4E2D
const std::string kReplacement = "\xEF\xBF\xBD";
} // namespace

TEST(Utf16, LengthCountsSixteenBitUnits) {
    struct Case {
        std::string text;
        std::size_t units;
    };
    // The literal in the last row is split because a hex escape takes in every hex digit that
    // follows, so the a would become part of it.
    const Case cases[] = {
        {"", 0},
        {"abc", 3},
        {kZhong + kZhong, 2},
        {kGrin, 2},
        {"a" + kGrin + "b", 4},
        {"\xC3\xA9", 1},           // two-byte form
        {"\xFF\xFE", 2},           // bytes that start nothing: one U+FFFD each
        {"\xE4\xB8", 1},           // a truncated sequence is one U+FFFD
        {"a\xC0\xAF", 3},          // overlong form: each byte replaced
        {"\xED\xA0\x80", 3},       // an encoded surrogate is not UTF-8
        {"\xF0\x9F\x98" "a", 2},   // cut four-byte sequence, then text
    };
    for (const auto& c : cases) EXPECT_EQ(Utf16::Length(c.text), c.units) << c.text;
}

TEST(Utf16, SubstringByUnits) {
    const std::string text = "a" + kGrin + kZhong + "b"; // units: a, hi, lo, zhong, b
    EXPECT_EQ(Utf16::Substring(text, 1, 2), kGrin);
    EXPECT_EQ(Utf16::Substring(text, 3, 2), kZhong + "b");
    EXPECT_EQ(Utf16::Substring(text, 5, 0), "");
    EXPECT_EQ(Utf16::Substring(text, 3), kZhong + "b");
    EXPECT_EQ(Utf16::Substring(text, 1, 1), kReplacement); // half a pair
    // The text has five units. A range may end at 5, even an empty one that starts there, but 4 +
    // 2 = 6 runs past the end and is refused rather than cut short.
    EXPECT_THROW(Utf16::Substring(text, 4, 2), ArgumentOutOfRangeException);
    EXPECT_THROW(Utf16::Substring(text, -1, 1), ArgumentOutOfRangeException);
    EXPECT_THROW(Utf16::Substring(text, 0, -1), ArgumentOutOfRangeException);
    EXPECT_THROW(Utf16::Substring(text, 6), ArgumentOutOfRangeException);
    EXPECT_EQ(Utf16::CharAt(text, 3), u'\u4E2D');
    EXPECT_THROW(Utf16::CharAt(text, 5), ArgumentOutOfRangeException);
}

TEST(Utf16, SearchPositionsInUnits) {
    // Units: grin 0-1, a 2, grin 3-4, a 5. Byte offsets would give 4 for the first a.
    const std::string text = kGrin + "a" + kGrin + "a";
    EXPECT_EQ(Utf16::IndexOf(text, "a"), 2);
    EXPECT_EQ(Utf16::LastIndexOf(text, "a"), 5);
    EXPECT_EQ(Utf16::LastIndexOf(text, kGrin), 3);
    EXPECT_EQ(Utf16::LastIndexOf(text, "b"), -1);
    EXPECT_EQ(Utf16::LastIndexOf("", ""), 0);
    EXPECT_EQ(Utf16::LastIndexOf("", "a"), -1);
    EXPECT_EQ(Utf16::IndexOf("abc", ""), 0);
}

TEST(Utf16, ConversionsRoundTripAndReplaceInvalidInput) {
    const std::string valid = "x" + kZhong + kGrin + "\xC3\xA9";
    EXPECT_EQ(Utf16::ToUtf8(Utf16::FromUtf8(valid)), valid);
    EXPECT_EQ(Utf16::FromUtf8(kGrin), std::u16string(u"\U0001F600"));
    EXPECT_EQ(Utf16::ToUtf8(std::u16string(1, char16_t(0xD800))), kReplacement);
    EXPECT_EQ(Utf16::ToUtf8(std::u16string{char16_t(0xDC00), u'a'}), kReplacement + "a");
    EXPECT_EQ(Utf16::Sanitize("a\xFF" "b"), "a" + kReplacement + "b");
    // A U+FFFD that is really in the input is valid, so validity can't be judged by looking for
    // replacements in the converted text.
    EXPECT_TRUE(Utf16::IsValidUtf8(valid + kReplacement));
    EXPECT_FALSE(Utf16::IsValidUtf8("a\xFF"));
    EXPECT_FALSE(Utf16::IsValidUtf8("\xE4\xB8"));
    EXPECT_FALSE(Utf16::IsValidUtf8("\xED\xA0\x80"));
}
