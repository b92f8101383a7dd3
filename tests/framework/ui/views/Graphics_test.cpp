/*
 * Checks the meshes of radar charts and circle images vertex by vertex, and which clicks invisible
 * blockers let through. The mesh tests set fields and call Vertices or Indices, which build a
 * fresh mesh directly, so no frame has to run in between. The blocker tests instead send real
 * clicks through the event system at an image behind the blocker, whose ClickCatcher counts what
 * arrives. Limits are tested as well: zero intervals, too few axes, and counts beyond what a mesh
 * can hold.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "framework/ui/views/CircleImage.h"
#include "framework/ui/views/CircleMesh.h"
#include "framework/ui/views/CircleRawImage.h"
#include "framework/ui/views/RadarChartLine.h"
#include "framework/ui/views/RadarChartPolygon.h"
#include "framework/ui/views/UIBlock.h"
#include "framework/ui/views/UIBlockPolygon.h"
#include "platform/engine/assets/Sprite.h"
#include "platform/engine/assets/Texture2D.h"
#include "platform/engine/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventInterfaces.h"
#include "platform/ui/Image.h"
#include "platform/ui/VertexHelper.h"
#include "support/LogCapture.h"
#include "support/UITestSupport.h"

using namespace Zemble;

namespace {

// Each call fills a new VertexHelper from the graphic's current fields, so a test sees a change at
// once. A graphic that draws nothing gives an empty vector.
std::vector<UIVertex> Vertices(UI::Graphic* g) {
    VertexHelper vh;
    g->PopulateMesh(vh);
    std::vector<UIVertex> out(static_cast<std::size_t>(vh.currentVertCount()));
    for (int i = 0; i < vh.currentVertCount(); ++i) vh.PopulateUIVertex(out[static_cast<std::size_t>(i)], i);
    return out;
}
int Indices(UI::Graphic* g) {
    VertexHelper vh;
    g->PopulateMesh(vh);
    return vh.currentIndexCount();
}
// Catches the infinities and NaNs that a division by a zero interval or volume would leave in the
// positions.
bool AllFinite(const std::vector<UIVertex>& verts) {
    for (const auto& v : verts)
        if (!std::isfinite(v.position.x) || !std::isfinite(v.position.y)) return false;
    return true;
}

TEST(RadarChart, WebHasFrameSpokesAndInnerFrames) {
    UITests::UIScene ui;
    auto* web = ui.Add<Takrel::RadarChartLine>("Web", {200, 200});
    // Outer frame (10 vertices), 5 spokes (4 each), inner frames at 0.2 .. 1.0 (5 x 10).
    EXPECT_EQ(Vertices(web).size(), 10u + 20u + 50u);
    // Two triangles per axis in a frame and two per spoke: 10 for the outer frame, 10 for the
    // spokes, 5 x 10 for the inner frames, with three indices each.
    EXPECT_EQ(Indices(web), (10 + 10 + 50) * 3);
    web->majorGridInterval = 1.0f;
    EXPECT_EQ(Vertices(web).size(), 30u) << "an interval equal to maxVolume draws no inner frame";
    web->maxVolume = 0;
    EXPECT_TRUE(Vertices(web).empty());
    // Puts the volume back first, so that the zero interval is the only unusual value in the next
    // build.
    web->maxVolume = 1;
    web->majorGridInterval = 0;
    std::vector<UIVertex> noGrid = Vertices(web);
    EXPECT_EQ(noGrid.size(), 30u) << "an interval of 0 draws no inner frames";
    EXPECT_TRUE(AllFinite(noGrid));
    web->verticesCount = 2;
    EXPECT_TRUE(Vertices(web).empty()) << "fewer than three axes draw nothing";
}

// Stored counts at the ends of their ranges: the web would need more vertices than a mesh holds
// (its counts overflowing an int on the way), so it draws nothing and says why, once per build.
TEST(RadarChart, AWebBeyondAMeshIsRefusedWithItsField) {
    // Counts grow with axes and with maxVolume over interval. Without inner frames an axis takes
    // six vertices, so 20000 axes need 120000. In the last case 1e30 / 1e-30 is too large even for
    // a float, and its expected text stops before the volume, so the test does not depend on how
    // such a number is printed.
    struct Case {
        const char* name;
        std::int32_t axes;
        float maxVolume, interval;
        const char* says;
    } cases[] = {
        {"the most axes", 2147483647, 1.0f, 0.2f, "verticesCount 2147483647 with maxVolume 1 over majorGridInterval 0.2 makes more than 65000"},
        {"more axes than a mesh holds", 20000, 1.0f, 0.0f, "verticesCount 20000 with maxVolume 1 over majorGridInterval 0 makes more than 65000"},
        {"an interval too fine for an int", 5, 1e30f, 1e-30f, "verticesCount 5 with maxVolume "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UITests::UIScene ui;
        auto* web = ui.Add<Takrel::RadarChartLine>("Web", {200, 200});
        web->verticesCount = c.axes;
        web->maxVolume = c.maxVolume;
        web->majorGridInterval = c.interval;
        // Opened right before the single build, so a count of one means one message per build.
        testsupport::LogCapture log;
        EXPECT_TRUE(Vertices(web).empty());
        EXPECT_EQ(log.Count(LogType::Error), 1);
        EXPECT_TRUE(log.Contains(LogType::Error, std::string("[RadarChartLine] 'Web': ") + c.says)) << (log.Errors().empty() ? "" : log.Errors()[0]);
    }
    // A large web within a mesh still draws: 6500 axes of six vertices each.
    UITests::UIScene ui;
    auto* web = ui.Add<Takrel::RadarChartLine>("Web", {200, 200});
    web->verticesCount = 6500;
    // Five inner frames at two vertices per axis would add 65000 to the 39000 drawn here and push
    // the web over the limit.
    web->drawMajorGrid = false;
    EXPECT_EQ(Vertices(web).size(), 6500u * 6u);
}

TEST(RadarChart, PolygonAxesAndValues) {
    UITests::UIScene ui;
    auto* poly = ui.Add<Takrel::RadarChartPolygon>("Poly", {200, 200});
    EXPECT_TRUE(Vertices(poly).empty()) << "no values";
    poly->volumes = {1.0f, 0.5f};
    std::vector<UIVertex> v = Vertices(poly);
    // One centre vertex and one per axis. Five axes lie 72 degrees apart, so axis 1 points at 90 -
    // 72 = 18 degrees, and its value of 0.5 puts it 50 from the centre. Axes without a value count
    // as 0 and fall on the centre.
    ASSERT_EQ(v.size(), 6u);
    EXPECT_NEAR(v[0].position.x, 0, 1e-4f);
    EXPECT_NEAR(v[1].position.y, 100, 1e-3f) << "axis 0 at the top edge";
    EXPECT_NEAR(v[1].position.x, 0, 1e-3f);
    const float a1 = (90.0f - 72.0f) * 3.14159265f / 180.0f;
    EXPECT_NEAR(v[2].position.x, 50 * std::cos(a1), 1e-3f) << "axis 1 at half distance, clockwise";
    EXPECT_NEAR(v[2].position.y, 50 * std::sin(a1), 1e-3f);
    for (int i = 3; i < 6; ++i) EXPECT_NEAR(v[static_cast<std::size_t>(i)].position.magnitude(), 0, 1e-4f);

    poly->SetVolume(0, 3.0f);
    // Index 2 lies one past the two stored values, so the list grows. Unlike the 3 above, the
    // negative value is kept, and it puts the vertex 50 from the centre on the far side.
    poly->SetVolume(2, -0.5f);
    EXPECT_EQ(poly->GetVolume(0), 1.0f) << "clamped to maxVolume";
    EXPECT_EQ(poly->GetVolume(7), 0.0f);
    v = Vertices(poly);
    const float a2 = (90.0f - 144.0f) * 3.14159265f / 180.0f;
    EXPECT_NEAR(v[3].position.x, -50 * std::cos(a2), 1e-3f) << "a negative value lies opposite";
    poly->volumes.assign(5, 0.0f);
    // The list grows to reach the index even past the five axes that are drawn.
    poly->SetVolume(5, 0.3f);
    EXPECT_EQ(poly->volumes.size(), 6u);

    // A pivot at the corner still fills the rect.
    poly->volumes = {1.0f};
    // With the pivot in the corner the rectangle runs from 0 to 200, so the centre moves to 100
    // and the top edge to 200.
    poly->rectTransform()->SetPivot({0, 0});
    v = Vertices(poly);
    EXPECT_NEAR(v[0].position.x, 100, 1e-3f);
    EXPECT_NEAR(v[1].position.y, 200, 1e-3f);
}

TEST(CircleImage, DiscSectorsAndUVs) {
    UITests::UIScene ui;
    auto* circle = ui.Add<Takrel::CircleImage>("Circle", {100, 100});
    std::vector<UIVertex> v = Vertices(circle);
    ASSERT_EQ(v.size(), 37u * 4u) << "37 quads by default";
    // In each quad the second vertex is the rim point and the third is the centre, which is why
    // the checks below read offsets 1 and 2.
    EXPECT_NEAR(v[1].position.x, -50, 1e-3f) << "the rim starts at the left";
    for (const auto& vert : v) {
        EXPECT_EQ(vert.uv0.x, 0.0f);
        EXPECT_EQ(vert.uv0.y, 0.0f) << "no sprite: UV (0, 0)";
    }
    // Half discs: 50 runs through the bottom, -50 through the top.
    struct Case {
        int percent;
        float sign;
    };
    // The sign folds both directions into one check: for 50 it asks for y at or below 0, for -50
    // at or above 0. The rim points run from quad 0 to quad 36, so quad 18 is halfway through the
    // sweep, at the bottom or the top. The last quad's rim point is the third vertex from the end.
    for (Case c : {Case{50, -1.0f}, Case{-50, 1.0f}}) {
        circle->fillPercent = c.percent;
        v = Vertices(circle);
        for (std::size_t q = 0; q < v.size(); q += 4) EXPECT_LE(c.sign * -v[q + 1].position.y, 1e-3f) << c.percent;
        EXPECT_NEAR(v[v.size() - 3].position.x, 50, 1e-3f) << "ends at the right point";
        EXPECT_NEAR(v[4 * 18 + 1].position.y, c.sign * 50, 1e-3f) << "the middle of the sweep";
    }
    circle->segmentCount = 0;
    EXPECT_TRUE(Vertices(circle).empty()) << "no segments draw nothing";

    // A sprite in an atlas maps through its outer UV rectangle.
    auto* texture = new Texture2D(200, 100);
    circle->segmentCount = 4;
    circle->fillPercent = 100;
    // The sprite covers the right half of a 200-wide texture, so u runs from 0.5 to 1 with its
    // centre at 0.75, while v covers the full 0 to 1.
    circle->SetSprite(Sprite::Create(texture, Rect(100, 0, 100, 100), {0.5f, 0.5f}));
    v = Vertices(circle);
    EXPECT_NEAR(v[2].uv0.x, 0.75f, 1e-4f) << "the centre maps to the UV centre";
    EXPECT_NEAR(v[2].uv0.y, 0.5f, 1e-4f);
    EXPECT_NEAR(v[1].uv0.x, 0.5f, 1e-4f) << "the left rim point to the left edge of the sprite";

    // Lets the rebuild caused by the sprite happen first; otherwise it would be counted against
    // the unchanged segment count.
    ui.Update();
    int before = circle->populateCount();
    circle->SetSegmentCount(4);
    ui.Update();
    EXPECT_EQ(circle->populateCount(), before) << "the same count does not rebuild";
    circle->SetSegmentCount(8);
    ui.Update();
    EXPECT_GT(circle->populateCount(), before);
}

TEST(CircleImage, HugeSegmentCountsAreDrawnWithTheMostSegments) {
    UITests::UIScene ui;
    testsupport::LogCapture log;
    auto* circle = ui.Add<Takrel::CircleImage>("Circle", {100, 100});
    auto* raw = ui.Add<Takrel::CircleRawImage>("Raw", {100, 100});
    circle->SetSegmentCount(10000000);
    raw->SetSegmentCount(10000000);
    EXPECT_EQ(circle->SegmentCount(), 10000000) << "the value reads back as written";
    // The mesh has one quad more than it has segments: 3601 x 4 = 14404 vertices. The cap applies
    // to drawing alone, so the property keeps the number it was given.
    const std::size_t most = (Takrel::CircleMesh::MaxSegmentCount + 1) * 4u;
    EXPECT_EQ(Vertices(circle).size(), most);
    EXPECT_EQ(Vertices(raw).size(), most);
    EXPECT_EQ(log.Count("CircleImage: SegmentCount 10000000 is drawn with 3600 segments"), 1);
    EXPECT_EQ(log.Count("CircleRawImage: SegmentCount 10000000 is drawn with 3600 segments"), 1);
    circle->SetSegmentCount(Takrel::CircleMesh::MaxSegmentCount);
    EXPECT_EQ(Vertices(circle).size(), most);
}

TEST(CircleRawImage, UVsSpanTheRect) {
    UITests::UIScene ui;
    auto* circle = ui.Add<Takrel::CircleRawImage>("Circle", {100, 50});
    circle->segmentCount = 4;
    std::vector<UIVertex> v = Vertices(circle);
    // Four segments make five quads. The UVs follow the rectangle, so the left rim point has u = 0
    // and the centre u = 0.5, whatever the proportions.
    ASSERT_EQ(v.size(), 20u);
    EXPECT_NEAR(v[1].uv0.x, 0.0f, 1e-4f) << "the left rim point";
    EXPECT_NEAR(v[1].uv0.y, 0.5f, 1e-4f);
    EXPECT_NEAR(v[2].uv0.x, 0.5f, 1e-4f);
}

// Sits on the image behind the blockers, so its count rises only when a click gets past them.
struct ClickCatcher : public ScriptBehaviour, public EventSystems::IPointerClickHandler {
    ZEMBLE_COMPONENT(ClickCatcher, ScriptBehaviour)
public:
    int clicks = 0;
    void OnPointerClick(EventSystems::PointerEventData&) override { ++clicks; }
};

TEST(UIBlock, BlockersCatchClicksInsideTheirShape) {
    UITests::UIScene ui(400, 300);
    auto* behind = ui.Add<UI::Image>("Behind", {400, 300});
    auto* catcher = behind->gameObject()->AddComponent<ClickCatcher>();
    // A polygon blocker over the left half of the screen: a triangle with its corner at the left.
    auto* block = ui.Add<Takrel::UIBlockPolygon>("Polygon", {400, 300});
    auto* shape = block->gameObject()->AddComponent<PolygonCollider2D>();
    // Points are relative to the centre of the 400 x 300 rectangle, which is (200, 150) on screen.
    // The click at (300, 150) is thus (100, 0), right of the tip, and (20, 150) is (-180, 0),
    // inside. The collider is added after the blocker, which must still find it.
    shape->SetPoints({{-200, -150}, {0, 0}, {-200, 150}});
    ui.AddEventSystem();
    ui.frames.Step();
    EXPECT_EQ(block->Polygon(), shape);
    ui.Click({300, 150});
    EXPECT_EQ(catcher->clicks, 1) << "outside the polygon the click reaches the image behind";
    ui.Click({20, 150});
    EXPECT_EQ(catcher->clicks, 1) << "inside it is blocked";
    EXPECT_TRUE(Vertices(block).empty());

    auto* wall = ui.Add<Takrel::UIBlock>("Wall", {400, 300});
    ui.Update();
    ui.Click({300, 150});
    EXPECT_EQ(catcher->clicks, 1) << "a plain blocker catches everything";
    EXPECT_EQ(wall->mainTexture(), nullptr);
}


TEST(UIBlock, APolygonBlockerOnACameraCanvasTestsTheWorldPointOnTheCanvas) {
    UITests::UIScene ui(400, 300);
    GameObject* camGo = GameObject::Create("Camera");
    camGo->transform()->SetPosition({0, 0, -10});
    auto* camera = camGo->AddComponent<Camera>();
    camera->aspect = 400.0f / 300.0f;
    ui.canvas->SetRenderMode(RenderMode::ScreenSpaceCamera);
    ui.canvas->SetWorldCamera(camera);
    ui.canvas->SetPlaneDistance(5);
    ui.Update();
    auto* behind = ui.Add<UI::Image>("Behind", {400, 300});
    auto* catcher = behind->gameObject()->AddComponent<ClickCatcher>();
    auto* block = ui.Add<Takrel::UIBlockPolygon>("Polygon", {400, 300});
    block->gameObject()->AddComponent<PolygonCollider2D>()->SetPoints({{-200, -150}, {0, 0}, {-200, 150}});
    ui.AddEventSystem();
    ui.frames.Step();
    // If the canvas kept a scale of 1, a test that skipped the conversion from screen to canvas
    // could pass by accident.
    ASSERT_NE(ui.root->lossyScale().x, 1.0f) << "the canvas is scaled into the camera's view";
    // Clicks add up over the cases, so a blocked click repeats the previous number. The point (20,
    // 290) is (-180, 140) from the centre, just above the triangle's edge, which is at 135 there;
    // (150, 150) lies 50 left of the tip.
    struct Case {
        Vector2 at;
        int clicks;
        const char* why;
    } cases[] = {
        {{300, 150}, 1, "right half: outside the triangle, the click reaches the image behind"},
        {{20, 150}, 1, "near the left edge: inside, blocked"},
        {{20, 290}, 2, "top-left corner: outside the triangle's slope"},
        {{150, 150}, 2, "just left of the tip: inside, blocked"},
    };
    for (const auto& c : cases) {
        ui.Click(c.at);
        EXPECT_EQ(catcher->clicks, c.clicks) << c.why;
    }
}

} // namespace

ZEMBLE_REGISTER_COMPONENT(ClickCatcher)
