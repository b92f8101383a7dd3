// Letter spacing and text expansion on laid-out texts: each character's quad moves sideways.
#include <gtest/gtest.h>

#include <random>
#include <regex>
#include <string>
#include <vector>

#include "EffectTestSupport.h"
#include "framework/ui/effects/UILetterSpacing.h"
#include "framework/ui/effects/UITextExpand.h"
#include "platform/ui/Text.h"
#include "support/LogCapture.h"
#include "support/UITestSupport.h"

using namespace Zemble;
using namespace Takrel;
using EffectTests::Stream;
using UITests::UIScene;
using Zemble::UI::Text;

namespace {

Text* AddText(UIScene& ui, const std::string& s, Vector2 size = {400, 100}) {
    Text* t = ui.Add<Text>("Text", size);
    t->SetFont(Font::builtin());
    t->SetFontSize(20);
    // The expected moves in this file rest on this size: at 20, a spacing of 0.1 puts each
    // character 2 units further along than the one before. The default width of 400 keeps the
    // short texts from wrapping.
    t->SetText(s);
    return t;
}

// How far each character's quad moved in x under the effects of type E (all six corners alike).
template <class E>
std::vector<float> Moves(Text* text) {
    // Both streams come from the same text with its other components unchanged, so the difference
    // is the work of the E effects alone. They are all left enabled on return, even one that was
    // disabled before the call.
    std::vector<E*> effects = text->gameObject()->GetComponents<E>();
    for (E* e : effects) e->SetEnabled(false);
    std::vector<UIVertex> own = Stream(text);
    for (E* e : effects) e->SetEnabled(true);
    std::vector<UIVertex> moved = Stream(text);
    // A fatal assertion needs a function that returns void, so this check does not stop the
    // helper. That is why the loop below tests its bound against both lists.
    EXPECT_EQ(moved.size(), own.size());
    std::vector<float> out;
    for (size_t q = 0; q * 6 < own.size() && q * 6 < moved.size(); ++q) {
        // Corner 0 sets the quad's move and the other five must match it, which fails if a quad is
        // stretched or only partly moved.
        float d = moved[q * 6].position.x - own[q * 6].position.x;
        for (size_t k = 1; k < 6; ++k) EXPECT_NEAR(moved[q * 6 + k].position.x - own[q * 6 + k].position.x, d, 1e-3f);
        out.push_back(d);
    }
    return out;
}

void ExpectMoves(const std::vector<float>& got, const std::vector<float>& want) {
    // Stops before the loop could read past the end of the shorter list. It returns only from this
    // helper, and the calling test goes on.
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i) EXPECT_NEAR(got[i], want[i], 0.01f) << "character " << i;
}

} // namespace

TEST(UILetterSpacing, SpacesCharactersApartKeepingTheLineOnItsAlignment) {
    UIScene ui;
    Text* text = AddText(ui, "abcd");
    auto* spacing = text->gameObject()->AddComponent<UILetterSpacing>();
    spacing->SetSpacing(0.1f);
    // Four characters have three gaps of 2, so the line grows by 6. Left alignment takes back none
    // of it, centre takes back 3 and right all 6: the third character, at 2 x 2, ends at 4, 1 and
    // -2.
    struct Row {
        TextAnchor anchor;
        float spacing;
        std::vector<float> moves;
    } rows[] = {
        {TextAnchor::UpperLeft, 0.1f, {0, 2, 4, 6}},
        {TextAnchor::MiddleCenter, 0.1f, {-3, -1, 1, 3}},
        {TextAnchor::LowerRight, 0.1f, {-6, -4, -2, 0}},
        {TextAnchor::UpperLeft, -0.1f, {0, -2, -4, -6}},
        {TextAnchor::UpperLeft, 0.0f, {0, 0, 0, 0}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(static_cast<int>(row.anchor));
        text->SetAlignment(row.anchor);
        spacing->SetSpacing(row.spacing);
        ExpectMoves(Moves<UILetterSpacing>(text), row.moves);
    }
}

TEST(UILetterSpacing, FollowsTheLaidOutLinesAndLeavesATrailingSpaceOutOfTheShift) {
    UIScene ui;
    Text* text = AddText(ui, "ab");
    float two = text->preferredWidth();
    // One unit more than the width of "ab" leaves room for two letters but not for the five
    // characters set next, so the text has to wrap.
    text->rectTransform()->SetSizeDelta(Vector2(two + 1, 100));
    text->SetText("ab cd");
    text->SetAlignment(TextAnchor::UpperCenter);
    auto* spacing = text->gameObject()->AddComponent<UILetterSpacing>();
    spacing->SetSpacing(0.1f);
    // The first line has three characters, but the space at its end is left out of the centring:
    // one gap of 2 gives a shift of 1 and moves of -1, 1, 3. Counting the space would give a shift
    // of 2 and moves of -2, 0, 2.
    std::vector<float> moves = Moves<UILetterSpacing>(text);
    const auto& lines = text->cachedTextGenerator().lines();
    ASSERT_EQ(lines.size(), 2u);
    ASSERT_EQ(lines[1].startCharIdx, 3) << "wrapped after the space";
    // "ab ": one gap for the shift; "cd": one gap.
    ExpectMoves(moves, {-1, 1, 3, -1, 1});

    // Broken lines: the break ends the piece and is no gap either, each line restarts.
    text->rectTransform()->SetSizeDelta(Vector2(400, 100));
    text->SetAlignment(TextAnchor::UpperLeft);
    // Six characters give six quads, the break among them. The break's quad moves by 6, as a
    // fourth character would, and d starts again at 0.
    text->SetText("abc\nde");
    ExpectMoves(Moves<UILetterSpacing>(text), {0, 2, 4, 6, 0, 2});
}

TEST(UILetterSpacing, RichTextTagsTakeNoSlot) {
    UIScene ui;
    Text* text = AddText(ui, "a<b>b</b>");
    auto* spacing = text->gameObject()->AddComponent<UILetterSpacing>();
    spacing->SetSpacing(0.1f);
    // The tag's last character takes the slot before the tag; the rest of it stays.
    ExpectMoves(Moves<UILetterSpacing>(text), {0, 0, 0, 0, 2, 0, 0, 0, 2});
    // Centring tells the quads that were never touched from those moved by 0. With a shift of 1
    // the untouched ones stay at 0, while each tag's closing '>' moves with the letter before the
    // tag, by -1 and by 1.
    text->SetAlignment(TextAnchor::UpperCenter);
    ExpectMoves(Moves<UILetterSpacing>(text), {-1, 0, 0, -1, 1, 0, 0, 0, 1});

    text->SetText("x<color=#ff0000>y</color>z");
    text->SetAlignment(TextAnchor::UpperLeft);
    std::vector<float> moves = Moves<UILetterSpacing>(text);
    ASSERT_EQ(moves.size(), 26u);
    // The opening tag fills indices 1 to 15 and the closing one 17 to 24, which leaves y at 16 and
    // z at 25. They are the second and third visible characters and so move by 2 and 4.
    EXPECT_NEAR(moves[16], 2, 0.01f) << "y";
    EXPECT_NEAR(moves[25], 4, 0.01f) << "z";

    // Without rich text the tags are characters like any other.
    text->SetSupportRichText(false);
    text->SetText("a<b>b");
    ExpectMoves(Moves<UILetterSpacing>(text), {0, 2, 4, 6, 8});

    int without = 0;
    // The count passed by reference receives the number of characters outside the tags: 21 in all,
    // less 9 + 7 + 3 for the three tags, leaves x and y.
    auto tags = UILetterSpacing::GetRegexMatchedTags(u"<size=12>x</size><i>y", without);
    ASSERT_EQ(tags.size(), 3u);
    EXPECT_EQ(tags[0].index, 0);
    EXPECT_EQ(tags[0].length, 9);
    EXPECT_EQ(tags[1].index, 10);
    EXPECT_EQ(tags[2].index, 17);
    EXPECT_EQ(without, 2);
    tags = UILetterSpacing::GetRegexMatchedTags(u"<color=a>b<color=c>", without);
    ASSERT_EQ(tags.size(), 2u) << "lazy: two tags, not one running to the last '>'";
    EXPECT_EQ(without, 1);
}

// The tags as the pattern in RegexTags finds them, for comparison on short texts.
static std::vector<std::pair<int, int>> PatternTags(const std::u16string& piece) {
    static const std::wregex tags(std::wstring(UILetterSpacing::RegexTags,
                                               UILetterSpacing::RegexTags + std::char_traits<char>::length(UILetterSpacing::RegexTags)),
                                  std::regex::ECMAScript);
    // The standard library has no regex for char16_t, so each UTF-16 unit becomes one wide
    // character. Surrogate pairs are not joined, which keeps positions and lengths in the same
    // units as the scanner's. The iterators point into this string, so it has to outlive the loop.
    std::wstring wide(piece.begin(), piece.end());
    std::vector<std::pair<int, int>> out;
    for (auto it = std::wsregex_iterator(wide.begin(), wide.end(), tags); it != std::wsregex_iterator(); ++it)
        out.emplace_back(static_cast<int>(it->position()), static_cast<int>(it->length()));
    return out;
}

static std::vector<std::pair<int, int>> ScannedTags(const std::u16string& piece, int& without) {
    std::vector<std::pair<int, int>> out;
    for (const auto& m : UILetterSpacing::GetRegexMatchedTags(piece, without)) out.emplace_back(m.index, m.length);
    return out;
}

TEST(UILetterSpacing, TagsAsThePatternFindsThem) {
    // These are places where a hand-written scan could part from the pattern: unclosed and empty
    // tags, line ends inside a value, one tag within another, an upper-case name, and a character
    // that takes two UTF-16 units.
    const std::u16string cases[] = {
        u"", u"plain", u"<b>x</b>", u"<size=>x", u"<size=12", u"<color=a\nb>c", u"<color=a\rb>", u"<color=a\u2028>",
        u"<color=<b>>", u"<<b>>", u"</color=x>", u"<material=m>t</material>", u"<B>x", u"<i><i></i", u"<size=1>>",
        u"<color=#ff0000>red</color><size=2>", u"x<colo", u"<color=\u00e9\U0001F600>",
    };
    for (const std::u16string& c : cases) {
        // Starting at -1 exposes a scan that returns without setting the count, even for the empty
        // text, where the right answer is 0.
        int without = -1;
        const auto scanned = ScannedTags(c, without);
        EXPECT_EQ(scanned, PatternTags(c)) << std::string(c.begin(), c.end());
        // Matches never overlap, so their lengths add up to what was removed and the remainder
        // must equal the reported count.
        int removed = 0;
        for (const auto& m : scanned) removed += m.second;
        EXPECT_EQ(without, static_cast<int>(c.size()) - removed);
    }
    // Texts drawn from the pattern's own pieces, reproducibly.
    const std::u16string pieces[] = {u"<", u">", u"/", u"b", u"i", u"size=", u"color=", u"material=", u"x", u"\n", u"<b>", u"</size>"};
    // The standard fixes the number sequence of mt19937 for a given seed. Taking plain remainders,
    // not a distribution whose results may differ between libraries, gives the same texts
    // everywhere.
    std::mt19937 random(75);
    for (int round = 0; round < 3000; ++round) {
        std::u16string text;
        // Between 0 and 11 pieces, so empty texts occur as well, and the texts stay short enough
        // for the pattern's matcher.
        const int count = static_cast<int>(random() % 12);
        for (int k = 0; k < count; ++k) text += pieces[random() % std::size(pieces)];
        int without = 0;
        ASSERT_EQ(ScannedTags(text, without), PatternTags(text)) << std::string(text.begin(), text.end());
    }
}

TEST(UILetterSpacing, LongLineAfterAnUnclosedTag) {
    // The pattern's matcher ran out of stack here; the scan is linear in the line's length.
    std::u16string line = u"<color=" + std::u16string(200000, u'a');
    int without = 0;
    EXPECT_TRUE(UILetterSpacing::GetRegexMatchedTags(line, without).empty());
    // A tag that is never closed counts as plain text: its 7 opening characters and the 200000
    // after them all remain.
    EXPECT_EQ(without, 200007);
    // Closing the tag turns the same text into one match of 7 + 200000 + 1 characters, with b as
    // the only character left outside.
    line += u">b</color>";
    const auto tags = UILetterSpacing::GetRegexMatchedTags(line, without);
    ASSERT_EQ(tags.size(), 2u);
    EXPECT_EQ(tags[0].length, 200008);
    EXPECT_EQ(without, 1);
    // Many openings with no close: each one looks at most once past itself.
    std::u16string openings;
    // This makes 240000 characters. A scan running from each opening to the end of the line would
    // read about 4.8 billion of them, so a slip back to that shows up as a very slow test.
    for (int k = 0; k < 40000; ++k) openings += u"<size=";
    EXPECT_TRUE(UILetterSpacing::GetRegexMatchedTags(openings, without).empty());
}

TEST(UILetterSpacing, StopsAtTheLastVisibleCharacter) {
    UIScene ui;
    Text* text = AddText(ui, "abcd\nefgh");
    // A height of one and a half lines holds only the first, so the layout cuts "efgh" off. The
    // visible characters are the four letters and the break after them.
    text->rectTransform()->SetSizeDelta(Vector2(400, Font::builtin()->lineHeight(20) * 1.5f));
    auto* spacing = text->gameObject()->AddComponent<UILetterSpacing>();
    spacing->SetSpacing(0.1f);
    std::vector<float> moves = Moves<UILetterSpacing>(text);
    ASSERT_EQ(text->cachedTextGenerator().characterCountVisible(), 5);
    ExpectMoves(moves, {0, 2, 4, 6, 8});

    // Fewer quads than characters in the list: the pass stops where they end.
    std::vector<UIVertex> list = EffectTests::Quads(3, true);
    spacing->Modify(list, *text, 0.1f);
    // Only three quads stand against nine characters of text. The third starts at x 20 and moves
    // by two steps of 2; the characters after it have no vertices to write to.
    EXPECT_FLOAT_EQ(list[2 * 6].position.x, 20 + 4);
}

TEST(UILetterSpacing, WarnsWithoutAText) {
    UIScene ui;
    Text* text = AddText(ui, "ab");
    auto* spacing = text->gameObject()->AddComponent<UILetterSpacing>();
    auto* expand = text->gameObject()->AddComponent<UITextExpand>();
    // The object is fetched first because the text pointer may not be used once the text is
    // destroyed. The two effects stay reachable through their own pointers.
    GameObject* go = text->gameObject();
    Object::DestroyImmediate(text);
    if (go->GetComponent<Text>()) GTEST_SKIP() << "the text cannot be taken from its effects";
    VertexHelper vh;
    UIVertex quad[4];
    // The helper needs vertices, since an empty set ends the work before the text is looked for
    // and neither warning would appear.
    vh.AddUIVertexQuad(quad);
    testsupport::LogCapture log;
    spacing->ModifyMesh(vh);
    expand->ModifyMesh(vh);
    EXPECT_EQ(log.Count(LogType::Warning), 2);
    // Both effects log the same words, so the count of 2 stands for one warning from each.
    EXPECT_EQ(log.Count("LetterSpacing: Missing Text component"), 2);
    // Still the four corners that were added: the mesh was not rebuilt as a list of triangles,
    // which would have six vertices.
    EXPECT_EQ(vh.currentVertCount(), 4);
}

TEST(UITextExpand, StretchesTheLineToTheTargetWidth) {
    UIScene ui;
    Text* text = AddText(ui, "abcd");
    auto* expand = text->gameObject()->AddComponent<UITextExpand>();
    const float preferred = text->preferredWidth();
    // The extra 80 is shared by the three gaps of "abcd", 26.667 each. Centring takes back 40 and
    // right alignment 80. With one gap skipped the other two get 40 each.
    expand->fitWidth = preferred + 80;
    struct Row {
        const char* what;
        TextAnchor anchor;
        // Gaps are counted from 0, so 1 is the gap between b and c, and those two move alike.
        // Negative numbers count from the end, so -1 is the gap before d.
        std::vector<int> skips;
        std::vector<float> moves;
    } rows[] = {
        {"left", TextAnchor::UpperLeft, {}, {0, 26.667f, 53.333f, 80}},
        {"centred", TextAnchor::MiddleCenter, {}, {-40, -13.333f, 13.333f, 40}},
        {"right", TextAnchor::UpperRight, {}, {-80, -53.333f, -26.667f, 0}},
        {"gap 1 skipped", TextAnchor::UpperLeft, {1}, {0, 40, 40, 80}},
        {"last gap skipped", TextAnchor::UpperLeft, {-1}, {0, 40, 80, 80}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        text->SetAlignment(row.anchor);
        expand->skips = row.skips;
        ExpectMoves(Moves<UITextExpand>(text), row.moves);
    }

    // The UI transform's width when no target is set.
    expand->skips.clear();
    text->SetAlignment(TextAnchor::UpperLeft);
    expand->fitWidth = -1;
    // The rectangle is now 30 wider than the text, which gives 10 for each of the three gaps.
    text->rectTransform()->SetSizeDelta(Vector2(preferred + 30, 100));
    ExpectMoves(Moves<UITextExpand>(text), {0, 10, 20, 30});
}

TEST(UITextExpand, LeavesTextsThatCannotOrNeedNotStretch) {
    UIScene ui;
    Text* text = AddText(ui, "abcd");
    auto* expand = text->gameObject()->AddComponent<UITextExpand>();
    // The target is one unit narrower than the text. The effect only stretches, so it must not
    // pull the characters together.
    expand->fitWidth = text->preferredWidth() - 1;
    ExpectMoves(Moves<UITextExpand>(text), {0, 0, 0, 0});  // already wider than the target

    text->SetText("a");
    // The target is far wider than one letter, so having no gap to divide the extra by is the only
    // reason left for standing still.
    expand->fitWidth = 300;
    ExpectMoves(Moves<UITextExpand>(text), {0});  // no gap

    // More characters than quads: the moves made are dropped with the rest.
    text->SetText("a\nb\nc\nd");
    // Two and a half lines leave room for a and b with their breaks, four of the seven characters.
    text->rectTransform()->SetSizeDelta(Vector2(400, Font::builtin()->lineHeight(20) * 2.5f));
    std::vector<float> moves = Moves<UITextExpand>(text);
    ASSERT_EQ(text->cachedTextGenerator().characterCountVisible(), 4);
    ExpectMoves(moves, {0, 0, 0, 0});

    // Lines of their own: each spreads its own gaps, a break's quad is passed over.
    text->rectTransform()->SetSizeDelta(Vector2(400, 100));
    text->SetText("ab\ncd");
    // The width is read after the new text is set, because the target has to be relative to this
    // string and not to the one before it.
    expand->fitWidth = text->preferredWidth() + 20;
    // 20 extra over the text's 5 - 1 gaps: 5 per gap, each line keeps its own gaps.
    ExpectMoves(Moves<UITextExpand>(text), {0, 5, 0, 0, 5});
}
