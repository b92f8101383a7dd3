/*
 * Tests the step that turns emoji markup into the string for the text generator, together with the
 * record that ties visible glyphs to icons, buttons, underline groups and flashing. A
 * tab-separated table has to be loaded first, because icon codes are looked up in it, and each
 * parse writes to the record behind an integer handle. Table and handles are shared by the
 * process, so the tests reset the one and release the others. Further tests cover bad rows and
 * header lines, the reuse of handles, and a table asset read from JSON.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/assets/Font.h"
#include "platform/engine/assets/ScriptableObject.h"
#include "platform/engine/base/Errors.h"
#include "platform/ui/TextGenerator.h"
#include "support/LogCapture.h"
#include "ui/EmojiTableObject.h"
#include "ui/EmojiTextUtil.h"

using namespace EmojiTextSpace;

namespace {

// Columns: ignored, code, cells, x, y, size_x, size_y, flags.
const char* kTable =
    "0\tsmile\t1\t0\t0\t0.25\t0.25\t1\n"
    "\n"
    "0\tfix\t1\t0.25\t0\t0.25\t0.25\t9\n"
    "0\tlong\t3\t0.5\t0\t0.25\t0.25\t4\n";

// Loads the table before any parse and gives back both handle and table at the end, so that
// neither leaks into the next test. The font size of 20 is the base for the scaled icon sizes
// expected below.
class EmojiParseTest : public ::testing::Test {
protected:
    EmojiParseTest() {
        EmojiTextUtil::BuildEmojiLookUp(kTable);
        handle = EmojiTextUtil::AllocEmojiTextHandle();
        setting.fontSize = 20;
    }
    ~EmojiParseTest() override {
        EmojiTextUtil::ReleaseEmojiTextHandle(handle);
        EmojiTextUtil::ResetTable();
    }
    // All calls share one handle, and a parse replaces what the record held, so Rec, Button and
    // the other look-ups describe the latest parse only.
    std::string Parse(const std::string& raw, const EmojiTextUtil::Layout& layout = {}) {
        return EmojiTextUtil::ParseEmojiText(handle, raw, setting, layout);
    }
    // Gives the id of the button a glyph belongs to, or -1 when it belongs to none.
    int Button(int glyph) {
        int id = -1;
        EmojiTextUtil::GetButtonId(handle, glyph, id);
        return id;
    }
    const EmojiTextRecord& Rec() { return *EmojiTextUtil::Record(handle); }

    int handle = -1;
    EmojiTextSetting setting;
};

} // namespace

TEST_F(EmojiParseTest, MarkupBecomesTheGeneratorStringAndItsGlyphRecords) {
    struct Case {
        std::string raw;
        float iconScale;
        std::string parsed;
        size_t glyphs;  // visible characters
        size_t emojis;
    };
    // At font size 20 a scale of 1.5 wraps the icon in a size tag of 20 x 1.5 = 30, and a scale of
    // 1 needs no tag; [fix] stays bare even at 1.5. Well-formed tags are not glyphs, so the closed
    // colour case counts 2. An unclosed tag is plain text: the 11 characters of <color=red> and
    // the 2 of ab make 13. Spaces are not counted either, so "a bc" has 3. The exclamation mark
    // escapes a code, which then shows as its 7 literal characters.
    const std::vector<Case> cases = {
        {"[smile]", 1.5f, "<size=30>%</size>", 1, 1},
        {"[smile]", 1.0f, "%", 1, 1},
        {"[fix]", 1.5f, "%", 1, 1},
        {"[!smile]", 1.0f, "[smile]", 7, 0},
        {"[nope]", 1.0f, "[nope]", 6, 0},
        {"<color=red>ab</color>", 1.0f, "<color=red>ab</color>", 2, 0},
        {"<color=red>ab", 1.0f, "<color=red>ab", 13, 0},
        {"a</b>", 1.0f, "a</b>", 5, 0},
        {"<line>a b</line><flash>c</flash>", 1.0f, "a bc", 3, 0},
        {"x<y", 1.0f, "x<y", 3, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.raw);
        setting.iconScale = c.iconScale;
        EXPECT_EQ(Parse(c.raw), c.parsed);
        EXPECT_EQ(Rec().glyphToPosition.size(), c.glyphs);
        EXPECT_EQ(Rec().emojis.size(), c.emojis);
    }
}

TEST_F(EmojiParseTest, ButtonsLinesAndFlashMarkTheirGlyphs) {
    EXPECT_EQ(Parse("<button><7>abc</button>d"), "abcd");
    // Glyphs 0 to 2 are a, b and c inside the button; glyph 3 is the d after it.
    EXPECT_EQ(Button(0), 7);
    EXPECT_EQ(Button(2), 7);
    EXPECT_EQ(Button(3), -1);
    // Without an id tag the text is kept, but its glyphs belong to no button.
    EXPECT_EQ(Parse("<button>abc</button>"), "abc");
    EXPECT_EQ(Button(0), -1);

    // The letters a to e are glyphs 0 to 4. Underline groups are numbered from 0 in order of
    // appearance, so ab is group 0 and d is group 1.
    EXPECT_EQ(Parse("<line>ab</line>c<line>d</line><flash>e</flash>"), "abcde");
    int group = -1;
    EXPECT_TRUE(EmojiTextUtil::GetLineGroup(handle, 1, group));
    EXPECT_EQ(group, 0);
    // A miss also writes -1, so the group found by the call before does not linger in the
    // variable.
    EXPECT_FALSE(EmojiTextUtil::GetLineGroup(handle, 2, group));
    EXPECT_EQ(group, -1);
    EXPECT_TRUE(EmojiTextUtil::GetLineGroup(handle, 3, group));
    EXPECT_EQ(group, 1);
    EXPECT_TRUE(EmojiTextUtil::IsFlashing(handle, 4));
    EXPECT_FALSE(EmojiTextUtil::IsFlashing(handle, 0));
    // An emoji inside an underline group is not underlined.
    Parse("<line>a[smile]</line>");
    EXPECT_FALSE(EmojiTextUtil::GetLineGroup(handle, 1, group));
    EmojiInfo info;
    EXPECT_TRUE(EmojiTextUtil::GetEmoji(handle, 1, info));
    EXPECT_EQ(info.key, "smile");
    EXPECT_FALSE(EmojiTextUtil::GetEmoji(handle, 0, info));
    // Here too a miss overwrites the output: the smile entry from the call before is gone.
    EXPECT_EQ(info, EmojiInfo::Empty);
    EXPECT_EQ(EmojiTextUtil::GetEmojiIndex(handle), std::vector<int>{1});
}

TEST_F(EmojiParseTest, ALongIconThatWouldWrapGetsABreakBeforeIt) {
    Zemble::TextGenerator generator;
    Zemble::TextGenerationSettings s;
    s.font = Zemble::Font::builtin();
    s.fontSize = 20;
    // Only the width is tight: 60 does not hold "ab" and three cells on one line. The huge height
    // and the vertical overflow keep lines from being cut off.
    s.generationExtents = Zemble::Vector2(60, 99999);
    s.horizontalOverflow = Zemble::HorizontalWrapMode::Wrap;
    s.verticalOverflow = Zemble::VerticalWrapMode::Overflow;
    // The parser calls this to have a text laid out. The generator lives in the test body, so the
    // returned pointer stays valid during the parse; Invalidate comes first so that no earlier
    // layout is kept.
    auto layout = [&](const std::string& text) -> const Zemble::TextGenerator* {
        generator.Invalidate();
        generator.Populate(text, s);
        return &generator;
    };
    const std::string parsed = Parse("ab[long]", layout);
    EXPECT_EQ(parsed, "ab\n%%%");
    // The break sits at index 2, right behind "ab". The icon takes one placeholder per cell, and
    // each of the three has its own emoji entry.
    EXPECT_EQ(Rec().insertedBreaks, std::vector<int>{2});
    EXPECT_EQ(Rec().emojis.size(), 3u);
    // A short text keeps the icon where it is.
    EXPECT_EQ(Parse("[long]", layout), "%%%");
    EXPECT_TRUE(Rec().insertedBreaks.empty());
}

TEST(EmojiTableTest, WithoutATableTheRawTextIsUnchangedAndBadRowsKeepTheRowsBefore) {
    // Another test may have left a table behind, and the first check needs there to be none.
    EmojiTextUtil::ResetTable();
    int handle = EmojiTextUtil::AllocEmojiTextHandle();
    EmojiTextSetting setting;
    // With no table nothing is parsed at all: even the button tags stay in the text, and no glyphs
    // are recorded.
    EXPECT_EQ(EmojiTextUtil::ParseEmojiText(handle, "<button><1>[smile]</button>", setting), "<button><1>[smile]</button>");
    EXPECT_TRUE(EmojiTextUtil::Record(handle)->glyphToPosition.empty());

    struct Case {
        std::string name, row;
    };
    // Each bad row stands between a good row a and a good row z. Building throws at the bad one,
    // which leaves a in the table and z unread. The last row has 16251 cells, one above the limit.
    for (const Case& c : std::vector<Case>{{"seven columns", "0\tb\t1\t0\t0\t0.25\t0.25"},
                                           {"bad number", "0\tb\t1\tx\t0\t0.25\t0.25\t1"},
                                           {"duplicate", "0\ta\t1\t0\t0\t0.25\t0.25\t1"},
                                           // Its text alone would be 2^31 placeholders.
                                           {"a long icon of 2^31 - 1 cells", "0\tb\t2147483647\t0\t0\t0.25\t0.25\t4"},
                                           {"a long icon past a text mesh", "0\tb\t16251\t0\t0\t0.25\t0.25\t4"}}) {
        SCOPED_TRACE(c.name);
        EXPECT_THROW(EmojiTextUtil::BuildEmojiLookUp("0\ta\t1\t0\t0\t0.25\t0.25\t1\n" + c.row + "\n0\tz\t1\t0\t0\t1\t1\t0"),
                     Zemble::Exception);
        EXPECT_NE(EmojiTextUtil::FindEmoji("a"), nullptr);
        EXPECT_EQ(EmojiTextUtil::FindEmoji("z"), nullptr);
    }
    // The same rows handed in as a list by the scripts; an icon that is no long icon spans one cell.
    EmojiInfo huge;
    huge.key = "wide";
    huge.emojiCount = 2147483647;
    huge.advanced = kLongIcon;
    // Caught by hand rather than with EXPECT_THROW because the message, with the row's key and
    // count, is checked too.
    try {
        EmojiTextUtil::BuildEmojiLookUp(std::vector<EmojiInfo>{huge});
        ADD_FAILURE() << "a long icon of 2^31 - 1 cells was taken";
    } catch (const Zemble::ArgumentException& e) {
        EXPECT_STREQ(e.what(), "Emoji table row 'wide': emojiCount 2147483647 is above the 16250 cells a long icon can span");
    }
    // The limit itself is still allowed.
    huge.emojiCount = 16250;
    EXPECT_NO_THROW(EmojiTextUtil::BuildEmojiLookUp(std::vector<EmojiInfo>{huge}));
    huge.emojiCount = 2147483647;
    // The limit applies to long icons only, so the same huge count passes under this flag.
    huge.advanced = kIcon;
    EXPECT_NO_THROW(EmojiTextUtil::BuildEmojiLookUp(std::vector<EmojiInfo>{huge}));
    EmojiTextUtil::ReleaseEmojiTextHandle(handle);
    EmojiTextUtil::ResetTable();
}

TEST(EmojiTableTest, AFirstLineThatIsNoEntryIsTheHeader) {
    const std::string header = "id\tkey\tcount\tx\ty\tsize_x\tsize_y\tadvanced";
    // The header's number columns hold words, so it cannot be read as an entry and is skipped
    // instead of raising an error. The line ending \r\n must work as well as \n.
    EmojiTextUtil::BuildEmojiLookUp(header + "\r\n0\ta\t1\t0\t0\t0.25\t0.25\t1\n");
    ASSERT_NE(EmojiTextUtil::FindEmoji("a"), nullptr);
    EXPECT_EQ(EmojiTextUtil::FindEmoji("key"), nullptr);

    EmojiTextUtil::BuildEmojiLookUp("0\ta\t1\t0\t0\t0.25\t0.25\t1");
    EXPECT_EQ(EmojiTextUtil::FindEmoji("z"), nullptr);
    // A text with nothing but a header is valid. It replaces the table that held a with an empty
    // one, with or without a line end.
    for (const std::string& onlyHeader : {header, header + "\n", std::string("emoji table")}) {
        SCOPED_TRACE(onlyHeader);
        EXPECT_NO_THROW(EmojiTextUtil::BuildEmojiLookUp(onlyHeader));
        // An empty table still counts as loaded, unlike the state after ResetTable.
        EXPECT_TRUE(EmojiTextUtil::HasTable());
        EXPECT_EQ(EmojiTextUtil::FindEmoji("a"), nullptr) << "an empty table";
    }
    EXPECT_THROW(EmojiTextUtil::BuildEmojiLookUp(header + "\n" + header), Zemble::Exception) << "only the first line may be a header";
    EmojiTextUtil::ResetTable();
}

TEST(EmojiHandleTest, ReleasedHandlesAreReusedLowestFirstWithoutNewRecords) {
    testsupport::LogCapture log;
    const int base = EmojiTextUtil::recordCount();
    // Handles are process-wide: take every free one first, so the test starts from none free.
    std::vector<int> held;
    while (true) {
        int h = EmojiTextUtil::AllocEmojiTextHandle();
        held.push_back(h);
        // A new record is made only when no handle is free, so a growing count means the free ones
        // are used up. The handle that made it grow is held as well.
        if (EmojiTextUtil::recordCount() > base) break;
    }
    const int a = EmojiTextUtil::AllocEmojiTextHandle(), b = EmojiTextUtil::AllocEmojiTextHandle(), c = EmojiTextUtil::AllocEmojiTextHandle();
    EmojiTextUtil::ReleaseEmojiTextHandle(a);
    EXPECT_EQ(EmojiTextUtil::AllocEmojiTextHandle(), a);
    const int records = EmojiTextUtil::recordCount();
    EmojiTextUtil::ReleaseEmojiTextHandle(a);
    EmojiTextUtil::ReleaseEmojiTextHandle(b);
    // Released as a, then b: a pool that returned the latest release first would give b here.
    EXPECT_EQ(EmojiTextUtil::AllocEmojiTextHandle(), a);
    EXPECT_EQ(EmojiTextUtil::AllocEmojiTextHandle(), b);
    EXPECT_EQ(EmojiTextUtil::recordCount(), records);
    // Past the end of the list: the call logs and returns rather than throwing.
    EmojiTextUtil::ReleaseEmojiTextHandle(records + 5);
    EXPECT_TRUE(log.Contains("ReleaseEmojiTextHandle out of list Index:"));
    for (int h : {a, b, c}) EmojiTextUtil::ReleaseEmojiTextHandle(h);
    // Later tests draw on the same handles, so those taken to drain the pool go back too.
    for (int h : held) EmojiTextUtil::ReleaseEmojiTextHandle(h);
}

TEST(EmojiTableObjectTest, ATableAssetComesFromADocument) {
    EmojiTableObject::RegisterType();
    // Registering a second time must do no harm.
    EmojiTableObject::RegisterType();
    nlohmann::json doc = {{"type", "EmojiTableObject"},
                          {"fields",
                           {{"emojiCount", 2},
                            {"emojiInfoTabs",
                             {{{"key", "smile"}, {"x", 0.25}, {"y", 0.5}, {"size_x", 32}, {"size_y", 32}, {"emojiCount", 1}, {"advanced", 1}},
                              {{"key", "wave"}}}}}}};
    std::string error;
    Zemble::SerializeContext context;
    auto* made = dynamic_cast<EmojiTableObject*>(Zemble::ScriptableObject::CreateFromJson(doc, context, error));
    ASSERT_NE(made, nullptr) << error;
    EXPECT_EQ(made->emojiCount, 2);
    ASSERT_EQ(made->emojiInfoTabs.size(), 2u);
    EXPECT_EQ(made->emojiInfoTabs[0], (EmojiInfo{"smile", 0.25f, 0.5f, 32, 32, 1, 1}));
    // The second entry gives only its key; the fields left out become zero.
    EXPECT_EQ(made->emojiInfoTabs[1], (EmojiInfo{"wave", 0, 0, 0, 0, 0, 0}));
    // Text where a number belongs fails the whole document: the result is null and the error is
    // filled in.
    doc["fields"]["emojiInfoTabs"][0]["advanced"] = "big";
    EXPECT_EQ(Zemble::ScriptableObject::CreateFromJson(doc, context, error), nullptr);
    EXPECT_FALSE(error.empty());
}
