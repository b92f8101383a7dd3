// The outer and inner bevels and the depth effect.
#include <gtest/gtest.h>

#include <vector>

#include "EffectTestSupport.h"
#include "framework/ui/effects/UIDepthEffect.h"
#include "framework/ui/effects/UIInnerBevel.h"
#include "framework/ui/effects/UIOuterBevel.h"
#include "platform/ui/CanvasRenderer.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "support/UITestSupport.h"

using namespace Zemble;
using namespace Takrel;
using EffectTests::Quads;
using EffectTests::Stream;
using UITests::UIScene;
using Zemble::UI::Text;

namespace {

// Builds the text that the depth and inner bevel tests work on. Font, size and box are fixed, so
// the vertex count follows from the string alone: "abc" streams 18 vertices, six for a character,
// and the counts in the tests below rest on that.
Text* AddText(UIScene& ui, const std::string& s) {
    Text* t = ui.Add<Text>("Text", {400, 100});
    t->SetFont(Font::builtin());
    t->SetFontSize(20);
    t->SetText(s);
    return t;
}

// The stream the graphic builds with every effect on it switched off.
template <class Effect>
std::vector<UIVertex> WithoutEffects(UI::Graphic* g) {
    // Switches components of the Effect type alone, so other effects on the object stay in the
    // stream: with UIDepthEffect as the type, a text that also has an outer bevel still streams
    // its bevel layers. The second loop enables what it finds without looking at the earlier
    // state, so call this with effects that are enabled.
    std::vector<Effect*> effects = g->gameObject()->GetComponents<Effect>();
    for (Effect* e : effects) e->SetEnabled(false);
    // The stream has to be built between the two loops. It is a copy, so turning the effects on
    // again does not change it.
    std::vector<UIVertex> out = Stream(g);
    for (Effect* e : effects) e->SetEnabled(true);
    return out;
}

} // namespace

TEST(UIOuterBevel, FiveColouredLayersUnderTheGraphic) {
    UIScene ui;
    auto* bevel = ui.Add<UI::Image>("Image", {20, 10})->gameObject()->AddComponent<UIOuterBevel>();
    const std::vector<UIVertex> in = Quads(2, true);
    std::vector<UIVertex> list = in;
    bevel->Modify(list);
    const int n = 12;
    // Five layers of 12 vertices plus the 12 received: 72.
    ASSERT_EQ(list.size(), 6u * n);
    // Offsets by layer, in the order the layers lie in the list. The first entry is 0.75 times the
    // depth with y negated, which the depth (2, 4) further down confirms with 1.5 and -3.
    const Vector2 offsets[5] = {{0.75f, -0.75f}, {1, 0.5f}, {-0.5f, -1}, {-1, 0.5f}, {-0.5f, 1}};
    for (int layer = 0; layer < 5; ++layer)
        for (int i = 0; i < n; ++i) {
            // Layers lie one after another in blocks of n, so vertex 3 of layer 2 is at 2 * 12 + 3
            // = 27.
            const UIVertex& v = list[layer * n + i];
            EXPECT_FLOAT_EQ(v.position.x, in[i].position.x + offsets[layer].x) << layer << " " << i;
            EXPECT_FLOAT_EQ(v.position.y, in[i].position.y + offsets[layer].y) << layer << " " << i;
            // Layers 0 to 2 are the black side of the bevel, 3 and 4 the white one. Both come out
            // opaque because the received vertices are opaque.
            EXPECT_EQ(v.color, layer < 3 ? Color32(0, 0, 0, 255) : Color32(255, 255, 255, 255));
        }
    // Triangles later in the stream are drawn over earlier ones, so the graphic has to fill the
    // last block, 60 to 71, or its own layers would cover it.
    for (int i = 0; i < n; ++i) EXPECT_EQ(list[5 * n + i].position, in[i].position) << "the graphic's own last, on top";

    // A half-transparent graphic gives half-transparent layers.
    bevel->SetBevelDirectionAndDepth(Vector2(2, 4));
    // Modify grew the list in place to 72 vertices. Starting again from the input keeps the layers
    // of the first call from being bevelled too.
    list = in;
    for (UIVertex& v : list) v.color.a = 128;
    bevel->Modify(list);
    for (int i = 0; i < 5 * n; ++i) EXPECT_EQ(list[i].color.a, 128);
    // First layer at depth (2, 4): 0.75 * 2 = 1.5 to the right and 0.75 * 4 = 3 down.
    EXPECT_FLOAT_EQ(list[0].position.x, in[0].position.x + 1.5f);
    EXPECT_FLOAT_EQ(list[0].position.y, in[0].position.y - 3.0f);
    // Without the graphic's alpha a layer keeps the alpha of its own colour, 255, although the
    // vertices come in with 128.
    bevel->SetUseGraphicAlpha(false);
    list = in;
    for (UIVertex& v : list) v.color.a = 128;
    bevel->Modify(list);
    EXPECT_EQ(list[0].color.a, 255);
}

TEST(UIOuterBevel, LayersLeaveTheEffectMaterialsChannelOnlyWithAMaterialEffect) {
    UIScene ui;
    EffectTests::EffectShader();
    UI::Image* image = ui.Add<UI::Image>("Image", {20, 10});
    auto* bevel = image->gameObject()->AddComponent<UIOuterBevel>();
    std::vector<UIVertex> in = Quads(1, false);
    // A value other than zero, so that a cleared uv1 can be told from one that was copied along.
    for (UIVertex& v : in) v.uv1 = Vector4(0.5f, 0.5f, 0, 0);
    std::vector<UIVertex> list = in;
    bevel->Modify(list);
    for (const UIVertex& v : list) EXPECT_EQ(v.uv1, Vector4(0.5f, 0.5f, 0, 0));

    // The same bevel component now finds a UIMaterialEffect beside it, so the presence of that
    // component decides the result and not a setting on the bevel.
    image->gameObject()->AddComponent<UIMaterialEffect>();
    list = in;
    bevel->Modify(list);
    // One quad is 6 vertices: five layers take 0 to 29 and get a zero uv1, while the graphic's own
    // vertices at 30 to 35 keep theirs for the effect material.
    for (int i = 0; i < 30; ++i) EXPECT_EQ(list[i].uv1, Vector4(0, 0, 0, 0)) << i;
    for (int i = 30; i < 36; ++i) EXPECT_EQ(list[i].uv1, Vector4(0.5f, 0.5f, 0, 0)) << i;
}

TEST(UIDepthEffect, FourLayersOfTheTextsCharactersUnderEverythingReceived) {
    UIScene ui;
    Text* text = AddText(ui, "abc");
    auto* depth = text->gameObject()->AddComponent<UIDepthEffect>();
    const std::vector<UIVertex> own = WithoutEffects<UIDepthEffect>(text);
    // Three characters of six vertices. The depth effect adds four layers of 18 to them, which
    // gives the 90 below.
    ASSERT_EQ(own.size(), 18u);
    std::vector<UIVertex> out = Stream(text);
    ASSERT_EQ(out.size(), 90u);
    for (int layer = 0; layer < 4; ++layer) {
        // The offsets grow in quarters, 0.25, 0.5, 0.75 and 1, to the left and up.
        float f = 0.25f * (layer + 1);
        for (int i = 0; i < 18; ++i) {
            const UIVertex& v = out[layer * 18 + i];
            EXPECT_FLOAT_EQ(v.position.x, own[i].position.x - f) << layer << " " << i;
            EXPECT_FLOAT_EQ(v.position.y, own[i].position.y + f) << layer << " " << i;
            EXPECT_EQ(v.color, Color32(0, 0, 0, 255));
        }
    }
    for (int i = 0; i < 18; ++i) EXPECT_EQ(out[72 + i].position, own[i].position);

    // After an outer bevel (placed before it): only the text's own 18 get depth.
    Object::DestroyImmediate(depth);
    // The old depth effect is destroyed and a new one added after the bevel, so that the depth
    // effect receives a list which already holds the bevel's layers.
    text->gameObject()->AddComponent<UIOuterBevel>();
    text->gameObject()->AddComponent<UIDepthEffect>();
    const std::vector<UIVertex> bevelled = WithoutEffects<UIDepthEffect>(text);
    // 18 vertices six times over: five bevel layers and the text.
    ASSERT_EQ(bevelled.size(), 108u);
    out = Stream(text);
    // Four layers of 18 make 72. Had the depth effect copied the whole bevelled list, the layers
    // would take 4 * 108 = 432.
    ASSERT_EQ(out.size(), 72u + 108u);
    EXPECT_FLOAT_EQ(out[0].position.x, own[0].position.x - 0.25f) << "the layers are of the characters, not the bevel";
    for (int i = 0; i < 108; ++i) EXPECT_EQ(out[72 + i].position, bevelled[i].position) << i;
}

TEST(UIDepthEffect, UsesTheWholeListWithoutATextOrWhenItIsShort) {
    UIScene ui;
    Text* text = AddText(ui, "abc");
    auto* onText = text->gameObject()->AddComponent<UIDepthEffect>();
    Stream(text);  // lays the three characters out
    std::vector<UIVertex> shortList = Quads(2, true);
    // The result may be another list than the argument, so it is read through the returned
    // pointer.
    std::vector<UIVertex>* out = onText->Modify(shortList);
    ASSERT_NE(out, nullptr);
    EXPECT_EQ(out->size(), 60u) << "12 vertices, fewer than 6 x 3: all of them";

    auto* onImage = ui.Add<UI::Image>("Image", {20, 10})->gameObject()->AddComponent<UIDepthEffect>();
    std::vector<UIVertex> list = Quads(1, false);
    out = onImage->Modify(list);
    ASSERT_NE(out, nullptr);
    // An image has no characters to count, so its 6 vertices are all layered: 4 * 6 + 6 = 30.
    EXPECT_EQ(out->size(), 30u);
    std::vector<UIVertex> empty;
    // An empty list gives a null result, so a caller has to check the pointer before reading
    // through it.
    EXPECT_EQ(onImage->Modify(empty), nullptr);

    onImage->SetOnlyInitialCharactersGenerateDepth(false);
    list = Quads(1, false);
    // With the option off, the layers go into the caller's own list, and the pointer that comes
    // back is its address.
    EXPECT_EQ(onImage->Modify(list), &list) << "the received list itself";
    EXPECT_EQ(list.size(), 30u);
}

TEST(UIDepthEffect, PerspectiveDrawsTheLayersTogetherTowardTheMiddle) {
    UIScene ui;
    auto* depth = ui.Add<UI::Image>("Image", {30, 10})->gameObject()->AddComponent<UIDepthEffect>();
    // Strength on x alone, so y can serve as the check that an axis of strength 0 gets the plain
    // offset.
    depth->SetDepthPerspectiveStrength(Vector2(10, 0));
    std::vector<UIVertex> list = Quads(3, true);  // x 0..30
    std::vector<UIVertex>* out = depth->Modify(list);
    ASSERT_NE(out, nullptr);
    // Both values are measured from the list just received: three quads reach from x 0 to 30 and
    // from y 0 to 10.
    EXPECT_EQ(depth->topLeftPos, Vector2(0, 10));
    EXPECT_EQ(depth->overallTextSize, Vector2(30, 10));
    // The whole-offset layer (f = 1) moves by (-1, 1), then toward x 15 by 10 x (x'/30 - 0.5).
    const std::vector<UIVertex>& w = *out;
    // Layer 3 starts at 3 * 18 = 54. Its left edge goes from 0 to -1, and 10 * (-1 / 30 - 0.5) =
    // -5.3333 is taken off, which leaves 4.3333.
    EXPECT_NEAR(w[54 + 0].position.x, 4.3333f, 1e-4f) << "left edge";
    // Vertex 13 is the top-right corner of the third quad: 30 goes to 29, less 10 * (29 / 30 -
    // 0.5) = 4.6667.
    EXPECT_NEAR(w[54 + 13].position.x, 24.3333f, 1e-4f) << "right edge of the last quad";
    EXPECT_NEAR(w[54 + 0].position.y, 11.0f, 1e-4f) << "y strength 0: plain offset";
    // The pull shrinks with the layer's fraction as well: 0 goes to -0.25, less 0.25 * 10 * (-0.25
    // / 30 - 0.5) = -1.2708.
    EXPECT_NEAR(w[0].position.x, 1.0208f, 1e-4f) << "the quarter layer";
}

TEST(UIInnerBevel, WritesTheBevelIntoTheKeyAndTheQuadsAxesIntoTheTangents) {
    UIScene ui;
    EffectTests::EffectShader();
    Text* text = AddText(ui, "ab");
    auto* bevel = text->gameObject()->AddComponent<UIInnerBevel>();
    // The test adds the bevel alone; the holder of the material key comes with it.
    auto* holder = text->GetComponent<UIMaterialEffect>();
    ASSERT_NE(holder, nullptr);
    EXPECT_TRUE(holder->MaterialKey().EnableInnerBevel);
    EXPECT_EQ(holder->MaterialKey().HighlightColor, Color(1, 1, 1, 1));
    // The depth reaches the key divided by 500, so the 50 set below becomes 0.1.
    EXPECT_EQ(holder->MaterialKey().HighlightOffset, Vector2(1 / 500.0f, 1 / 500.0f));

    // The update clears the dirty flags, so the two checks after the setter see what the setter
    // alone marked.
    ui.Update();
    bevel->SetBevelDirectionAndDepth(Vector2(50, 50));
    EXPECT_NEAR(holder->MaterialKey().HighlightOffset.x, 0.1f, 1e-7f);
    EXPECT_NEAR(holder->MaterialKey().HighlightOffset.y, 0.1f, 1e-7f);
    EXPECT_FALSE(text->verticesDirty()) << "a material change only";
    EXPECT_TRUE(text->materialDirty());
    bevel->SetShadowColorMode(ColorModeEnum::Screen);
    EXPECT_EQ(holder->MaterialKey().ShadowColorMode, ColorModeEnum::Screen);
    ui.Update();
    EXPECT_TRUE(text->canvasRenderer()->GetMaterial(0)->IsKeywordEnabled("UIEFFECT_INNER_BEVEL"));

    // Tangents: e1 along the top edge, e2 up the right edge, in texture space.
    std::vector<UIVertex> list = Quads(1, true);
    // Vertex 3 arrives with a uv1 already written. The bevel has to leave it and fill in (1, 1)
    // for the five vertices that have none.
    list[3].uv1 = Vector4(0.25f, 0, 0, 0);
    list.push_back(list[0]);  // a part quad: left alone
    list.back().uv1 = Vector4();
    bevel->Modify(list);
    for (int i = 0; i < 6; ++i) {
        // The quad's uv0 is its position over 100, so its top edge runs along (1, 0) and its right
        // edge along (0, 1). The tangent packs the two as x, y and z, w.
        EXPECT_EQ(list[i].tangent, Vector4(1, 0, 0, 1)) << i;
        EXPECT_EQ(list[i].uv1, i == 3 ? Vector4(0.25f, 0, 0, 0) : Vector4(1, 1, 0, 0)) << i;
    }
    EXPECT_EQ(list[6].uv1, Vector4());
    EXPECT_EQ(list[6].tangent, UIVertex().tangent);

    // Switched off through its enabled flag, and taken out when destroyed.
    bevel->SetEnabled(false);
    EXPECT_FALSE(holder->MaterialKey().EnableInnerBevel);
    // Enabled again before the destroy, so that the last check sees the flag go from true to false
    // because of the destroy itself.
    bevel->SetEnabled(true);
    EXPECT_TRUE(holder->MaterialKey().EnableInnerBevel);
    Object::DestroyImmediate(bevel);
    EXPECT_FALSE(holder->MaterialKey().EnableInnerBevel);
}
