/*
 * Runs tables of texts through ASCII lower-casing and suffix matching and compares each answer
 * with a fixed expectation. The lower-casing table is run twice, under two locale settings,
 * because the result must not depend on LC_CTYPE.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <string>

#include "platform/engine/base/AsciiText.h"

using Zemble::AsciiText;

TEST(AsciiText, LowerCasesAsciiLettersOnlyWhateverTheLocale) {
    struct Case {
        std::string text;
        std::string lower;
    };
    const Case cases[] = {
        {"", ""},
        {"Assets/Game/LuaBundle/Lib/StartUp.lua.bytes", "assets/game/luabundle/lib/startup.lua.bytes"},
        {"AZaz@[`{09_-.", "azaz@[`{09_-."},
        {"\xC3\x84rger", "\xC3\x84rger"},  // UTF-8 "Ä" stays as it is
        {"\xC4", "\xC4"},                  // a Latin-1 "Ä" byte is not a letter here
    };
    // A locale that knows more capitals must not change the answer.
    const char* before = std::setlocale(LC_CTYPE, nullptr);
    // Copied into a string because a later setlocale call may overwrite the text that the pointer
    // refers to.
    std::string saved = before ? before : "C";
    std::setlocale(LC_CTYPE, "C.UTF-8");
    for (const auto& c : cases) EXPECT_EQ(AsciiText::ToLower(c.text), c.lower) << c.text;
    std::setlocale(LC_CTYPE, saved.c_str());
    for (const auto& c : cases) EXPECT_EQ(AsciiText::ToLower(c.text), c.lower) << c.text;
}

TEST(AsciiText, EndsWithWithAndWithoutCase) {
    struct Case {
        const char* text;
        const char* suffix;
        bool exact;
        bool ignoringCase;
    };
    // The rows with "lua" and the empty text have a suffix longer than the text, which must give
    // false. An empty suffix matches, and ".lua" in the middle of "x.lua.bytes" does not count. In
    // the last row the final bytes 0x84 and 0xA4 differ just by 0x20, as ASCII capitals and small
    // letters do, so folding by that bit alone would match them.
    const Case cases[] = {
        {"hero.prefab", ".prefab", true, true},
        {"Hero.PREFAB", ".prefab", false, true},
        {"hero.prefab", "", true, true},
        {"", ".lua", false, false},
        {"lua", ".lua", false, false},
        {"x.lua.bytes", ".lua", false, false},
        {"x.\xC3\x84", ".\xC3\xA4", false, false},  // only ASCII letters fold
    };
    for (const auto& c : cases) {
        EXPECT_EQ(AsciiText::EndsWith(c.text, c.suffix), c.exact) << c.text << " / " << c.suffix;
        EXPECT_EQ(AsciiText::EndsWithIgnoreCase(c.text, c.suffix), c.ignoringCase) << c.text << " / " << c.suffix;
    }
}
