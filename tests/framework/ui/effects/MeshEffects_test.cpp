// The mesh-effect frame (the pooled list, the common rebuild steps, the corner sets and the
// colour rule) and the gradient, which shows most of them.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "EffectTestSupport.h"
#include "framework/ui/effects/UIGradient.h"
#include "framework/ui/effects/UIOuterBevel.h"
#include "framework/ui/effects/UIVertexListPool.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "support/UITestSupport.h"

using namespace Zemble;
using namespace Takrel;
using Zemble::UI::Text;
using EffectTests::Quads;
using EffectTests::Stream;
using UITests::UIScene;

namespace {

// Counts its Modify calls and hands back what it was told to.
class ProbeEffect : public UIMeshEffect {
    ZEMBLE_COMPONENT(ProbeEffect, UIMeshEffect)
public:
    int calls = 0;
    bool keep = false;
    // The list is shifted in place in both cases, and only the return value tells the frame
    // whether to take it: null means the graphic keeps the vertices it had before the call.
    std::vector<UIVertex>* Modify(std::vector<UIVertex>& list) override {
        ++calls;
        for (UIVertex& v : list) v.position.x += 100;
        return keep ? nullptr : &list;
    }

protected:
    using UIMeshEffect::Modify;
};

Text* AddText(UIScene& ui, const std::string& s, Vector2 size = {400, 100}) {
    Text* t = ui.Add<Text>("Text", size);
    t->SetFont(Font::builtin());
    t->SetFontSize(20);
    t->SetText(s);
    return t;
}

} // namespace

ZEMBLE_REGISTER_COMPONENT(ProbeEffect)

TEST(UIVertexListPool, HandsOutItsOneListOnceAndDropsASecondRelease) {
    while (UIVertexListPool::HasList()) UIVertexListPool::Get();
    // The pool is reached through static calls, so a list handed back earlier may still sit in it.
    // The loop above drains the slot, which makes both of these new lists.
    std::vector<UIVertex> a = UIVertexListPool::Get();
    std::vector<UIVertex> b = UIVertexListPool::Get();
    // Reserving gives each list a buffer of its own, without which data() could be null for both.
    // The sizes 64 and 32 also tell the two apart when one comes back.
    a.reserve(64);
    b.reserve(32);
    // Moving a vector carries its buffer along, so this address still identifies the first list
    // after it has gone through the pool. The pointer is only compared, never read.
    const UIVertex* kept = a.data();
    EXPECT_NE(a.data(), b.data()) << "two lists without a release between";
    UIVertexListPool::Release(std::move(a));
    UIVertexListPool::Release(std::move(b));  // the slot is full: dropped
    std::vector<UIVertex> again = UIVertexListPool::Get();
    EXPECT_EQ(again.data(), kept);
    EXPECT_GE(again.capacity(), 64u);
    EXPECT_FALSE(UIVertexListPool::HasList());
    EXPECT_EQ(UIVertexListPool::Get().capacity(), 0u) << "an empty slot gives a new list";
    UIVertexListPool::Release(std::move(again));
}

TEST(UIMeshEffect, RunsOnlyWhenActiveOnAVertexSetWithVerticesAndKeepsTheGraphicsOnNone) {
    UIScene ui;
    UI::Image* image = ui.Add<UI::Image>("Image", {40, 20});
    auto* probe = image->gameObject()->AddComponent<ProbeEffect>();
    std::vector<UIVertex> moved = Stream(image);
    ASSERT_EQ(moved.size(), 6u);
    EXPECT_EQ(probe->calls, 1);
    // The image is 40 wide and centred on its pivot, so its first vertex lies at x -20 and the
    // probe brings it to 80.
    EXPECT_FLOAT_EQ(moved[0].position.x, -20 + 100);

    // Modify still runs and still shifts its list here, which brings the call count to 2. Only the
    // null it returns makes the stream show -20 again.
    probe->keep = true;
    EXPECT_FLOAT_EQ(Stream(image)[0].position.x, -20) << "none returned: the graphic's own vertices";

    probe->SetEnabled(false);
    Stream(image);
    EXPECT_EQ(probe->calls, 2) << "inactive: skipped";
    // Enabled again so that the empty vertex set below is the only reason left for Modify not to
    // run.
    probe->SetEnabled(true);

    VertexHelper empty;
    probe->ModifyMesh(empty);
    EXPECT_EQ(probe->calls, 2) << "an empty vertex set reaches no Modify";
    EXPECT_EQ(empty.currentVertCount(), 0);
}

TEST(UIMeshEffect, ExtentsAreTheRectangleOrTheVerticesBounds) {
    UIScene ui;
    UI::Image* image = ui.Add<UI::Image>("Image", {40, 20});
    auto* probe = image->gameObject()->AddComponent<ProbeEffect>();
    UIMeshEffect::Extent full = UIMeshEffect::FullRectExtent(probe->rectTransform());
    EXPECT_EQ(full.xMin, -20);
    EXPECT_EQ(full.yMax, 10);
    EXPECT_EQ(full.width(), 40);
    std::vector<UIVertex> quads = Quads(3, true);
    // Vertex 7 belongs to the second of three quads. An extent taken from the first and last quads
    // alone would still give a top of 10, so 25 proves that the middle vertices are measured too.
    quads[7].position.y = 25;
    UIMeshEffect::Extent area = UIMeshEffect::TextAreaExtent(quads);
    EXPECT_EQ(area.xMin, 0);
    EXPECT_EQ(area.xMax, 30);
    EXPECT_EQ(area.yMin, 0);
    EXPECT_EQ(area.yMax, 25);
    // An empty list has no minimum or maximum to start from, and its extent must still come out
    // with a width of 0.
    EXPECT_EQ(UIMeshEffect::TextAreaExtent({}).width(), 0);
}

TEST(UIEffectMath, ColoursBecomeBytesByRoundingHalvesToEven) {
    // The value is clamped to 0..1, scaled by 255 and rounded, with exact halves going to the even
    // byte: 0.5 gives 127.5 and so 128, 0.3 gives 76.5 and so 76, 2.5 / 255 gives 2 and 3.5 / 255
    // gives 4. NaN must end as 0.
    struct Row {
        float value;
        int byte;
    } rows[] = {{0.0f, 0}, {1.0f, 255}, {0.5f, 128}, {0.3f, 76}, {2.0f / 255.0f, 2}, {2.5f / 255.0f, 2},
                {3.5f / 255.0f, 4}, {-1.0f, 0}, {7.0f, 255}, {std::nanf(""), 0}};
    for (const Row& row : rows) EXPECT_EQ(UIEffectMath::ToByte(row.value), row.byte) << row.value;
    EXPECT_EQ(UIEffectMath::Alpha(128, 255, true), 128);
    // Scaling multiplies the two bytes and divides by 255: 128 x 128 / 255 = 64.25, which rounds
    // to 64. With the flag off, as in the next check, no scaling takes place and 128 comes back.
    EXPECT_EQ(UIEffectMath::Alpha(128, 128, true), 64);
    EXPECT_EQ(UIEffectMath::Alpha(128, 128, false), 128);
    EXPECT_EQ(UIEffectMath::Alpha(255, 1, true), 1);
    EXPECT_EQ(UIEffectMath::Ratio(5, 0), 0.0f) << "a flat extent gives 0, never NaN";
}

TEST(UIGradient, LocalGradientsFollowTheCornerSetsOfTextsAndImages) {
    UIScene ui;
    auto* onText = AddText(ui, "ab")->gameObject()->AddComponent<UIGradient>();
    auto* onImage = ui.Add<UI::Image>("Image", {40, 20})->gameObject()->AddComponent<UIGradient>();
    struct Row {
        UIGradient* effect;
        bool text;
        UIGradient::GradientDirectionEnum direction;
        std::vector<int> firstColour;  // corners (i mod 6) that take Color1
    };
    // Text quads start at the top left and go top right, bottom right; image quads start at the
    // bottom left and go top left, top right. Corners 3 to 5 close the second triangle, repeating
    // corners 2 and 0 at 3 and 5. The same side of a quad therefore has different indices in the
    // two orders.
    const Row rows[] = {
        {onText, true, UIGradient::GradientDirectionEnum::Vertical, {0, 1, 5}},
        {onText, true, UIGradient::GradientDirectionEnum::Horizontal, {0, 4, 5}},
        {onImage, false, UIGradient::GradientDirectionEnum::Vertical, {1, 2, 3}},
        {onImage, false, UIGradient::GradientDirectionEnum::Horizontal, {0, 1, 5}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.text ? "text " : "image ") +
                     (row.direction == UIGradient::GradientDirectionEnum::Vertical ? "vertical" : "horizontal"));
        row.effect->SetGradientDirection(row.direction);
        // Modify writes into the list, so each row needs fresh quads. There are two of them to
        // show that a local gradient starts again at the second quad instead of running across
        // both.
        std::vector<UIVertex> list = Quads(2, row.text);
        row.effect->Modify(list);
        for (int i = 0; i < 12; ++i) {
            bool first = std::find(row.firstColour.begin(), row.firstColour.end(), i % 6) != row.firstColour.end();
            // With the default colours, Color1 has a red of 255 and Color2 a red of 0, so the red
            // channel alone tells which end of the gradient a corner took.
            EXPECT_EQ(list[i].color.r, first ? 255 : 0) << i;
            EXPECT_EQ(list[i].color.a, 255);
        }
        // The corner sets name the same places in both orders.
        for (int i = 0; i < 12; ++i) {
            // The integer division i / 6 gives the quad's number, so a left edge is x 0 for the
            // first quad and x 10 for the second. This checks the index sets above against real
            // positions.
            bool top = list[i].position.y == 10, left = list[i].position.x == 10.0f * (i / 6);
            bool wantFirst = row.direction == UIGradient::GradientDirectionEnum::Vertical ? top : left;
            EXPECT_EQ(list[i].color.r == 255, wantFirst) << i;
        }
    }
}

TEST(UIGradient, GlobalGradientsSpanTheVerticesOrTheRectangle) {
    UIScene ui;
    auto* effect = ui.Add<UI::Image>("Image", {200, 20})->gameObject()->AddComponent<UIGradient>();
    effect->SetGradientMode(UIGradient::GradientModeEnum::GlobalTextArea);
    // Two rows of quads: y 0..10 and 20..30.
    std::vector<UIVertex> list = Quads(1, false), upper = Quads(1, false);
    for (UIVertex& v : upper) v.position.y += 20;
    list.insert(list.end(), upper.begin(), upper.end());
    effect->Modify(list);
    // The area runs from y 0 to 30 and t is measured down from the top: (30 - 10) / 30 = 2/3.
    // Going from white to black, that leaves a red of 255 x 1/3 = 85.
    EXPECT_EQ(list[1].color.r, 85) << "the lower row's top at y 10: t = 2/3";
    EXPECT_EQ(list[6 + 1].color.r, 255) << "the top of the upper row";
    EXPECT_EQ(list[0].color.r, 0) << "the bottom of the lower row";
    EXPECT_EQ(list[6].color.r, 170) << "the upper row's bottom at y 20: t = 1/3";

    // Horizontal over the rectangle (-100..100), wider than the quads (0..10).
    effect->SetGradientMode(UIGradient::GradientModeEnum::GlobalFullRect);
    effect->SetGradientDirection(UIGradient::GradientDirectionEnum::Horizontal);
    list = Quads(1, false);
    effect->Modify(list);
    // Here t = (0 + 100) / 200 = 0.5, so red is 127.5 and the half goes to the even 128. At x 10
    // the red is 255 x 0.45 = 114.75, which rounds to 115.
    EXPECT_EQ(list[0].color.r, 128) << "x 0 is the middle of the rectangle";
    EXPECT_EQ(list[2].color.r, 115) << "x 10: t = 0.55";

    // A flat area: t is 0 everywhere, never NaN.
    effect->SetGradientMode(UIGradient::GradientModeEnum::GlobalTextArea);
    effect->SetGradientDirection(UIGradient::GradientDirectionEnum::Vertical);
    // With every vertex at y 3 the area has no height to divide by. A t of 0 puts all corners on
    // Color1, whose red is 255.
    for (UIVertex& v : list) v.position.y = 3;
    effect->Modify(list);
    for (const UIVertex& v : list) EXPECT_EQ(v.color.r, 255);
}

TEST(UIGradient, ColourModesAndTheGraphicsAlpha) {
    UIScene ui;
    auto* effect = ui.Add<UI::Image>("Image", {20, 10})->gameObject()->AddComponent<UIGradient>();
    // The two colours differ only in alpha, 1 against 0.5, so in each row below the top and bottom
    // corners share their red, green and blue and any difference between them comes from the alpha
    // rule.
    effect->SetColor1(Color(0.3f, 0.5f, 1.0f, 1.0f));
    effect->SetColor2(Color(0.3f, 0.5f, 1.0f, 0.5f));
    // The alphas by hand: override scales the gradient's 255 and 128 by the vertex's 128 / 255,
    // giving 128 and 64; multiply by opaque white leaves 255 and 128; add puts 255 on top of
    // either one and stops at 255.
    struct Row {
        const char* what;
        UIGradient::ColorModeEnum mode;
        Color32 vertex;
        Color32 top, bottom;
    } rows[] = {
        {"override keeps the vertex alpha scale", UIGradient::ColorModeEnum::Override, Color32(9, 9, 9, 128),
         Color32(76, 128, 255, 128), Color32(76, 128, 255, 64)},
        {"multiply with opaque white", UIGradient::ColorModeEnum::Multiply, Color32(255, 255, 255, 255),
         Color32(76, 128, 255, 255), Color32(76, 128, 255, 128)},
        {"add to opaque black saturates alpha", UIGradient::ColorModeEnum::Additive, Color32(0, 0, 0, 255),
         Color32(76, 128, 255, 255), Color32(76, 128, 255, 255)},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        effect->SetColorMode(row.mode);
        std::vector<UIVertex> list = Quads(1, false);
        for (UIVertex& v : list) v.color = row.vertex;
        effect->Modify(list);
        // In the image order vertex 1 is the top left corner and vertex 0 the bottom left, so
        // these two are the pure ends of a vertical gradient with no blending in between.
        EXPECT_EQ(list[1].color, row.top);
        EXPECT_EQ(list[0].color, row.bottom);
        EXPECT_EQ(list[0].uv0, Quads(1, false)[0].uv0) << "only the colour changes";
    }
    effect->SetUseGraphicAlpha(false);
    effect->SetColorMode(UIGradient::ColorModeEnum::Override);
    std::vector<UIVertex> list = Quads(1, false);
    for (UIVertex& v : list) v.color = Color32(0, 0, 0, 128);
    effect->Modify(list);
    // Were the vertex alpha of 128 still applied, this would be 64, as in the override row above.
    EXPECT_EQ(list[0].color.a, 128) << "the gradient's own alpha";
}

TEST(UIGradient, ParametersRebuildOnlyOnAChange) {
    UIScene ui;
    UI::Image* image = ui.Add<UI::Image>("Image", {20, 10});
    auto* effect = image->gameObject()->AddComponent<UIGradient>();
    // Building the scene marks the image dirty. The update clears that mark, so the flag read
    // below can only come from the setters.
    ui.Update();
    effect->SetColor1(Color(1, 1, 1, 1));
    // 1 - 5e-6 is a different float from 1, yet it falls within the tolerance of the comparison
    // and must not count as a change. The two setters after it pass the values the effect already
    // has.
    effect->SetColor1(Color(1, 1, 1 - 5e-6f, 1));
    effect->SetUseGraphicAlpha(true);
    effect->SetGradientMode(UIGradient::GradientModeEnum::Local);
    EXPECT_FALSE(image->verticesDirty());
    effect->SetColor2(Color(1, 0, 0, 1));
    EXPECT_TRUE(image->verticesDirty());
    EXPECT_EQ(effect->Color2(), Color(1, 0, 0, 1));
}

TEST(UIGradient, RunsInComponentOrderWithTheOtherEffects) {
    UIScene ui;
    Text* after = AddText(ui, "ab");
    // The order of the AddComponent calls is the whole difference between the two texts: each
    // effect receives the vertices left by the one added before it.
    after->gameObject()->AddComponent<UIOuterBevel>();
    after->gameObject()->AddComponent<UIGradient>()->SetColor2(Color(0, 0, 1, 1));
    Text* before = AddText(ui, "ab");
    before->gameObject()->AddComponent<UIGradient>()->SetColor2(Color(0, 0, 1, 1));
    before->gameObject()->AddComponent<UIOuterBevel>();

    std::vector<UIVertex> a = Stream(after), b = Stream(before);
    // Two characters make 12 vertices, and the bevel's output holds six such layers: the copies
    // first and the text itself in the last 12.
    ASSERT_EQ(a.size(), 6u * 12u);
    ASSERT_EQ(b.size(), a.size());
    // Vertex 0 is the first shadow layer's top-left corner; the text's own come last.
    EXPECT_EQ(a[0].color, Color32(255, 255, 255, 255)) << "after the bevel: its copies take the gradient";
    // Corner 2 of a text quad is at the bottom right, so it takes Color2, here blue, while corner
    // 0 at the top left takes the white Color1.
    EXPECT_EQ(a[2].color, Color32(0, 0, 255, 255));
    EXPECT_EQ(b[0].color, Color32(0, 0, 0, 255)) << "before it: the shadow keeps its colour";
    EXPECT_EQ(b[2].color, Color32(0, 0, 0, 255));
    EXPECT_EQ(b[4 * 12].color, Color32(255, 255, 255, 255)) << "a highlight layer";
    for (int i = 5 * 12; i < 6 * 12; ++i) {
        EXPECT_EQ(a[i].color, b[i].color) << "the text's own vertices carry the gradient both ways, " << i;
        // The second argument selects the text corner order. Top corners are white with a red of
        // 255, bottom ones blue with a red of 0.
        EXPECT_EQ(b[i].color.r, UIMeshEffect::IsTop(i % 6, true) ? 255 : 0) << i;
    }
}
