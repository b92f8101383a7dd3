/*
 * Checks that text helpers count, cut and search UTF-8 strings by UTF-16 units, as an index into
 * 16-bit text would. One string with a surrogate pair runs through both tests, because there
 * bytes, characters and units all differ. Bad ranges and missing texts must throw.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/engine/base/Errors.h"
#include "platform/engine/base/Utf16.h"
#include "ui/StringUtil.h"

namespace {

// "a", U+1F600 (a surrogate pair), "b": four units.
const std::string kPair = "a\xF0\x9F\x98\x80" "b";

TEST(StringUtil, CountsAndCutsIn16BitUnits) {
    EXPECT_EQ(StringUtil::GetCharacterCount(std::string("\xE4\xB8\xAD" "ab")), 3);
    EXPECT_EQ(StringUtil::GetCharacterCount(kPair), 4);
    EXPECT_EQ(StringUtil::Substring(kPair, 0, 4), kPair);
    // A start equal to the length is valid when nothing is taken.
    EXPECT_EQ(StringUtil::Substring(kPair, 4, 0), "");
    // A cut inside the pair keeps the result valid UTF-8: the lone half is U+FFFD.
    for (auto [start, length] : {std::pair{0, 2}, std::pair{2, 2}}) {
        std::string cut = StringUtil::Substring(kPair, start, length);
        EXPECT_TRUE(Zemble::Utf16::IsValidUtf8(cut)) << start;
        EXPECT_NE(cut.find("\xEF\xBF\xBD"), std::string::npos) << start;
    }
    // The start is inside the text, but 2 + 2 = 4 runs past its three units.
    EXPECT_THROW(StringUtil::Substring(std::string("abc"), 2, 2), Zemble::ArgumentOutOfRangeException);
    EXPECT_THROW(StringUtil::Substring(std::string("abc"), -1, 1), Zemble::ArgumentOutOfRangeException);
}

TEST(StringUtil, LastIndexOfAndNullTexts) {
    EXPECT_EQ(StringUtil::LastIndexOf(std::string("a.b.c"), std::string(".")), 3);
    EXPECT_EQ(StringUtil::LastIndexOf(std::string("a.b.c"), std::string("x")), -1);
    // The pair takes units 1 and 2, so b is at 3, although its byte offset is 5.
    EXPECT_EQ(StringUtil::LastIndexOf(kPair, std::string("b")), 3);
    EXPECT_EQ(StringUtil::LastIndexOf(std::string(""), std::string("")), 0);
    EXPECT_EQ(StringUtil::LastIndexOf(std::string(""), std::string("a")), -1);
    EXPECT_THROW(StringUtil::GetCharacterCount(std::nullopt), Zemble::ArgumentNullException);
    EXPECT_THROW(StringUtil::LastIndexOf(std::string("a"), std::nullopt), Zemble::ArgumentNullException);
}

} // namespace
