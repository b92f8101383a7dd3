/*
 * Checks the vertices and texture coordinates an image produces for its simple, sliced, tiled and
 * filled types, along with native sizes and hits by alpha. Most tests make a sprite and an image
 * outside any canvas, have the mesh populated directly through Build, and compare corner by corner
 * in the order bottom-left, top-left, top-right, bottom-right. The last two use a full scene,
 * because they need a canvas for scale, rendering or screen positions.
 */
#include <gtest/gtest.h>

#include <vector>

#include "support/UITestSupport.h"
#include "platform/engine/assets/Sprite.h"
#include "platform/engine/assets/Texture2D.h"
#include "platform/ui/CanvasRenderer.h"
#include "platform/ui/Image.h"
#include "platform/ui/RawImage.h"

using namespace Zemble;
using namespace Zemble::UI;

namespace {

struct XYUV {
    float x, y, u, v;
};

// The image's vertices as built, without a canvas.
std::vector<XYUV> Build(Image* image) {
    VertexHelper vh;
    // Calls the mesh step directly, so changes to the image show at once, without a frame or a
    // canvas update.
    image->PopulateMesh(vh);
    std::vector<XYUV> out;
    for (int i = 0; i < vh.currentVertCount(); ++i) {
        UIVertex v;
        vh.PopulateUIVertex(v, i);
        out.push_back({v.position.x, v.position.y, v.uv0.x, v.uv0.y});
    }
    return out;
}

void ExpectVerts(const std::vector<XYUV>& got, const std::vector<XYUV>& want) {
    // A failed ASSERT leaves just this function, which must return void for that. It keeps the
    // loop from reading past the shorter list, but the calling test goes on.
    ASSERT_EQ(got.size(), want.size());
    for (std::size_t i = 0; i < got.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(got[i].x, want[i].x, 1e-3f);
        EXPECT_NEAR(got[i].y, want[i].y, 1e-3f);
        EXPECT_NEAR(got[i].u, want[i].u, 1e-4f);
        EXPECT_NEAR(got[i].v, want[i].v, 1e-4f);
    }
}

// An image on a rectangle of `size` (pivot in the middle) in no canvas.
Image* LooseImage(const Vector2& size, Sprite* sprite) {
    GameObject* go = GameObject::Create("Image");
    auto* image = go->AddComponent<Image>();
    image->rectTransform()->SetSizeDelta(size);
    image->SetSprite(sprite);
    return image;
}

Sprite* MakeSprite(int w, int h, Rect rect = Rect(), Vector4 border = Vector4(), float ppu = 100.0f,
                   TextureWrapMode wrap = TextureWrapMode::Clamp) {
    auto* tex = Object::Create<Texture2D>(w, h);
    tex->SetWrapMode(wrap);
    // A width of 0, as in the default rectangle, stands for the whole texture.
    if (rect.width == 0) rect = Rect(0, 0, float(w), float(h));
    return Sprite::Create(tex, rect, Vector2(0.5f, 0.5f), ppu, border);
}

} // namespace

TEST(Image, SimpleAspectAndAtlasSprites) {
    FrameStepper frames;
    Sprite* wide = MakeSprite(64, 32);
    Image* image = LooseImage({100, 50}, wide);
    EXPECT_EQ(image->canvas(), nullptr);
    ExpectVerts(Build(image), {{-50, -25, 0, 0}, {-50, 25, 0, 1}, {50, 25, 1, 1}, {50, -25, 1, 0}});

    // In a square the 2:1 sprite keeps its shape, centred on the pivot.
    image->rectTransform()->SetSizeDelta({100, 100});
    // The 2:1 sprite fills the width of 100 and needs a height of 50, leaving 50 spare. The pivot
    // places it: in the middle it covers y -25 to 25, and with the pivot at the bottom it covers 0
    // to 50.
    image->SetPreserveAspect(true);
    ExpectVerts(Build(image), {{-50, -25, 0, 0}, {-50, 25, 0, 1}, {50, 25, 1, 1}, {50, -25, 1, 0}});
    image->rectTransform()->SetPivot({0.5f, 0});
    ExpectVerts(Build(image), {{-50, 0, 0, 0}, {-50, 50, 0, 1}, {50, 50, 1, 1}, {50, 0, 1, 0}});

    // A sprite in an atlas draws its part of the page.
    Sprite* packed = MakeSprite(128, 128, Rect(32, 64, 32, 32));
    // The order is left, bottom, right, top: 32/128, 64/128, 64/128 and 96/128.
    EXPECT_EQ(packed->outerUV(), Vector4(0.25f, 0.5f, 0.5f, 0.75f));
    Image* icon = LooseImage({10, 10}, packed);
    ExpectVerts(Build(icon), {{-5, -5, 0.25f, 0.5f}, {-5, 5, 0.25f, 0.75f}, {5, 5, 0.5f, 0.75f}, {5, -5, 0.5f, 0.5f}});

    // No sprite: the white rectangle.
    Image* blank = LooseImage({4, 2}, nullptr);
    ExpectVerts(Build(blank), {{-2, -1, 0, 0}, {-2, 1, 0, 1}, {2, 1, 1, 1}, {2, -1, 1, 0}});
    EXPECT_EQ(blank->mainTexture(), Texture2D::whiteTexture());
    EXPECT_EQ(icon->mainTexture(), packed->texture());
}

TEST(Image, SlicedKeepsBordersAndShrinksThemWhenTight) {
    FrameStepper frames;
    Sprite* frame = MakeSprite(30, 30, Rect(), Vector4(10, 10, 10, 10));
    Image* image = LooseImage({100, 60}, frame);
    image->SetType(Image::Type::Sliced);
    auto verts = Build(image);
    // Nine parts of four vertices each. The centre is the fifth part, so it starts at index 16;
    // without it eight parts remain, which gives 32.
    ASSERT_EQ(verts.size(), 36u);
    const float third = 1.0f / 3.0f;
    // Columns first: the bottom-left corner, then the left edge, then the top-left corner.
    ExpectVerts({verts.begin(), verts.begin() + 4}, {{-50, -30, 0, 0}, {-50, -20, 0, third}, {-40, -20, third, third}, {-40, -30, third, 0}});
    ExpectVerts({verts.begin() + 16, verts.begin() + 20},
                {{-40, -20, third, third}, {-40, 20, third, 2 * third}, {40, 20, 2 * third, 2 * third}, {40, -20, 2 * third, third}});
    image->SetFillCenter(false);
    EXPECT_EQ(Build(image).size(), 32u);

    // Narrower than both borders: they shrink to half the width each.
    image->rectTransform()->SetSizeDelta({15, 60});
    verts = Build(image);
    // Borders of 10 + 10 do not fit into 15, so each becomes 7.5. The left one then runs from -7.5
    // to 0, and vertex 2 is its inner upper corner.
    EXPECT_NEAR(verts[2].x, 0.0f, 1e-4f);
    // The layout sizes add up the sprite's full borders, 10 + 10, and are not reduced by the
    // narrow rectangle.
    EXPECT_NEAR(image->minWidth(), 20.0f, 1e-4f);
    EXPECT_NEAR(image->preferredHeight(), 20.0f, 1e-4f);
}

TEST(Image, TiledRepeatsOrScalesCoordinates) {
    FrameStepper frames;
    // A tile is 10 wide, so 25 holds two whole tiles and a half one. That last tile ends at u 0.5;
    // the repeating sprite below covers the same width with u running to 2.5.
    Image* image = LooseImage({25, 10}, MakeSprite(10, 10));
    image->SetType(Image::Type::Tiled);
    // A clamped texture gets one quad per tile, the last one cut.
    ExpectVerts(Build(image), {{-12.5f, -5, 0, 0}, {-12.5f, 5, 0, 1}, {-2.5f, 5, 1, 1}, {-2.5f, -5, 1, 0},
                               {-2.5f, -5, 0, 0}, {-2.5f, 5, 0, 1}, {7.5f, 5, 1, 1}, {7.5f, -5, 1, 0},
                               {7.5f, -5, 0, 0}, {7.5f, 5, 0, 1}, {12.5f, 5, 0.5f, 1}, {12.5f, -5, 0.5f, 0}});
    // A repeating texture does it in one quad.
    Image* repeat = LooseImage({25, 10}, MakeSprite(10, 10, Rect(), Vector4(), 100, TextureWrapMode::Repeat));
    repeat->SetType(Image::Type::Tiled);
    ExpectVerts(Build(repeat), {{-12.5f, -5, 0, 0}, {-12.5f, 5, 0, 1}, {12.5f, 5, 2.5f, 1}, {12.5f, -5, 2.5f, 0}});
}

TEST(Image, FilledBarsAndPies) {
    FrameStepper frames;
    Image* image = LooseImage({100, 100}, MakeSprite(16, 16));
    image->SetType(Image::Type::Filled);
    struct Case {
        const char* what;
        Image::FillMethod method;
        int origin;
        float amount;
        bool clockwise;
        std::vector<XYUV> verts;
    };
    // A bar grows from its origin: 0.25 of 100 gives x -50 to -25 from the left, or 25 to 50 from
    // the right. Half of the quarter pie ends on the diagonal, so two corners meet at (50, 50) and
    // the quad becomes a triangle. A quarter of the full pie is exactly the bottom-left quadrant,
    // and an amount of 0 gives no vertices.
    const std::vector<Case> cases = {
        {"left bar", Image::FillMethod::Horizontal, 0, 0.25f, true, {{-50, -50, 0, 0}, {-50, 50, 0, 1}, {-25, 50, 0.25f, 1}, {-25, -50, 0.25f, 0}}},
        {"right bar", Image::FillMethod::Horizontal, 1, 0.25f, true, {{25, -50, 0.75f, 0}, {25, 50, 0.75f, 1}, {50, 50, 1, 1}, {50, -50, 1, 0}}},
        {"top bar", Image::FillMethod::Vertical, 1, 0.5f, true, {{-50, 0, 0, 0.5f}, {-50, 50, 0, 1}, {50, 50, 1, 1}, {50, 0, 1, 0.5f}}},
        {"quarter pie, half", Image::FillMethod::Radial90, 0, 0.5f, true, {{-50, -50, 0, 0}, {-50, 50, 0, 1}, {50, 50, 1, 1}, {50, 50, 1, 1}}},
        {"full pie, quarter", Image::FillMethod::Radial360, 0, 0.25f, true, {{-50, -50, 0, 0}, {-50, 0, 0, 0.5f}, {0, 0, 0.5f, 0.5f}, {0, -50, 0.5f, 0}}},
        {"empty", Image::FillMethod::Radial360, 0, 0.0f, true, {}},
        {"whole", Image::FillMethod::Radial360, 0, 1.0f, true, {{-50, -50, 0, 0}, {-50, 50, 0, 1}, {50, 50, 1, 1}, {50, -50, 1, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // One image serves all the cases, so all four settings are written each time and none
        // carries over.
        image->SetFillMethod(c.method);
        image->SetFillOrigin(c.origin);
        image->SetFillAmount(c.amount);
        image->SetFillClockwise(c.clockwise);
        ExpectVerts(Build(image), c.verts);
    }
    // Pies cut into one quad per covered part.
    image->SetFillMethod(Image::FillMethod::Radial180);
    // A half circle is built from two parts and 0.75 reaches into the second, which makes 2 quads.
    // A full circle has four parts; 0.6 covers two and some of the third, which makes 3.
    image->SetFillAmount(0.75f);
    EXPECT_EQ(Build(image).size(), 8u);
    image->SetFillMethod(Image::FillMethod::Radial360);
    image->SetFillAmount(0.6f);
    EXPECT_EQ(Build(image).size(), 12u);

    // Amounts outside 0 to 1 are clamped when set.
    image->SetFillAmount(2.0f);
    EXPECT_EQ(image->fillAmount(), 1.0f);
    image->SetFillAmount(-1.0f);
    EXPECT_EQ(image->fillAmount(), 0.0f);
}

TEST(Image, NativeSizesFromSpritesAndTextures) {
    UITests::UIScene ui;
    auto* image = ui.Add<Image>("Image", {10, 10});
    // The sprite has 200 pixels per unit, and the image reports a ratio of 2, so the 64 by 32
    // sprite becomes 32 by 16.
    image->SetSprite(MakeSprite(64, 32, Rect(), Vector4(), 200.0f));
    image->SetNativeSize();
    EXPECT_EQ(image->rectTransform()->sizeDelta(), Vector2(32, 16));
    EXPECT_FLOAT_EQ(image->preferredWidth(), 32.0f);
    EXPECT_FLOAT_EQ(image->pixelsPerUnit(), 2.0f);

    auto* raw = ui.Add<RawImage>("Raw", {10, 10});
    auto* tex = Object::Create<Texture2D>(40, 20);
    raw->SetTexture(tex);
    // Selects the right half of the texture, so the native width is 40 * 0.5 = 20 while the height
    // stays 20.
    raw->SetUVRect(Rect(0.5f, 0, 0.5f, 1));
    raw->SetNativeSize();
    EXPECT_EQ(raw->rectTransform()->sizeDelta(), Vector2(20, 20));
    ui.Update();
    const auto& v = raw->canvasRenderer()->vertices();
    ASSERT_EQ(v.size(), 4u);
    EXPECT_EQ(v[0].uv0, Vector4(0.5f, 0, 0, 0));
    EXPECT_EQ(v[2].uv0, Vector4(1, 1, 0, 0));
    EXPECT_EQ(raw->canvasRenderer()->texture(), tex);
}

TEST(Image, AlphaHitTestReadsTheSpritePixels) {
    UITests::UIScene ui;  // 400 x 300, the canvas centre at screen (200, 150)
    auto* tex = Object::Create<Texture2D>(2, 1);
    tex->SetPixel(0, 0, Color(1, 1, 1, 0.1f));
    tex->SetPixel(1, 0, Color(1, 1, 1, 0.9f));
    // The image covers screen x 150 to 250, and each of the two pixels is stretched over 50. The
    // point at 170 therefore reads the left pixel and the one at 230 the right.
    auto* image = ui.Add<Image>("Image", {100, 50});
    image->SetSprite(Sprite::Create(tex, Rect(0, 0, 2, 1), Vector2(0.5f, 0.5f)));
    EXPECT_TRUE(image->IsRaycastLocationValid({170, 150}, nullptr)) << "no threshold: every point";
    image->alphaHitTestMinimumThreshold = 0.5f;
    EXPECT_FALSE(image->IsRaycastLocationValid({170, 150}, nullptr));  // left pixel, alpha 0.1
    EXPECT_TRUE(image->IsRaycastLocationValid({230, 150}, nullptr));   // right pixel, alpha 0.9
    EXPECT_FALSE(image->Raycast({170, 150}, nullptr));
    // No alpha can reach 1.5, so even the nearly opaque pixel is refused.
    image->alphaHitTestMinimumThreshold = 1.5f;
    EXPECT_FALSE(image->IsRaycastLocationValid({230, 150}, nullptr));
}
