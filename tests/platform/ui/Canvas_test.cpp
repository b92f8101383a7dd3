/*
 * Builds small scenes through UIScene and checks what canvases, scalers and the rasterizer make of
 * them. State is set on components, then ui.Update(), a frame step or a direct Handle() call
 * carries it through, and the results are read back as scale factors, rectangles, draw order,
 * vertices or pixels. The last two tests go through real files: one writes a PNG and decodes it
 * again, the other packs a prefab into a bundle, loads it and instantiates it under the scene's
 * canvas. Expected numbers follow from the screen size given to UIScene, so changing that size
 * means working them out again.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "support/UITestSupport.h"
#include "platform/engine/assets/AssetBundle.h"
#include "platform/engine/assets/Texture2D.h"
#include "platform/ui/CanvasRenderer.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/ui/Mask.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/RectTransformUtility.h"
#include "platform/ui/UIRasterizer.h"
#include "tools/bundle-packer/BundlePacker.h"

namespace fs = std::filesystem;
using namespace Zemble;
using namespace Zemble::UI;
using UITests::UIScene;

namespace {

// The process id in the name keeps test processes running side by side out of each other's
// folders. Anything left under the same name is deleted first, so asking twice for the same name
// within one process empties the earlier folder. The caller removes the folder when done.
fs::path TempFolder(const std::string& what) {
    fs::path p = fs::temp_directory_path() / ("ui-" + std::to_string(::getpid()) + "-" + what);
    fs::remove_all(p);
    fs::create_directories(p);
    return p;
}

// The row is flipped because the buffer starts at the top. In a 40 by 30 picture, pixel (1, 1) is
// in row 28, so its four bytes start at (28 * 40 + 1) * 4 = 4484. x and y must lie inside the
// picture, as nothing here checks them.
Color32 PixelAt(const std::vector<uint8_t>& rgba, int width, int height, int x, int y) {
    // Rows from the top; x and y are screen pixels from the bottom-left.
    const uint8_t* p = &rgba[(static_cast<std::size_t>(height - 1 - y) * width + x) * 4];
    return Color32(p[0], p[1], p[2], p[3]);
}

} // namespace

TEST(CanvasScaler, MatchesWidthOrHeightInLogSpace) {
    UIScene ui(2688, 1242);
    auto* scaler = ui.canvas->gameObject()->AddComponent<CanvasScaler>();
    scaler->uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler->referenceResolution = {1334, 750};
    struct Case {
        float match, scale;
    };
    // Width ratio 2.01499, height ratio 1.656; halfway is their geometric mean.
    for (Case c : {Case{0.0f, 2.014993f}, Case{0.5f, 1.826717f}, Case{1.0f, 1.656f}}) {
        scaler->matchWidthOrHeight = c.match;
        // Called by hand after each change, so the new factor can be read at once without stepping
        // a frame.
        scaler->Handle();
        EXPECT_NEAR(ui.canvas->scaleFactor(), c.scale, 1e-4f) << c.match;
    }
    // Expand takes the smaller of the two ratios and Shrink the larger. matchWidthOrHeight is
    // still 1 from the loop, which alone would give 1.656, so the Shrink result shows that the
    // match value no longer counts.
    scaler->screenMatchMode = CanvasScaler::ScreenMatchMode::Expand;
    scaler->Handle();
    EXPECT_NEAR(ui.canvas->scaleFactor(), 1.656f, 1e-4f);
    scaler->screenMatchMode = CanvasScaler::ScreenMatchMode::Shrink;
    scaler->Handle();
    EXPECT_NEAR(ui.canvas->scaleFactor(), 2.014993f, 1e-4f);

    // The root rectangle covers the screen in canvas units.
    ui.Update();
    // With the factor still at 2.014993 the root is about 1334 by 616.4 units, and multiplying by
    // the factor gives the pixels back.
    EXPECT_NEAR(ui.root->rect().width * ui.canvas->scaleFactor(), 2688, 1e-2f);
    EXPECT_NEAR(ui.root->rect().height * ui.canvas->scaleFactor(), 1242, 1e-2f);
    // The position is in screen pixels, not canvas units: half of 2688 by 1242.
    EXPECT_EQ(ui.root->position(), Vector3(1344, 621, 0));
    scaler->uiScaleMode = CanvasScaler::ScaleMode::ConstantPixelSize;
    scaler->scaleFactor = 2.0f;
    scaler->Handle();
    ui.Update();
    // The same numbers as the position above, but for another reason: here they are the screen
    // size divided by the factor 2.
    EXPECT_EQ(ui.root->sizeDelta(), Vector2(1344, 621));
}

TEST(Canvas, NestingSortingAndTheFrameOrder) {
    UIScene ui(400, 300);
    EXPECT_TRUE(ui.canvas->isRootCanvas());
    auto* nested = ui.Add<Canvas>("Nested", {100, 100});
    EXPECT_FALSE(nested->isRootCanvas());
    EXPECT_EQ(nested->rootCanvas(), ui.canvas);
    // The image hangs under the nested canvas, so it must report that one, the nearest above it,
    // and not the root.
    auto* image = ui.Add<Image>("Image", {10, 10}, {0, 0}, nested->transform());
    EXPECT_EQ(image->canvas(), nested);
    // Without its own sorting a nested canvas has no entry in the order. Once it overrides sorting
    // it gets one, and -1 puts it ahead of the root.
    EXPECT_EQ(Canvas::DrawOrder(), std::vector<Canvas*>{ui.canvas});
    nested->SetOverrideSorting(true);
    nested->SetSortingOrder(-1);
    EXPECT_EQ(Canvas::DrawOrder(), (std::vector<Canvas*>{nested, ui.canvas}));

    // Listeners run before the graphic queue of the same frame.
    int populatedBefore = image->populateCount();
    std::vector<int> seen;
    Canvas::WillRenderCanvases listener([&] {
        // The count is read before the image is marked dirty. If the graphic queue then runs later
        // in the same frame, the count ends exactly one higher; had it run before the listener,
        // the count would still equal seen[0].
        seen.push_back(image->populateCount());
        image->SetVerticesDirty();
    });
    // The list of listeners is static and outlives the test, while the lambda refers to locals. It
    // is therefore kept in a named variable, so that the same delegate can be taken off again
    // right after the step.
    Canvas::willRenderCanvases += listener;
    ui.frames.Step();
    Canvas::willRenderCanvases -= listener;
    // One frame raises the notification once. This must be an ASSERT because seen[0] is read next.
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(image->populateCount(), seen[0] + 1);
    // Only a lower bound, since the image may or may not have been filled again before the
    // listener ran.
    EXPECT_GE(seen[0], populatedBefore);

    // A canvas added at run time under the root is nested from the start.
    GameObject* late = GameObject::Create("Late");
    // The parent is set before the Canvas is added, so the canvas already has the root above it
    // when it is created.
    late->AddComponent<RectTransform>()->SetParent(ui.root, false);
    EXPECT_FALSE(late->AddComponent<Canvas>()->isRootCanvas());
}

TEST(Canvas, CameraCanvasConversions) {
    UIScene ui(800, 600);
    GameObject* camGo = GameObject::Create("Camera");
    camGo->transform()->SetPosition({0, 0, -10});
    auto* camera = camGo->AddComponent<Camera>();
    camera->aspect = 800.0f / 600.0f;
    ui.canvas->SetRenderMode(RenderMode::ScreenSpaceCamera);
    ui.canvas->SetWorldCamera(camera);
    // The camera stands at z = -10, so a plane distance of 5 puts the canvas at -10 + 5 = -5.
    ui.canvas->SetPlaneDistance(5);
    ui.Update();
    // The canvas sits five units before the camera, one canvas unit per screen pixel there.
    EXPECT_NEAR(ui.root->position().z, -5, 1e-4f);
    // The screen centre is (400, 300), so the image's centre is at pixel (500, 300) and it covers
    // 450 to 550 across and 250 to 350 up. Of the two points tried below, (545, 345) is 5 pixels
    // inside the corner and (555, 300) is 5 pixels past the right edge.
    auto* image = ui.Add<Image>("Image", {100, 100}, {100, 0});
    Vector2 centre = RectTransformUtility::WorldToScreenPoint(camera, image->rectTransform()->position());
    EXPECT_NEAR(centre.x, 500, 0.05f);
    EXPECT_NEAR(centre.y, 300, 0.05f);
    EXPECT_TRUE(RectTransformUtility::RectangleContainsScreenPoint(image->rectTransform(), {545, 345}, camera));
    EXPECT_FALSE(RectTransformUtility::RectangleContainsScreenPoint(image->rectTransform(), {555, 300}, camera));
    Vector2 local;
    ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(image->rectTransform(), {520, 290}, camera, local));
    // Local coordinates count from the image's centre: 520 - 500 = 20 and 290 - 300 = -10.
    EXPECT_NEAR(local.x, 20, 0.05f);
    EXPECT_NEAR(local.y, -10, 0.05f);
}

TEST(UIRasterizer, PaintsASmallCanvasToPNG) {
    UIScene ui(40, 30);  // the canvas's centre is screen pixel (20, 15)
    // In screen pixels red covers x 10 to 30 and y 10 to 20. Blue covers x 25 to 35 at the same
    // height, so it lies over red up to x = 30 and over the background beyond.
    auto* red = ui.Add<Image>("Red", {20, 10});
    red->SetColor(Color::red);
    auto* blue = ui.Add<Image>("Blue", {10, 10}, {10, 0});
    blue->SetColor(Color(0, 0, 1, 0.5f));
    // The clip is centred on (8, 7) and covers x 3 to 13 and y 4 to 10. Green reaches from x = -2
    // to 18, so the probe at (1, 5) is inside green and only the clip keeps it off.
    auto* clip = ui.Add<RectMask2D>("Clip", {10, 6}, {-12, -8});
    ui.Add<Image>("Green", {20, 20}, {0, 0}, clip->transform())->SetColor(Color::green);
    auto* stencilShape = ui.Add<Image>("Shape", {6, 6}, {-14, 10});
    // The shape itself is not painted but still limits its children to x 3 to 9 and y 22 to 28.
    // Yellow alone would also cover the probe at (11, 24).
    stencilShape->gameObject()->AddComponent<Mask>()->SetShowMaskGraphic(false);
    ui.Add<Image>("Yellow", {20, 20}, {0, 0}, stencilShape->transform())->SetColor(Color::yellow);
    // Drawn last and outside the shape, so it appears only if the stencil no longer applies after
    // the mask's children.
    ui.Add<Image>("After", {4, 4}, {16, 11})->SetColor(Color(1, 1, 1, 1));

    fs::path dir = TempFolder("png");
    fs::path file = dir / "canvas.png";
    ASSERT_TRUE(UIRasterizer::WritePNG(file.string(), 40, 30, Color(0.2f, 0.2f, 0.2f, 1)));
    std::ifstream in(file, std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
    // The 1 by 1 size is a placeholder that LoadImage replaces, which the width check below
    // confirms.
    auto* decoded = Object::Create<Texture2D>(1, 1);
    ASSERT_TRUE(decoded->LoadImage(bytes));
    ASSERT_EQ(decoded->width(), 40);
    std::vector<uint8_t> rgba = UIRasterizer::Render(40, 30, Color(0.2f, 0.2f, 0.2f, 1));
    fs::remove_all(dir);

    struct Probe {
        const char* what;
        int x, y;
        Color32 colour;
    };
    // Background 0.2 is 51. Half blue over red leaves 255 * 127 / 255 = 127 of the red and adds
    // 128 blue; over the background it leaves 51 * 127 / 255, about 25, and blue becomes 25 + 128
    // = 153.
    const Probe probes[] = {
        {"background", 1, 1, {51, 51, 51, 255}},
        {"red", 15, 12, {255, 0, 0, 255}},
        // Vertex colours are bytes: half alpha is 128 / 255.
        {"half blue over red", 27, 15, {127, 0, 128, 255}},
        {"half blue over background", 32, 15, {25, 25, 153, 255}},
        {"green inside its clip", 5, 5, {0, 255, 0, 255}},
        {"green clipped away", 1, 5, {51, 51, 51, 255}},
        {"yellow inside the stencil", 5, 24, {255, 235, 4, 255}},
        {"yellow outside the stencil", 11, 24, {51, 51, 51, 255}},
        {"drawn after the mask", 36, 26, {255, 255, 255, 255}},
    };
    for (const Probe& p : probes) {
        SCOPED_TRACE(p.what);
        EXPECT_EQ(PixelAt(rgba, 40, 30, p.x, p.y), p.colour);
        // The PNG holds the same picture (rows decoded bottom-up).
        EXPECT_EQ(Color32(decoded->GetPixel(p.x, p.y)), p.colour);
    }
}

TEST(Canvas, TemplateFromAPackedBundle) {
    UIScene ui(400, 300);
    fs::path src = TempFolder("bundle-src"), out = TempFolder("bundle-out");
    fs::create_directories(src / "Assets/UI");
    auto* tex = Object::Create<Texture2D>(8, 4);
    auto png = tex->EncodeToPNG();
    // Each of these streams is a temporary, closed at the end of its statement, so the files are
    // complete on disk before the packer reads them.
    std::ofstream(src / "Assets/UI/bar.png", std::ios::binary).write(reinterpret_cast<const char*>(png.data()),
                                                                       static_cast<std::streamsize>(png.size()));
    // The border leaves a middle of 4 by 2 pixels in the 8 by 4 texture, so a sliced image has all
    // nine parts.
    std::ofstream(src / "Assets/UI/bar.png.sprite.json") << R"({"border": [2, 1, 2, 1]})";
    std::ofstream(src / "Assets/UI/Panel.prefab") << R"({
        "name": "Panel",
        "components": [{"type": "RectTransform", "fields": {"sizeDelta": {"x": 200, "y": 100}}}],
        "children": [{
            "name": "Bar",
            "components": [
                {"type": "RectTransform", "fields": {"anchorMin": {"x": 0, "y": 0}, "anchorMax": {"x": 1, "y": 0},
                                                     "pivot": {"x": 0.5, "y": 0}, "sizeDelta": {"x": 0, "y": 20}}},
                {"type": "Image", "fields": {"m_Sprite": {"asset": "Assets/UI/bar.png", "type": "Sprite"}, "m_Type": 1,
                                             "m_Color": {"r": 0, "g": 1, "b": 0, "a": 1}}}
            ]
        }]
    })";
    std::ofstream(src / "bundles.json") << R"({"bundles": {"ui/panel": ["Assets/UI/Panel.prefab", "Assets/UI/bar.png"]}})";
    Packer::PackResult packed = Packer::BundlePacker().Pack(src.string(), out.string());
    ASSERT_TRUE(packed.ok) << packed.error;
    fs::path bundleFile;
    // Looks for the folder by its beginning and takes whatever file it holds, so the test does not
    // depend on the exact file name the packer chose.
    for (const auto& e : fs::directory_iterator(out / "AssetBundle"))
        if (e.path().filename().string().rfind("ui", 0) == 0 && e.is_directory())
            for (const auto& f : fs::directory_iterator(e.path())) bundleFile = f.path();
    ASSERT_FALSE(bundleFile.empty());
    AssetBundle* bundle = AssetBundle::LoadFromFile(bundleFile.string());
    ASSERT_NE(bundle, nullptr);
    auto* prefab = bundle->LoadAsset<GameObject>("Panel");
    ASSERT_NE(prefab, nullptr);

    auto* panel = Object::Instantiate(prefab, ui.root, false);
    auto* bar = panel->transform()->Find("Bar");
    ASSERT_NE(bar, nullptr);
    auto* image = bar->gameObject()->GetComponent<Image>();
    ASSERT_NE(image, nullptr);
    ASSERT_NE(image->sprite(), nullptr);
    EXPECT_EQ(image->type(), Image::Type::Sliced);
    // The bar stretches over the panel's width of 200 and adds nothing to it; its height is the 20
    // of sizeDelta. With the pivot at the middle of the bottom edge the rectangle starts at x =
    // -0.5 * 200 = -100 and y = 0.
    EXPECT_EQ(image->rectTransform()->rect(), Rect(-100, 0, 200, 20));
    EXPECT_EQ(image->canvas(), ui.canvas);
    ui.Update();
    // Nine parts with four vertices each.
    EXPECT_EQ(image->canvasRenderer()->vertices().size(), 36u);
    EXPECT_EQ(image->canvasRenderer()->vertices()[0].color, Color32(0, 255, 0, 255));
    fs::remove_all(src);
    fs::remove_all(out);
}
