/*
 * Checks how fonts supply glyphs from a growing atlas, and how TextGenerator turns text and
 * settings into lines, character entries and quads. A font only answers for glyphs that were
 * requested before at the same size and style, so the helpers and font tests request first and
 * look up afterwards. The generator tests mostly use one shared monospaced font, which lets
 * expected widths be written as multiples of a single advance. Character positions count UTF-16
 * units of the source text, with tags and line breaks included, while vertices come in fours for
 * drawn glyphs only.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/LogCapture.h"
#include "platform/engine/assets/Font.h"
#include "platform/ui/TextGenerator.h"

using namespace Zemble;

namespace {

// Equal advances make widths and break positions easy to state.
Font* Mono() {
    // Created on the first call and kept until the program ends, so tests share its glyphs. What
    // one test requests is still there for the next.
    static Ref<Font> font;
    if (!font) {
        std::string path = Font::FindFontFile("DejaVuSansMono.ttf");
        // EXPECT rather than ASSERT, because the fatal form returns without a value and can't be
        // used in a function that returns a pointer.
        EXPECT_FALSE(path.empty()) << "DejaVuSansMono.ttf is not installed (fonts-dejavu-core)";
        font = Ref<Font>(Font::CreateFromFile(path));
    }
    return font.get();
}

int MonoAdvance(int size) {
    Mono()->RequestCharactersInTexture(u"a", size);
    CharacterInfo info;
    EXPECT_TRUE(Mono()->GetCharacterInfo(U'a', info, size));
    return info.advance;
}

TextGenerationSettings Settings(Vector2 extents, int size = 20) {
    TextGenerationSettings s;
    s.font = Mono();
    s.fontSize = size;
    s.generationExtents = extents;
    s.pivot = Vector2(0, 1); // rect from (0, 0) to (w, -h)
    return s;
}

// Reduces the lines to the index of their first unit. For "ab c\n<b>d</b>" that is 0 and 5, where
// 5 is the tag's opening bracket and not the d.
std::vector<int> LineStarts(const TextGenerator& g) {
    std::vector<int> out;
    for (const UILineInfo& l : g.lines()) out.push_back(l.startCharIdx);
    return out;
}

} // namespace

TEST(Font, BuiltinServesGlyphsAndAnswersFalseForMissingOnes) {
    Font* font = Font::builtin();
    ASSERT_TRUE(font->loaded());
    EXPECT_EQ(font->name(), "Arial.ttf");
    CharacterInfo info;
    EXPECT_FALSE(font->GetCharacterInfo(U'A', info, 18)) << "not requested yet";
    // U+10FFFD takes two UTF-16 units in this string but is looked up as a single code point
    // below. A glyph the face lacks doesn't keep the rest of the request from being served.
    font->RequestCharactersInTexture(u"A\U0010FFFD", 18, FontStyle::Bold);
    ASSERT_TRUE(font->GetCharacterInfo(U'A', info, 18, FontStyle::Bold));
    EXPECT_GT(info.advance, 0);
    EXPECT_GT(info.glyphHeight(), 8);
    // Texture coordinates grow upwards, so the bottom of a glyph has the smaller y.
    EXPECT_LT(info.uvBottomLeft.y, info.uvTopLeft.y);
    EXPECT_FALSE(font->GetCharacterInfo(U'\U0010FFFD', info, 18, FontStyle::Bold)) << "no such glyph in the face";
    EXPECT_FALSE(font->GetCharacterInfo(U'A', info, 18, FontStyle::Italic)) << "other styles are other glyphs";
}

TEST(Font, UnreadableBytesFallBackToTheBuiltinFace) {
    testsupport::LogCapture log;
    Font* font = Object::Create<Font>("broken.ttf", std::vector<uint8_t>{1, 2, 3, 4});
    // Must come before loaded(), which is the call that opens the bytes and logs the error.
    EXPECT_FALSE(log.Contains(LogType::Error, "broken.ttf")) << "opened on first use";
    // True even though the four bytes are no font, since the builtin face takes over.
    ASSERT_TRUE(font->loaded());
    EXPECT_EQ(log.Count("broken.ttf"), 1);
    font->RequestCharactersInTexture(u"x", 12);
    CharacterInfo info;
    EXPECT_TRUE(font->GetCharacterInfo(U'x', info, 12));
    EXPECT_EQ(log.Count("broken.ttf"), 1) << "logged once";
}

TEST(Font, AtlasGrowthRaisesTextureRebuiltOncePerGrowth) {
    Font* font = Font::CreateFromFile(Font::FindFontFile("DejaVuSans.ttf"));
    ASSERT_NE(font, nullptr);
    int raised = 0;
    Font* raisedFor = nullptr;
    // The address of `raised` serves as the handler's key.
    Font::TextureRebuiltEvent handler = Font::TextureRebuiltEvent::FromKey(&raised, [&](Font* f) {
        ++raised;
        raisedFor = f;
    });
    Font::textureRebuilt += handler;
    font->RequestCharactersInTexture(u"ab", 20);
    EXPECT_EQ(raised, 0) << "a few small glyphs fit the first atlas";
    CharacterInfo before;
    ASSERT_TRUE(font->GetCharacterInfo(U'a', before, 20));
    EXPECT_EQ(font->texture()->width(), 256);

    // 36 glyphs at size 60 are too many for the 256 atlas but fit in one of 512, so a single
    // growth is enough.
    std::u16string many;
    for (char16_t c = u'A'; c <= u'Z'; ++c) many.push_back(c);
    for (char16_t c = u'0'; c <= u'9'; ++c) many.push_back(c);
    font->RequestCharactersInTexture(many, 60);
    EXPECT_EQ(raised, 1) << "one request, one event, however many glyphs it added";
    EXPECT_EQ(raisedFor, font);
    EXPECT_EQ(font->texture()->width(), 512);
    CharacterInfo after;
    ASSERT_TRUE(font->GetCharacterInfo(U'a', after, 20));
    EXPECT_EQ(after.advance, before.advance);
    // The glyph keeps its pixel width while the texture doubles, so its share of the texture
    // halves. Coordinates read before a growth, like those in `before`, no longer match the atlas
    // and have to be fetched again.
    EXPECT_NEAR(after.uvTopRight.x - after.uvBottomLeft.x, (before.uvTopRight.x - before.uvBottomLeft.x) / 2, 1e-5f)
        << "the old glyphs moved into the doubled atlas";
    font->RequestCharactersInTexture(many, 60);
    EXPECT_EQ(raised, 1) << "glyphs already there cost nothing";
    // The event is static and the handler refers to local variables, so it has to be removed
    // before they go out of scope.
    Font::textureRebuilt -= handler;
}

TEST(Font, GlyphLargerThanTheLargestAtlasIsLoggedAndLeftEmpty) {
    testsupport::LogCapture log;
    int saved = Font::maxAtlasSize();
    Font::SetMaxAtlasSize(256);
    Font* font = Font::CreateFromFile(Font::FindFontFile("DejaVuSans.ttf"));
    font->RequestCharactersInTexture(u"W", 400);
    // The limit applies to all fonts. It is restored right after the request, ahead of the ASSERT
    // below, which could leave the test early.
    Font::SetMaxAtlasSize(saved);
    CharacterInfo info;
    // The glyph still has an entry with its real advance, so text keeps the room for it; only the
    // picture is missing.
    ASSERT_TRUE(font->GetCharacterInfo(U'W', info, 400));
    EXPECT_GT(info.advance, 200);
    EXPECT_EQ(info.glyphWidth(), 0);
    EXPECT_TRUE(log.Contains(LogType::Error, "does not fit in the font atlas"));
}

TEST(TextGenerator, TaggedTextGivesQuadsForVisibleGlyphsAndOneEntryPerUnit) {
    TextGenerator g;
    ASSERT_TRUE(g.Populate("ab c\n<b>d</b>", Settings(Vector2(400, 300))));
    EXPECT_EQ(g.vertexCount(), 16) << "a, b, c, d";
    // Five units for "ab c" and the line break, three for <b>, one for d and four for </b>.
    EXPECT_EQ(g.characterCount(), 13);
    EXPECT_EQ(g.characterCountVisible(), 13);
    EXPECT_EQ(LineStarts(g), (std::vector<int>{0, 5}));
    EXPECT_EQ(g.GlyphIndex(0), 0);
    EXPECT_EQ(g.GlyphIndex(2), -1) << "space";
    // GlyphIndex maps a unit to its quad, counting drawn glyphs only: the space before c is
    // skipped, so unit 3 has quad 2.
    EXPECT_EQ(g.GlyphIndex(3), 2);
    EXPECT_EQ(g.GlyphIndex(5), -1) << "tag";
    EXPECT_EQ(g.GlyphIndex(8), 3);
    // Top-left, top-right, bottom-right, bottom-left.
    const auto& v = g.verts();
    EXPECT_LT(v[0].position.x, v[1].position.x);
    EXPECT_EQ(v[0].position.y, v[1].position.y);
    EXPECT_GT(v[1].position.y, v[2].position.y);
    EXPECT_EQ(v[2].position.x, v[1].position.x);
    EXPECT_EQ(v[3].position.x, v[0].position.x);
    EXPECT_LT(g.lines()[1].topY, g.lines()[0].topY);

    TextGenerationSettings plain = Settings(Vector2(400, 300));
    plain.richText = false;
    ASSERT_TRUE(g.Populate("ab c\n<b>d</b>", plain));
    // The same 13 units less the space and the line break, which never get a quad.
    EXPECT_EQ(g.vertexCount(), 4 * 11) << "with rich text off the tags are text";
}

TEST(TextGenerator, MalformedOrUnmatchedTagsShowAsText) {
    struct Case { const char* text; int quads; };
    // A tag that is accepted draws nothing; one that is not draws every character. For
    // "<size=abc>x</size>" that makes 10 + 1 + 7 = 18, and for "<b><i>x</b></i>" 3 + 1 + 4 = 8.
    const Case cases[] = {
        {"<b>x", 4},                 // never closed
        {"x</b>", 5},                // closing without opening
        {"<size=abc>x</size>", 18},  // bad value: both tags are text
        {"<size=12>x</size>", 1},
        {"<color=#ff0000>x</color>", 1},
        {"<color=#zz0000>x</color>", 24},
        {"<color=nocolour>x</color>", 25},
        {"<b><i>x</b></i>", 8},      // </b> closes b; the <i> opened inside it and its </i> stay text
        {"<<b>>x</b>", 3},
        {"<", 1},
        {"<b", 2},
        {"<material=2>x</material>", 1},
        {"<unknown>x</unknown>", 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        TextGenerator g;
        // Wide enough to keep each case on one line, so the quads depend on the tags alone.
        ASSERT_TRUE(g.Populate(c.text, Settings(Vector2(2000, 300))));
        EXPECT_EQ(g.vertexCount() / 4, c.quads);
        // The number of entries is the same whether a tag was accepted or shown as text.
        EXPECT_EQ(g.characterCount(), int(TextGenerator::ToUTF16(c.text).size()));
    }
}

TEST(TextGenerator, TagsSetStyleSizeAndColour) {
    TextGenerator g;
    TextGenerationSettings s = Settings(Vector2(2000, 300));
    s.color = Color::white;
    ASSERT_TRUE(g.Populate("a<color=#00ff0080>b</color>\n<size=40>c</size>", s));
    ASSERT_EQ(g.vertexCount(), 12);
    EXPECT_EQ(g.verts()[0].color, Color32(255, 255, 255, 255));
    // Each glyph has four vertices, so 0, 4 and 8 are the first of a, b and c. The last two digits
    // of the tag's colour are alpha: hex 80 is 128.
    EXPECT_EQ(g.verts()[4].color, Color32(0, 255, 0, 128));
    EXPECT_GT(g.lines()[1].height, g.lines()[0].height * 3 / 2) << "a size tag makes its line taller";
    float cHeight = g.verts()[8].position.y - g.verts()[10].position.y;
    float aHeight = g.verts()[0].position.y - g.verts()[2].position.y;
    EXPECT_GT(cHeight, aHeight * 1.5f);
}

TEST(TextGenerator, PreferredSizesAreSummedAdvancesAndWrappedHeight) {
    const int adv = MonoAdvance(20);
    TextGenerator g;
    // The extents are far too small for these texts on purpose: the preferred width is measured
    // without wrapping to them.
    TextGenerationSettings s = Settings(Vector2(30, 10));
    EXPECT_FLOAT_EQ(g.GetPreferredWidth("ab cd", s), 5.0f * adv);
    EXPECT_FLOAT_EQ(g.GetPreferredWidth("abc\nabcdefg\nab", s), 7.0f * adv) << "the widest line";
    EXPECT_FLOAT_EQ(g.GetPreferredWidth("<color=red>ab</color>", s), 2.0f * adv) << "tags take no room";
    const int lineHeight = Mono()->lineHeight(20);
    // Three letters fit in 3.5 advances, but a word and the start of the next do not, so each word
    // gets its own line.
    s.generationExtents = Vector2(3.5f * adv, 0);
    EXPECT_FLOAT_EQ(g.GetPreferredHeight("aaa bbb ccc", s), 3.0f * lineHeight);
    s.lineSpacing = 2.0f;
    // Spacing stretches the distance between lines but not the last line itself: 2 + 2 + 1 = 5
    // line heights.
    EXPECT_FLOAT_EQ(g.GetPreferredHeight("aaa bbb ccc", s), 5.0f * lineHeight);
}

TEST(TextGenerator, WrapsAtSpacesBetweenIdeographsAndMidWordWhenItMust) {
    const int adv = MonoAdvance(20);
    struct Case { const char* text; float widthInAdvances; std::vector<int> starts; };
    // With 5.5 advances "aaa b" would fit, but the line goes back to the space and the next starts
    // at 4. "abcdefgh" has no space to go back to, so it is cut every 3 letters. An explicit line
    // break uses up a unit, which puts the second line of "aa\nbbbb" at 3.
    const Case cases[] = {
        {"aaa bbb", 5.5f, {0, 4}},
        {"aaa bbb ccc", 8.0f, {0, 8}},
        {"abcdefgh", 3.0f, {0, 3, 6}},
        {"aa\nbbbb", 3.0f, {0, 3, 6}},
        {"a  b", 1.5f, {0, 3}},  // spaces hang past the edge
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        TextGenerator g;
        ASSERT_TRUE(g.Populate(c.text, Settings(Vector2(c.widthInAdvances * adv, 1000))));
        EXPECT_EQ(LineStarts(g), c.starts);
    }
    // An ideograph is a break opportunity on either side (the installed faces have no CJK
    // glyphs, so it takes no room here): "a" + ideograph + "bcd" breaks after it, where the
    // same text with a letter there breaks mid-word one unit later.
    TextGenerationSettings s = Settings(Vector2(3.5f * adv, 1000));
    TextGenerator g;
    // The literal is split because b, c and d are hex digits and would otherwise be read as part
    // of the \x80 escape. The three bytes are one UTF-16 unit, so the second line starts at 2.
    ASSERT_TRUE(g.Populate("a\xE4\xB8\x80" "bcd", s));
    EXPECT_EQ(LineStarts(g), (std::vector<int>{0, 2}));
    ASSERT_TRUE(g.Populate("axbcd", s));
    EXPECT_EQ(LineStarts(g), (std::vector<int>{0, 3}));
    s.horizontalOverflow = HorizontalWrapMode::Overflow;
    ASSERT_TRUE(g.Populate("aaa bbb ccc", s));
    EXPECT_EQ(g.lineCount(), 1);
}

TEST(TextGenerator, VerticalTruncationDropsWholeLines) {
    const int lineHeight = Mono()->lineHeight(20);
    TextGenerator g;
    // Room for two and a half lines. The third is still laid out and counted, so lineCount is 3
    // and characterCount 8, but its two units are not visible and get no quads.
    TextGenerationSettings s = Settings(Vector2(1000, 2.5f * lineHeight));
    ASSERT_TRUE(g.Populate("ab\ncd\nef", s));
    EXPECT_EQ(g.lineCount(), 3);
    EXPECT_EQ(g.characterCount(), 8);
    // Visible units include the line breaks of the lines that are kept: "ab\n" and "cd\n" make 6.
    EXPECT_EQ(g.characterCountVisible(), 6);
    EXPECT_EQ(g.vertexCount(), 16);
    s.verticalOverflow = VerticalWrapMode::Overflow;
    ASSERT_TRUE(g.Populate("ab\ncd\nef", s));
    EXPECT_EQ(g.characterCountVisible(), 8);
    EXPECT_EQ(g.vertexCount(), 24);
    s.verticalOverflow = VerticalWrapMode::Truncate;
    s.generationExtents = Vector2(1000, 0.5f * lineHeight);
    ASSERT_TRUE(g.Populate("ab\ncd", s));
    EXPECT_EQ(g.characterCountVisible(), 0) << "not even the first line fits";
    EXPECT_EQ(g.vertexCount(), 0);
}

TEST(TextGenerator, NineAlignmentsPlaceTheBlockInTheRect) {
    const int adv = MonoAdvance(20);
    const int lineHeight = Mono()->lineHeight(20);
    const float W = 200, H = 100;
    for (int a = 0; a < 9; ++a) {
        SCOPED_TRACE(a);
        TextGenerationSettings s = Settings(Vector2(W, H));
        s.pivot = Vector2(0.5f, 0.5f);
        // The nine values run row by row, so a % 3 picks left, centre or right and a / 3 picks
        // top, middle or bottom. With the pivot in the centre the rect spans -100 to 100 and -50
        // to 50; value 5, for example, is middle right and starts at 100 - 4 * adv with its top at
        // half a line height.
        s.textAnchor = TextAnchor(a);
        TextGenerator g;
        ASSERT_TRUE(g.Populate("abcd", s));
        // The pen at the first unit and the line's top.
        float left = g.characters()[0].cursorPos.x, top = g.lines()[0].topY;
        float wantLeft = a % 3 == 0 ? -W / 2 : a % 3 == 1 ? -2.0f * adv : W / 2 - 4.0f * adv;
        float wantTop = a / 3 == 0 ? H / 2 : a / 3 == 1 ? lineHeight / 2.0f : -H / 2 + lineHeight;
        // The tolerance of one unit leaves room for rounding to whole pixels.
        EXPECT_NEAR(left, wantLeft, 1.0f);
        EXPECT_NEAR(top, wantTop, 1.0f);
    }
}

TEST(TextGenerator, BestFitTakesTheLargestSizeThatFits) {
    TextGenerationSettings s = Settings(Vector2(200, 60));
    s.resizeTextForBestFit = true;
    s.resizeTextMinSize = 4;
    s.resizeTextMaxSize = 80;
    TextGenerator g;
    ASSERT_TRUE(g.Populate("one two three four five", s));
    int used = g.fontSizeUsedForBestFit();
    EXPECT_GT(used, 4);
    EXPECT_LT(used, 80);
    TextGenerationSettings at = s;
    at.resizeTextForBestFit = false;
    // A second generator measures the text with best fit off, at the chosen size and one above it.
    // Together the two checks show that the result is the largest size that fits in a height of
    // 60, and not merely one that does.
    TextGenerator check;
    at.fontSize = used;
    EXPECT_LE(check.GetPreferredHeight("one two three four five", at), 60.0f);
    at.fontSize = used + 1;
    EXPECT_GT(check.GetPreferredHeight("one two three four five", at), 60.0f) << "one size up no longer fits";
    EXPECT_EQ(g.characterCountVisible(), g.characterCount());

    s.resizeTextMaxSize = 12;
    ASSERT_TRUE(g.Populate("one two three four five", s));
    EXPECT_EQ(g.fontSizeUsedForBestFit(), 12) << "capped by the largest size";
    // When even the minimum is too large the minimum is used anyway, and Populate still succeeds.
    s.generationExtents = Vector2(5, 5);
    ASSERT_TRUE(g.Populate("one two three four five", s));
    EXPECT_EQ(g.fontSizeUsedForBestFit(), 4) << "nothing fits: the smallest size";
}

TEST(TextGenerator, ScaleFactorMakesGlyphsAtPixelSizeAndReportsLocalUnits) {
    TextGenerator one, two;
    TextGenerationSettings s = Settings(Vector2(0, 0));
    float w1 = one.GetPreferredWidth("abcd", s);
    s.scaleFactor = 2.0f;
    float w2 = two.GetPreferredWidth("abcd", s);
    // Glyphs are made at 20 * 2 = 40 pixels and the width is divided by the scale again. Advances
    // are rounded at each size, so the two widths may differ slightly.
    EXPECT_NEAR(w1, w2, 1.0f);
    CharacterInfo info;
    // A lookup only succeeds for a glyph that has been made. The font is shared, so a test that
    // requested an 'a' at size 40 earlier would make this pass by itself.
    EXPECT_TRUE(Mono()->GetCharacterInfo(U'a', info, 40)) << "made at twice the size";
}

TEST(TextGenerator, NoFontPopulatesNothing) {
    TextGenerator g;
    // Default settings carry no font. Populate reports that with false and leaves the generator
    // empty instead of falling back to the builtin font.
    TextGenerationSettings s;
    EXPECT_FALSE(g.Populate("abc", s));
    EXPECT_EQ(g.vertexCount(), 0);
    EXPECT_EQ(g.characterCount(), 0);
}
