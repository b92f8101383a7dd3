// The image mirror and the overlay texture.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "EffectTestSupport.h"
#include "framework/ui/effects/UIEffectMaterials.h"
#include "framework/ui/effects/UIImageMirror.h"
#include "framework/ui/effects/UIOverlayTexture.h"
#include "platform/engine/assets/Sprite.h"
#include "platform/engine/assets/Texture2D.h"
#include "platform/ui/CanvasRenderer.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "support/UITestSupport.h"

using namespace Zemble;
using namespace Takrel;
using EffectTests::Quads;
using EffectTests::Stream;
using UITests::UIScene;

namespace {

// The sprite covers its whole texture, with the pivot in the middle and 100 pixels to a unit.
// Without a border there is nothing to slice; the sliced test passes one of 10 on each side.
Sprite* MakeSprite(int w, int h, Vector4 border = Vector4()) {
    auto* tex = Object::Create<Texture2D>(w, h);
    return Sprite::Create(tex, Rect(0, 0, float(w), float(h)), Vector2(0.5f, 0.5f), 100.0f, border);
}

// The size is that of the rect, which is centred on its pivot: {100, 50} gives corners from (-50,
// -25) to (50, 25), the numbers the tests below are worked out from.
UI::Image* AddImage(UIScene& ui, Vector2 size, Sprite* sprite) {
    UI::Image* image = ui.Add<UI::Image>("Image", size);
    image->SetSprite(sprite);
    return image;
}

// Drops z, so that corners can be compared with plain Vector2 tables.
Vector2 XY(const UIVertex& v) { return Vector2(v.position.x, v.position.y); }
Vector2 UV(const UIVertex& v) { return Vector2(v.uv0.x, v.uv0.y); }

} // namespace

TEST(UIImageMirror, HorizontalSqueezesTheImageLeftAndMirrorsItRight) {
    UIScene ui;
    UI::Image* image = AddImage(ui, {100, 50}, MakeSprite(64, 32));
    auto* mirror = image->gameObject()->AddComponent<UIImageMirror>();
    std::vector<UIVertex> out = Stream(image);
    // Six vertices for the squeezed image and six for its copy.
    ASSERT_EQ(out.size(), 12u);
    // Corners in image order: bottom-left, top-left, top-right, top-right, bottom-right, bottom-left.
    const Vector2 left[6] = {{-50, -25}, {-50, 25}, {0, 25}, {0, 25}, {0, -25}, {-50, -25}};
    // The left table with x negated: -50 becomes 50, and the edge at 0 stays, so the halves meet
    // without a gap. The corner order is kept, which is why the copy can reuse the texture
    // coordinates.
    const Vector2 right[6] = {{50, -25}, {50, 25}, {0, 25}, {0, 25}, {0, -25}, {50, -25}};
    for (int k = 0; k < 6; ++k) {
        EXPECT_EQ(XY(out[k]), left[k]) << k;
        EXPECT_EQ(XY(out[6 + k]), right[k]) << "the copy, " << k;
        EXPECT_EQ(UV(out[6 + k]), UV(out[k])) << "texture unchanged: it runs the other way";
    }
    EXPECT_EQ(mirror->xy, Vector2(100, 50));
    // Half the rect shows the whole sprite, so the natural size doubles along the mirrored axis
    // and stays as it was along the other.
    EXPECT_FLOAT_EQ(mirror->preferredWidth(), 2 * image->preferredWidth());
    EXPECT_FLOAT_EQ(mirror->preferredHeight(), image->preferredHeight());
    EXPECT_EQ(mirror->minWidth(), 0);
    // A negative value tells a layout that the property is not set, unlike 0, which would be a
    // size to respect.
    EXPECT_EQ(mirror->flexibleWidth(), -1);
    EXPECT_EQ(mirror->flexibleHeight(), -1);
    EXPECT_EQ(mirror->layoutPriority(), 0);
    // Layouts look components up by the interface, so the mirror has to turn up in that query and
    // not just under its own type.
    std::vector<UI::ILayoutElement*> elements = image->gameObject()->GetComponents<UI::ILayoutElement>();
    EXPECT_NE(std::find(elements.begin(), elements.end(), mirror), elements.end()) << "layouts find it";
}

TEST(UIImageMirror, VerticalAndQuadFillTheRestWithFlippedCopies) {
    UIScene ui;
    UI::Image* image = AddImage(ui, {100, 50}, MakeSprite(64, 32));
    auto* mirror = image->gameObject()->AddComponent<UIImageMirror>();
    mirror->SetMirrorMode(UIImageMirror::MirrorModeType::Vertical);
    std::vector<UIVertex> out = Stream(image);
    ASSERT_EQ(out.size(), 12u);
    // Vertices 0 and 1 are the bottom-left and top-left corners: the image is squeezed from y
    // -25..25 into 0..25.
    EXPECT_EQ(XY(out[0]), Vector2(-50, 0)) << "the image in the top half";
    EXPECT_EQ(XY(out[1]), Vector2(-50, 25));
    EXPECT_EQ(XY(out[6]), Vector2(-50, 0)) << "the copy's bottom corners at the middle";
    EXPECT_EQ(XY(out[7]), Vector2(-50, -25)) << "its top corners at the bottom edge";
    EXPECT_FLOAT_EQ(mirror->preferredWidth(), image->preferredWidth());
    EXPECT_FLOAT_EQ(mirror->preferredHeight(), 2 * image->preferredHeight());

    mirror->SetMirrorMode(UIImageMirror::MirrorModeType::Quad);
    out = Stream(image);
    // Four quarters of six vertices.
    ASSERT_EQ(out.size(), 24u);
    // Each quarter's top-left corner (k = 1) and bottom-right corner (k = 4).
    const Vector2 topLeft[4] = {{-50, 25}, {50, 25}, {-50, -25}, {50, -25}};
    // The image's bottom-right corner touches the middle of the rect, and a flip about the middle
    // leaves that point where it is.
    const Vector2 bottomRight[4] = {{0, 0}, {0, 0}, {0, 0}, {0, 0}};
    for (int q = 0; q < 4; ++q) {
        EXPECT_EQ(XY(out[q * 6 + 1]), topLeft[q]) << q;
        EXPECT_EQ(XY(out[q * 6 + 4]), bottomRight[q]) << q;
    }
    EXPECT_FLOAT_EQ(mirror->preferredWidth(), 2 * image->preferredWidth());
    EXPECT_FLOAT_EQ(mirror->preferredHeight(), 2 * image->preferredHeight());

    // Clears the flags left by the earlier mode changes, so that setting Quad a second time is the
    // one thing that could mark the vertices.
    ui.Update();
    mirror->SetMirrorMode(UIImageMirror::MirrorModeType::Quad);
    EXPECT_FALSE(image->verticesDirty()) << "the mode it has";
}

TEST(UIImageMirror, OnlySimpleImagesAreMirroredAndNoImageMeansNoSize) {
    UIScene ui;
    UI::Image* sliced = AddImage(ui, {100, 50}, MakeSprite(30, 30, Vector4(10, 10, 10, 10)));
    sliced->SetType(UI::Image::Type::Sliced);
    auto* mirror = sliced->gameObject()->AddComponent<UIImageMirror>();
    // Switched off for one stream to get the sliced mesh as the image alone builds it, then on
    // again for the comparison.
    mirror->SetEnabled(false);
    std::vector<UIVertex> own = Stream(sliced);
    mirror->SetEnabled(true);
    std::vector<UIVertex> out = Stream(sliced);
    // The loop below indexes both streams with one counter, so a differing size has to end the
    // test here.
    ASSERT_EQ(out.size(), own.size());
    for (size_t i = 0; i < out.size(); ++i) EXPECT_EQ(out[i].position, own[i].position);
    // The mode decides the layout size, not whether the mesh was mirrored.
    EXPECT_FLOAT_EQ(mirror->preferredWidth(), 2 * sliced->preferredWidth()) << "the layout values still double";

    UI::Text* text = ui.Add<UI::Text>("Text", {100, 50});
    // A text is a graphic but not an image, so this mirror has nothing to measure or to squeeze.
    auto* imageless = text->gameObject()->AddComponent<UIImageMirror>();
    EXPECT_EQ(imageless->preferredWidth(), 0);
    EXPECT_EQ(imageless->preferredHeight(), 0);
    std::vector<UIVertex> list = Quads(1, false);
    EXPECT_EQ(imageless->Modify(list), &list);
    EXPECT_EQ(list.size(), 6u) << "without an image the list stays";
}

TEST(UIOverlayTexture, PutsTheOverlayIntoTheKeyAndTakesItOutWhenDisabled) {
    UIScene ui;
    EffectTests::EffectShader();
    UI::Image* image = AddImage(ui, {100, 50}, MakeSprite(64, 32));
    auto* overlay = image->gameObject()->AddComponent<UIOverlayTexture>();
    auto* holder = image->GetComponent<UIMaterialEffect>();
    auto* shine = Object::Create<Texture2D>(8, 8);
    // Texture and colour mode are set before the first update, so one rebuild takes in both.
    overlay->SetOverlayTexture(shine);
    overlay->SetColorMode(ColorModeEnum::Additive);
    ui.Update();
    Material* still = image->canvasRenderer()->GetMaterial(0);
    // No speed has been set yet, so the key asks for the overlay that stands still. A speed of 0.5
    // moves it to the animation keyword below.
    EXPECT_TRUE(still->IsKeywordEnabled("UIEFFECT_OVERLAY"));
    EXPECT_EQ(still->GetTexture("_OverlayTex"), shine);
    EXPECT_EQ(still->GetInt("_OverlayColorMode"), 1);

    overlay->SetSpeed(0.5f);
    ui.Update();
    Material* moving = image->canvasRenderer()->GetMaterial(0);
    EXPECT_TRUE(moving->IsKeywordEnabled("UIEFFECT_OVERLAY_ANIMATION"));
    EXPECT_FLOAT_EQ(moving->GetFloat("_OverlaySpeed"), 0.5f);

    // The update above left the flags clear. The texture is the one already set, and the texture
    // mode changes just the coordinates written into the vertices, so the vertices turn dirty and
    // the material does not.
    overlay->SetOverlayTexture(shine);
    overlay->SetTextureMode(UIOverlayTexture::TextureModeEnum::GlobalFullRect);
    EXPECT_FALSE(image->materialDirty()) << "the same texture: no material work";
    EXPECT_TRUE(image->verticesDirty());

    overlay->SetEnabled(false);
    UIEffectMaterialKey key = holder->MaterialKey();
    // Disabling takes out the texture and leaves colour mode and speed in the key, so the key
    // still differs from the default one.
    EXPECT_FALSE(key.OverlayTexture);
    EXPECT_EQ(key.OverlayColorMode, ColorModeEnum::Additive);
    EXPECT_FLOAT_EQ(key.OverlaySpeed, 0.5f);
    EXPECT_FALSE(key.Equals(UIEffectMaterialKey()));
    ui.Update();
    // A key without an overlay texture switches nothing on, even with a speed and a colour mode
    // left in it, so the graphic draws with its own material again.
    EXPECT_EQ(image->canvasRenderer()->GetMaterial(0), image->material()) << "no effect left: no material";
}

TEST(UIOverlayTexture, WritesWhereEachVertexLiesOnTheOverlay) {
    UIScene ui;
    UI::Image* image = AddImage(ui, {200, 50}, MakeSprite(64, 32));
    auto* overlay = image->gameObject()->AddComponent<UIOverlayTexture>();
    // Local, on an image: a quarter turn against the image's corners.
    std::vector<UIVertex> list = Quads(2, false);
    overlay->Modify(list);
    // In stream order: the bottom-left corner gets (0, 1), top-left (1, 1), top-right (1, 0) and
    // bottom-right (0, 0).
    const Vector4 local[6] = {{0, 1, 0, 0}, {1, 1, 0, 0}, {1, 0, 0, 0}, {1, 0, 0, 0}, {0, 0, 0, 0}, {0, 1, 0, 0}};
    // The index is taken modulo 6 because each quad shows the whole overlay in this mode, whatever
    // its place in the list.
    for (int i = 0; i < 12; ++i) EXPECT_EQ(list[i].uv1, local[i % 6]) << i;
    // The overlay has its own channel, uv1, and the sprite's coordinates have to come through
    // unchanged.
    EXPECT_EQ(list[0].uv0, Quads(2, false)[0].uv0);

    overlay->SetTextureMode(UIOverlayTexture::TextureModeEnum::GlobalTextArea);
    // A new list for each mode, since Modify writes into the one it is given.
    list = Quads(2, false);  // x 0..20, y 0..10
    overlay->Modify(list);
    EXPECT_EQ(list[0].uv1, Vector4(0, 0, 0, 0)) << "bottom-left";
    // The area is the bounds of the list: the second quad's top-right corner (20, 10) is the far
    // end of both axes, and the first quad's, at x 10 of 20, gets 0.5.
    EXPECT_EQ(list[6 + 2].uv1, Vector4(1, 1, 0, 0)) << "top-right";
    EXPECT_EQ(list[2].uv1, Vector4(0.5f, 1, 0, 0));

    // Over the whole box (-100..100, -25..25): a text in its middle shows the texture's middle.
    overlay->SetTextureMode(UIOverlayTexture::TextureModeEnum::GlobalFullRect);
    list = Quads(1, false);
    overlay->Modify(list);
    // The origin lies in the middle of the box: (0 + 100) / 200 = 0.5 and (0 + 25) / 50 = 0.5.
    EXPECT_FLOAT_EQ(list[0].uv1.x, 0.5f);
    EXPECT_FLOAT_EQ(list[0].uv1.y, 0.5f);
    // The corner (10, 10): (10 + 100) / 200 = 0.55 and (10 + 25) / 50 = 0.7.
    EXPECT_FLOAT_EQ(list[2].uv1.x, 0.55f);
    EXPECT_FLOAT_EQ(list[2].uv1.y, 0.7f);
}
