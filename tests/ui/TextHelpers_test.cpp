// Chinese-character tests and replacements, and the (text, number) key of shared orders.
#include <gtest/gtest.h>

#include <unordered_set>

#include "ui/RegExMgr.h"
#include "ui/String_Int_Key.h"

// Columns: the input, whether it holds a Chinese character, the text with each run of them
// replaced, and whether it holds any Chinese character, letter or digit.
TEST(RegExMgr, TestsAndReplacesRuns) {
    struct Case {
        const char* text;
        bool chinese;
        const char* replaced;
        bool mixed;
    } cases[] = {
        {"ab中文cd", true, "ab*cd", true},
        {"abcd", false, "abcd", true},
        {"", false, "", false},
        {"-- !", false, "-- !", false},
        {"中a中", true, "*a*", true},
        {"\xF0\x9F\x98\x80", false, "\xF0\x9F\x98\x80", false},  // surrogates are outside
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(RegExMgr::IsChinese(c.text), c.chinese);
        EXPECT_EQ(RegExMgr::ReplaceChinese(c.text, "*"), c.replaced);
        EXPECT_EQ(RegExMgr::IsChineseEnglishNumber(c.text), c.mixed);
    }
    // The runs are "ab", "中1" and "x", so three replacements are made. The "$1" must come out as
    // plain text and not be read as a regex group reference.
    EXPECT_EQ(RegExMgr::ReplaceChineseEnglishNumber("ab 中1, x", "$1"), "$1 $1, $1");
    // Three neighbouring characters form one run and give one replacement, not three.
    EXPECT_EQ(RegExMgr::ReplaceChinese("一龥丁", "[]"), "[]");
    EXPECT_EQ(RegExMgr::ReplaceChinese("\xE9\xBE\xA6", "*"), "\xE9\xBE\xA6");  // U+9FA6 is past the range
}

TEST(String_Int_Key, EqualityAndHashGoByBothParts) {
    const String_Int_Comparer& cmp = String_Int_Comparer::Default();
    EXPECT_EQ(&cmp, &String_Int_Comparer::Default());
    // b repeats a, c differs in the number alone, and d differs in letter case alone.
    String_Int_Key a{"fx", 7}, b{"fx", 7}, c{"fx", 8}, d{"Fx", 7};
    EXPECT_TRUE(cmp.Equals(a, b));
    EXPECT_EQ(cmp.GetHashCode(a), cmp.GetHashCode(b));
    EXPECT_FALSE(cmp.Equals(a, c));
    EXPECT_FALSE(cmp.Equals(a, d));
    // The comparer serves as both hash and equality. The set drops b as a duplicate of a, leaving
    // three keys.
    std::unordered_set<String_Int_Key, String_Int_Comparer, String_Int_Comparer> set{a, b, c, d};
    EXPECT_EQ(set.size(), 3u);
}
