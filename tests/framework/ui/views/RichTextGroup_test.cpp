/*
 * Checks how a rich text group turns tagged text, line feeds and embedded objects into children of
 * a flow layout, and how Clear pools or destroys those children. Each test builds a RichScene,
 * whose row of 30 and characters of width 10 make the cuts predictable, feeds the group and
 * inspects the result. The pool belongs to the group class, not to an instance, so pieces left in
 * it would carry over into the next test; the scene therefore empties its own class's pool at both
 * ends.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/ui/views/FlowLayoutGroup.h"
#include "framework/ui/views/FlowLayoutGroup2.h"
#include "framework/ui/views/RichTextGroup.h"
#include "framework/ui/views/RichTextGroup2.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/Text.h"
#include "support/LogCapture.h"
#include "support/UITestSupport.h"

using namespace Zemble;
using Takrel::RichTextBase;
using Takrel::RichTextGroup;
using Takrel::RichTextGroup2;

namespace {

// A monospaced font at the size where every character advances 10.
struct TenWideFont {
    Font* font = nullptr;
    int size = 0;
    // Tries sizes 8 to 39 and keeps the first at which 'a' advances exactly 10; one glyph is
    // enough in a monospaced font. EXPECT does not stop a test, so without a match it runs on with
    // size 0.
    TenWideFont() {
        std::string path = Font::FindFontFile("DejaVuSansMono.ttf");
        EXPECT_FALSE(path.empty()) << "DejaVuSansMono.ttf is not installed (fonts-dejavu-core)";
        font = Font::CreateFromFile(path);
        for (int s = 8; s < 40 && font; ++s) {
            // The glyph must be requested at this size before its metrics can be read.
            font->RequestCharactersInTexture(u"a", s);
            CharacterInfo info;
            if (font->GetCharacterInfo(U'a', info, s) && info.advance == 10) {
                size = s;
                break;
            }
        }
        EXPECT_GT(size, 0) << "no size with an advance of 10";
    }
};

// A rich text group of kind G over flow kind F, wrapping at 30.
template <class G, class F>
struct RichScene {
    UITests::UIScene ui{800, 600};
    TenWideFont font;
    F* flow = nullptr;
    G* rich = nullptr;
    Transform* poolRoot = nullptr;

    RichScene() {
        G::ClearPool();
        flow = ui.Add<F>("Rich", {30, 200});
        flow->workingRowWidth = 30;
        auto* prefab = ui.Add<UI::Text>("Template", {100, 20});
        prefab->SetFont(font.font);
        prefab->SetFontSize(font.size);
        rich = flow->gameObject()->template AddComponent<G>();
        rich->textPrefab = prefab;
        poolRoot = GameObject::Create("Pool")->transform();
    }
    // The destructor body runs before the members are destroyed, so the pool is emptied while ui
    // still exists.
    ~RichScene() { G::ClearPool(); }

    // Lists the children in order: a text piece gives its string, tags included, and anything
    // without a Text gives its name in brackets, so spacers show up in the sequence. Every child
    // must still be alive.
    std::vector<std::string> Texts() const {
        std::vector<std::string> texts;
        for (const Ref<GameObject>& child : rich->childrens) {
            GameObject* go = child.get();
            auto* t = go->GetComponent<UI::Text>();
            texts.push_back(t ? t->text() : "[" + go->name() + "]");
        }
        return texts;
    }
};

GameObject* Rect(const std::string& name, Vector2 size) {
    GameObject* go = GameObject::Create(name);
    go->AddComponent<RectTransform>()->SetSizeDelta(size);
    return go;
}

using Scene = RichScene<RichTextGroup, Takrel::FlowLayoutGroup>;

TEST(RichTextGroup, TextIsCutToTheRowWithTagsKeptBalanced) {
    struct Case {
        std::string text;
        std::vector<std::string> pieces;
    };
    // Tags take no width, so a row holds two visible characters: "abcd" splits after "ab", and a
    // colour span cut there is closed in the first piece and reopened in the second. The "<" in
    // "a<b" starts no complete tag, so it counts as a character and pushes "b" into the next
    // piece.
    const std::vector<Case> cases = {
        {"abcd", {"ab", "cd"}},
        {"<color=red>abcd</color>", {"<color=red>ab</color>", "<color=red>cd</color>"}},
        {"a<b>b</b>", {"a<b>b</b>"}},
        {"a<b", {"a<", "b"}},
        {"ab\ncd", {"ab", "[RichTextNewLine]", "cd"}},
    };
    for (const Case& c : cases) {
        // A new scene for each case, so childrens holds only that case's pieces.
        Scene s;
        s.rich->AddText(c.text);
        EXPECT_EQ(s.Texts(), c.pieces) << c.text;
        for (const Ref<GameObject>& go : s.rich->childrens) {
            EXPECT_EQ(go->transform()->parent(), s.flow->transform()) << c.text;
            // A spacer has no Text and skips these checks. The group has already cut the text to
            // the row, so the Text itself must neither wrap nor truncate it.
            if (auto* t = go->GetComponent<UI::Text>()) {
                EXPECT_EQ(t->horizontalOverflow(), HorizontalWrapMode::Overflow);
                EXPECT_EQ(t->verticalOverflow(), VerticalWrapMode::Overflow);
                EXPECT_EQ(go->name(), "RichTextItem");
            }
        }
    }
}

TEST(RichTextGroup, LineFeedSpacerFillsTheRestOfTheRow) {
    Scene s;
    s.rich->AddText("ab\ncd");
    GameObject* spacer = s.rich->childrens.at(1).get();
    ASSERT_EQ(spacer->name(), "RichTextNewLine");
    EXPECT_FLOAT_EQ(spacer->GetComponent<UI::LayoutElement>()->preferredWidth(), 30.0f - 0.001f) << "LastRowWidth is 0 before a layout pass";
    // The row is 30 wide, so a last row of 40 would leave -10 for the spacer.
    s.flow->SetLastRowWidth(40);
    s.rich->AddNewLine();
    EXPECT_EQ(s.rich->childrens.back()->GetComponent<UI::LayoutElement>()->preferredWidth(), 0.0f) << "never below 0";
}

TEST(RichTextGroup, PoolKeepsThirtyPerKindAndHandsBackInReverse) {
    Scene s;
    RichTextGroup::SetPool(s.poolRoot, nullptr);
    std::string text;
    // 70 characters at two to a row make 35 text pieces, at indices 0 to 34; the spacer follows at
    // 35.
    for (int i = 0; i < 35; ++i) text += "ab";
    s.rich->AddText(text);
    s.rich->AddNewLine();
    ASSERT_EQ(s.rich->childrens.size(), 36u);
    std::vector<GameObject*> pieces;
    for (const Ref<GameObject>& child : s.rich->childrens) pieces.push_back(child.get());
    s.rich->Clear();
    EXPECT_TRUE(s.rich->childrens.empty());
    auto& pool = RichTextGroup::ClassWidePool();
    EXPECT_EQ(pool.TextItemCacheCount, 30);
    EXPECT_EQ(pool.NewLineCacheCount, 1);
    // 30 of the 35 text pieces plus the one spacer; the limit is counted separately for each kind.
    EXPECT_EQ(RichTextGroup::PooledCount(), 31u);
    EXPECT_FALSE(pieces[29]->activeSelf());
    EXPECT_EQ(pieces[29]->transform()->parent(), s.poolRoot);
    // Pooled pieces must survive a frame, in contrast to those destroyed by a Clear without a
    // pool.
    s.ui.frames.Step();
    EXPECT_EQ(s.rich->PopPool("RichTextItem"), pieces[29]) << "the last one in comes out first";
    EXPECT_TRUE(pieces[29]->activeSelf());
    EXPECT_EQ(s.rich->PopPool("RichTextItem"), pieces[28]);

    // A pooled spacer comes back with its one layout element.
    s.rich->AddNewLine();
    EXPECT_EQ(s.rich->childrens.back().get(), pieces[35]);
    EXPECT_EQ(pieces[35]->GetComponents<UI::LayoutElement>().size(), 1u);

    RichTextGroup::ClearPool();
    EXPECT_EQ(RichTextGroup::PooledCount(), 0u);
    EXPECT_EQ(s.rich->PopPool("RichTextItem"), nullptr);
}

TEST(RichTextGroup, ClearWithoutAPoolDestroysEveryPiece) {
    Scene s;
    s.rich->AddText("abcd\nef");
    // Clear empties childrens, so these references are copied first; a Ref tests false once its
    // object is destroyed.
    std::vector<Ref<GameObject>> pieces(s.rich->childrens.begin(), s.rich->childrens.end());
    s.rich->Clear();
    s.ui.frames.Step();
    for (const auto& p : pieces) EXPECT_FALSE(p) << "destroyed";
    EXPECT_EQ(s.flow->LastRowWidth(), 0.0f);
}

TEST(RichTextGroup, AnIconCountsItsTextFromTheStartWidth) {
    Scene s;
    // Wide enough for the expected 50 to fit on one row.
    s.flow->workingRowWidth = 100;
    GameObject* icon = Rect("Icon", {24, 24});
    auto* label = s.ui.Add<UI::Text>("Label", {10, 10}, {0, 0}, icon->transform());
    label->SetFont(s.font.font);
    label->SetFontSize(s.font.size);
    label->SetText("<b>abcd</b>");
    s.rich->AddObject(icon);
    EXPECT_FLOAT_EQ(s.rich->lastRowWidth, 50.0f) << "10 + four advances of 10, beyond the icon's 24";
    EXPECT_EQ(s.rich->childrens.back(), icon);
}

TEST(RichTextGroup2, ZeroWidthObjectsAndNewLinesAreStillGivenBack) {
    RichScene<RichTextGroup2, Takrel::FlowLayoutGroup2> s;
    std::vector<GameObject*> back;
    RichTextGroup2::SetPool(s.poolRoot, [&](GameObject* go) { back.push_back(go); });
    GameObject* flat = Rect("Flat", {0, 10});
    s.rich->AddObject(flat);
    s.rich->AddNewLine();
    ASSERT_EQ(s.rich->childrens.size(), 2u);
    EXPECT_EQ(s.rich->childrens[1]->name(), "NewLine");
    // The flat object goes to the callback, while the group's own spacer goes into the pool.
    s.rich->Clear();
    EXPECT_EQ(back, std::vector<GameObject*>{flat}) << "only the scripts' objects reach the callback";
    EXPECT_EQ(RichTextGroup2::ClassWidePool().NewLineCacheCount, 1);
    // Relies on earlier RichTextGroup scenes having emptied their pool, since this scene only
    // clears that of RichTextGroup2.
    EXPECT_EQ(RichTextGroup::PooledCount(), 0u) << "each class has its own pool";
}

} // namespace

// The scripts destroy a piece, an embedded object or the text template while the group still
// records them: Clear (pooled or not) and the next text skip what is gone.
TEST(RichTextGroup, PiecesAndTheTemplateDestroyedBehindItsBackAreSkipped) {
    for (bool pooled : {true, false}) {
        SCOPED_TRACE(pooled ? "pooled" : "no pool");
        RichScene<RichTextGroup, Takrel::FlowLayoutGroup> s;
        if (pooled) RichTextGroup::SetPool(s.poolRoot, nullptr);
        s.rich->AddText("abcd\nef");
        GameObject* icon = GameObject::Create("Icon");
        icon->AddComponent<RectTransform>()->SetSizeDelta({10, 10});
        s.rich->AddObject(icon);
        // "ab", "cd", the spacer, "ef" and the icon.
        ASSERT_EQ(s.rich->childrens.size(), 5u);
        // DestroyImmediate takes effect at once, so Clear meets the dead entries without a frame
        // in between.
        Object::DestroyImmediate(s.rich->childrens[0].get());
        Object::DestroyImmediate(icon);
        s.rich->Clear();
        EXPECT_TRUE(s.rich->childrens.empty());
        if (pooled) {
            // "cd", "ef" and the spacer remain once "ab" and the icon are gone.
            EXPECT_EQ(RichTextGroup::PooledCount(), 3u) << "the live text pieces and the spacer";
        }
        Object::DestroyImmediate(s.rich->textPrefab->gameObject());
        s.rich->AddText("gh");
        EXPECT_TRUE(s.rich->childrens.empty()) << "no template, no text";
        s.ui.frames.Step();
        RichTextGroup::ClearPool();
    }
}
