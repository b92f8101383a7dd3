/*
 * Tests the component that draws parsed emoji markup as a mesh, with its clicks, underlines and
 * shadow. Make sets up a text in a UI scene, and Mesh calls PopulateMesh directly, so a test can
 * read the vertices without waiting for a render. A quad is four vertices unless a shadow is
 * attached, and the extra vertex channels tell emoji, grey, flashing and underline quads apart.
 * Button regions come from the same pass, so tests that use them call Mesh first.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "platform/engine/assets/Font.h"
#include "platform/engine/render/Camera.h"
#include "platform/ui/EventData.h"
#include "platform/ui/VertexHelper.h"
#include "support/LogCapture.h"
#include "support/UITestSupport.h"
#include "ui/EmojiText.h"
#include "ui/EmojiTextShadow.h"

using namespace EmojiTextSpace;

namespace {

// Columns: ignored, code, cells, x, y, size_x, size_y, flags.
const char* kTable =
    "0\te\t1\t0.25\t0.5\t0.25\t0.25\t0\n"
    "0\tlong\t3\t0.5\t0\t0.25\t0.25\t4\n";

class EmojiTextTest : public ::testing::Test {
protected:
    // Loaded before any text is set, since without a table the markup would stay raw text.
    EmojiTextTest() { EmojiTextUtil::BuildEmojiLookUp(kTable); }
    ~EmojiTextTest() override { EmojiTextUtil::ResetTable(); }

    EmojiText* Make(const std::string& markup, const Zemble::Vector2& size = {300, 100}) {
        EmojiText* t = scene.Add<EmojiText>("Emoji", size);
        t->SetFont(Zemble::Font::builtin());
        t->SetFontSize(20);
        t->_workingRowWidth = 1000;
        t->SetText(markup);
        t->rectTransform()->SetSizeDelta(size);
        return t;
    }
    static std::vector<Zemble::UIVertex> Mesh(EmojiText* t) {
        Zemble::VertexHelper vh;
        t->PopulateMesh(vh);
        return vh.vertices();
    }

    UITests::UIScene scene;
    testsupport::LogCapture log;
};

} // namespace

TEST_F(EmojiTextTest, EmojiQuadsCarryTheirInsetAtlasRectangleGreyAndFlashMarkers) {
    EmojiText* t = Make("a[e]<flash>b</flash>");
    t->SetEnableGray(true);
    const auto v = Mesh(t);
    // Three quads: the letter a is vertices 0 to 3, the emoji 4 to 7, the letter b 8 to 11.
    ASSERT_EQ(v.size(), 12u);
    // The atlas cell is 0.25 wide and is drawn in by 1/64 of that on each side, so u runs from
    // 0.25 + d to 0.5 - d.
    const float d = 0.25f / 64;
    // The emoji quad: bottom-left, bottom-right, top-right, top-left.
    EXPECT_FLOAT_EQ(v[4].uv1.x, 0.25f + d);
    EXPECT_FLOAT_EQ(v[4].uv1.y, 0.5f + d);
    EXPECT_FLOAT_EQ(v[6].uv1.x, 0.5f - d);
    EXPECT_FLOAT_EQ(v[6].uv1.y, 0.75f - d);
    EXPECT_LT(v[4].position.y, v[7].position.y);
    // The emoji quad shows grey by tangent.z = 1, the flashing b by uv1 = (-1, -1); the plain a
    // keeps 0 there.
    for (int k = 4; k < 8; ++k) EXPECT_EQ(v[size_t(k)].tangent.z, 1.0f);
    for (int k = 8; k < 12; ++k) EXPECT_EQ(Zemble::Vector2(v[size_t(k)].uv1.x, v[size_t(k)].uv1.y), Zemble::Vector2(-1, -1));
    EXPECT_EQ(v[0].uv1.x, 0.0f);
    EXPECT_EQ(t->GetEmojiIndex(), std::vector<int>{1});
}

TEST_F(EmojiTextTest, ALongIconIsDrawnAsStripsAcrossAtlasRows) {
    EmojiText* t = Make("[long]");
    const auto v = Mesh(t);
    // Three cells from column 2 of a four-cell row: two cells, then one on the next row.
    ASSERT_EQ(v.size(), 8u);
    const float d = 0.25f / 64;
    EXPECT_FLOAT_EQ(v[0].uv1.x, 0.5f + d);
    EXPECT_FLOAT_EQ(v[1].uv1.x, 1.0f - d);
    // The second strip starts again at column 0, one row on: x = 0 + d and y = 0 + 0.25 + d.
    EXPECT_FLOAT_EQ(v[7].uv1.x, d);
    EXPECT_FLOAT_EQ(v[7].uv1.y, 0.25f + d);
    // Two cells against one, so the first strip is twice as wide on screen.
    EXPECT_FLOAT_EQ(v[1].position.x - v[0].position.x, 2 * (v[5].position.x - v[4].position.x));
    EXPECT_EQ(v[0].uv0, Zemble::Vector4(1, 1, 0, 0));
}

TEST_F(EmojiTextTest, ATruncatedLayoutEndsTheWalkAtTheVertexList) {
    // Wider than the rectangle and one line high: the later cells are never laid out.
    EmojiText* t = Make("[long][long]", {30, 25});
    const auto v = Mesh(t);
    // Laid out in full, two such icons would need more than the two quads allowed here.
    EXPECT_LE(v.size(), 8u);
}

TEST_F(EmojiTextTest, ButtonsNeedAWorldCameraAndAcceptTheScaledMargins) {
    EmojiText* t = Make("<button><1>abc</button>");
    Mesh(t);
    ASSERT_EQ(t->buttonBuilder().regions().size(), 1u);
    // The canvas has been given no world camera, so both queries miss.
    EXPECT_EQ(t->HitButton(Zemble::Vector2(200, 150)), -1);
    EXPECT_FALSE(t->Raycast(Zemble::Vector2(200, 150), nullptr));

    const int handle = EmojiTextUtil::AllocEmojiTextHandle();
    EmojiTextSetting setting;
    EmojiTextUtil::ParseEmojiText(handle, "<button><4>a</button>", setting);
    EmojiTextButtonBuilder builder;
    builder.Init(handle, nullptr);
    builder.AddRegion(0, Zemble::Vector3(0, 20, 0), Zemble::Vector3(100, 0, 0));
    // The region covers x 0 to 100 and y 0 to 20, centre (50, 10). The half sizes grow to 50 x 1.2
    // = 60 and 10 x 2 = 20, so hits reach from -10 to 110 and from -10 to 30, edges included.
    const Zemble::Vector2 scale(1.2f, 2.0f);
    struct Case {
        Zemble::Vector2 point;
        int id;
    };
    for (const Case& c : std::vector<Case>{{{-10, 10}, 4}, {{-10.5f, 10}, -1}, {{110, 10}, 4}, {{110.5f, 10}, -1},
                                           {{50, 30}, 4}, {{50, 30.5f}, -1}, {{50, -10}, 4}, {{50, -10.5f}, -1}}) {
        EXPECT_EQ(builder.HitTest(c.point, scale), c.id) << c.point.x << "," << c.point.y;
    }
    EmojiTextUtil::ReleaseEmojiTextHandle(handle);
}

TEST_F(EmojiTextTest, AClickOnAButtonCallsItsListenerAndAThrowingOneIsLogged) {
    EmojiText* t = Make("<button><2>abc</button>");
    auto* camera = Zemble::GameObject::Create("Cam")->AddComponent<Zemble::Camera>();
    camera->transform()->SetPosition(Zemble::Vector3(200, 150, -300));
    scene.canvas->SetWorldCamera(camera);
    Mesh(t);
    const Zemble::Rect r = t->buttonBuilder().regions().at(2).front();
    // The region's y is its top edge, so the centre lies half the height below it.
    const Zemble::Vector3 world = t->rectTransform()->TransformPoint(Zemble::Vector3(r.x + r.width / 2, r.y - r.height / 2, 0));
    const Zemble::Vector3 screen = camera->WorldToScreenPoint(world);
    Zemble::EventSystems::PointerEventData click(nullptr);
    click.pressPosition = Zemble::Vector2(screen.x, screen.y);
    float gotX = -1;
    t->AddClickListener([&](float x, float) { gotX = x; }, 2);
    t->OnPointerClick(click);
    EXPECT_FLOAT_EQ(gotX, screen.x);
    // The exception must not leave OnPointerClick; it ends as an error in the log.
    t->AddClickListener([](float, float) { throw std::runtime_error("click failed"); }, 2);
    t->OnPointerClick(click);
    EXPECT_TRUE(log.Contains(Zemble::LogType::Error, "click failed"));
}

TEST_F(EmojiTextTest, AWrappingUnderlineDrawsOneQuadPerLineInTheFirstGlyphsColour) {
    EmojiText* t = Make("<line><color=#ff0000>aaaa</color> bbbb</line>", {70, 100});
    const auto v = Mesh(t);
    std::vector<Zemble::UIVertex> lines;
    // A zero normal marks the underline quads, which sets them apart from the glyphs.
    for (const auto& x : v)
        if (x.normal == Zemble::Vector3(0, 0, 0)) lines.push_back(x);
    // The width of 70 breaks the text into two lines, with one quad of four vertices for each.
    ASSERT_EQ(lines.size(), 8u);
    // The words bbbb are not red, yet the line under them is: the group takes the colour of its
    // first glyph.
    for (const auto& x : lines) {
        EXPECT_EQ(x.color.r, 255);
        EXPECT_EQ(x.color.g, 0);
        EXPECT_EQ(x.uv0, Zemble::Vector4(0, 0, 0, 0));
    }
    EXPECT_GT(lines[0].position.y, lines[4].position.y);
}

TEST_F(EmojiTextTest, ATopUnderlineHangsFromTheTallestGlyph) {
    EmojiText* t = Make("<line>a<size=40>b</size></line>");
    t->SetLineMode(LineMode::Top);
    const auto v = Mesh(t);
    float tallestTop = -1e9f, tallestHeight = 0, underlineTop = 0;
    // Steps one quad at a time. Writing q + 3 < size, not q < size - 3, keeps an empty list from
    // wrapping round to a huge unsigned bound.
    for (size_t q = 0; q + 3 < v.size(); q += 4) {
        if (v[q].normal == Zemble::Vector3(0, 0, 0)) {
            underlineTop = v[q].position.y;
            continue;
        }
        // Vertex 0 is at the top and vertex 3 at the bottom, so this is the glyph's height; the b
        // at size 40 wins.
        const float h = v[q].position.y - v[q + 3].position.y;
        if (h > tallestHeight) tallestHeight = h, tallestTop = v[q].position.y;
    }
    EXPECT_FLOAT_EQ(underlineTop, tallestTop);
}

TEST_F(EmojiTextTest, TheShadowCopiesTextQuadsButNotEmojiQuads) {
    EmojiText* t = Make("a[e]");
    t->gameObject()->AddComponent<EmojiTextShadow>();
    // One frame lets the added shadow start before the mesh is built.
    scene.frames.Step();
    const auto v = Mesh(t);
    // Two quads as a triangle stream (12), one shadow copy for the letter (6).
    EXPECT_EQ(v.size(), 18u);
}
