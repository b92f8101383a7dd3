/*
 * Checks the conversions between screen, world and rectangle space, first without a camera, where
 * screen points are world points, and then through a perspective camera. The tests fix the screen
 * at 800 x 600, so that expected pixels can be worked out by hand, and place rectangles by world
 * position. The last test covers how the main camera is found and how points snap to pixels on a
 * canvas.
 */
#include <gtest/gtest.h>

#include "platform/engine/core/FrameStepper.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/input/Screen.h"
#include "platform/engine/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RectTransformUtility.h"

using namespace Zemble;

namespace {

// An 800 x 600 screen for the test's length.
struct ScreenOf800By600 {
    ScreenOf800By600() { Screen::SetResolution(800, 600); }
    // Resetting in the destructor keeps the size from reaching later tests, also when a failed
    // ASSERT leaves the test early.
    ~ScreenOf800By600() { Screen::Reset(); }
};

// The position is that of the pivot, by default the middle: 200 x 100 at (400, 300) covers
// 300..500 by 250..350.
RectTransform* MakeRect(const Vector3& position, const Vector2& size) {
    auto* rt = GameObject::Create("Rect")->AddComponent<RectTransform>();
    rt->SetSizeDelta(size);
    rt->SetPosition(position);
    return rt;
}

// Perspective camera ten units in front of the z = 0 plane, looking along +z.
Camera* MakeCamera() {
    GameObject* go = GameObject::Create("Camera");
    go->transform()->SetPosition({0, 0, -10});
    auto* camera = go->AddComponent<Camera>();
    // Set by hand to the shape of the 800 x 600 screen.
    camera->aspect = 800.0f / 600.0f;
    return camera;
}

} // namespace

TEST(RectTransformUtility, OverlayScreenPointsAreWorldPoints) {
    FrameStepper frames;
    ScreenOf800By600 screen;
    RectTransform* rt = MakeRect({400, 300, 0}, {200, 100});
    Vector2 local;
    // The null camera stands for an overlay. The local point is measured from the pivot: (450,
    // 320) - (400, 300) = (50, 20).
    ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(rt, {450, 320}, nullptr, local));
    EXPECT_NEAR(local.x, 50, 1e-3f);
    EXPECT_NEAR(local.y, 20, 1e-3f);
    // This is exactly the top-right corner, and it counts as inside; one unit past the right edge
    // or below the bottom does not.
    EXPECT_TRUE(RectTransformUtility::RectangleContainsScreenPoint(rt, {500, 350}));
    EXPECT_TRUE(RectTransformUtility::RectangleContainsScreenPoint(rt, {301, 251}));
    EXPECT_FALSE(RectTransformUtility::RectangleContainsScreenPoint(rt, {501, 300}));
    EXPECT_FALSE(RectTransformUtility::RectangleContainsScreenPoint(rt, {400, 249}));
    Vector2 screenPoint = RectTransformUtility::WorldToScreenPoint(nullptr, {12, 34, 56});
    EXPECT_EQ(screenPoint, Vector2(12, 34));

    // Turned edge-on the rectangle's plane runs along the overlay ray: no point.
    rt->SetRotation(Quaternion::Euler(0, 90, 0));
    // Filled beforehand to show that a failed conversion leaves the output untouched.
    Vector3 world{1, 2, 3};
    EXPECT_FALSE(RectTransformUtility::ScreenPointToWorldPointInRectangle(rt, {400, 300}, nullptr, world));
    EXPECT_EQ(world, Vector3(1, 2, 3));
    EXPECT_FALSE(RectTransformUtility::RectangleContainsScreenPoint(rt, {400, 300}));
}

TEST(RectTransformUtility, CameraConversionsRoundTrip) {
    FrameStepper frames;
    ScreenOf800By600 screen;
    Camera* camera = MakeCamera();
    Rect px = camera->pixelRect();
    EXPECT_EQ(px, Rect(0, 0, 800, 600));
    Vector3 centre = camera->WorldToScreenPoint({0, 0, 0});
    EXPECT_NEAR(centre.x, 400, 1e-2f);
    EXPECT_NEAR(centre.y, 300, 1e-2f);
    // The z of a screen point is the distance in front of the camera: from -10 to 0 is 10.
    EXPECT_NEAR(centre.z, 10, 1e-3f);

    RectTransform* rt = MakeRect({0, 0, 0}, {4, 3});
    Vector2 screenPoint = RectTransformUtility::WorldToScreenPoint(camera, {1.5f, -1, 0});
    EXPECT_GT(screenPoint.x, 400);
    EXPECT_LT(screenPoint.y, 300);
    Vector2 local;
    // The way back: a ray through the screen point must meet the rectangle's plane where the world
    // point was. The pivot is at the origin, so local and world coordinates agree.
    ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(rt, screenPoint, camera, local));
    EXPECT_NEAR(local.x, 1.5f, 1e-3f);
    EXPECT_NEAR(local.y, -1.0f, 1e-3f);
    EXPECT_TRUE(RectTransformUtility::RectangleContainsScreenPoint(rt, screenPoint, camera));
    EXPECT_FALSE(RectTransformUtility::RectangleContainsScreenPoint(rt, {5, 5}, camera));

    // The viewport moves the screen points with it.
    camera->rect = Rect(0.5f, 0, 0.5f, 1);
    Vector3 moved = camera->WorldToScreenPoint({0, 0, 0});
    EXPECT_NEAR(moved.x, 600, 1e-2f);
    camera->rect = Rect(0, 0, 1, 1);

    // A rectangle behind the camera is never hit.
    RectTransform* behind = MakeRect({0, 0, -20}, {100, 100});
    Vector3 world;
    EXPECT_FALSE(RectTransformUtility::ScreenPointToWorldPointInRectangle(behind, {400, 300}, camera, world));
}

TEST(RectTransformUtility, MainCameraAndPixelSnapping) {
    FrameStepper frames;
    ScreenOf800By600 screen;
    Camera* untagged = MakeCamera();
    // A camera has to be both tagged and enabled to be the main one; the three checks take away
    // one condition at a time.
    EXPECT_EQ(Camera::main(), nullptr);
    untagged->gameObject()->SetTag("MainCamera");
    EXPECT_EQ(Camera::main(), untagged);
    untagged->SetEnabled(false);
    EXPECT_EQ(Camera::main(), nullptr);

    GameObject* go = GameObject::Create("Canvas");
    auto* root = go->AddComponent<RectTransform>();
    root->SetSizeDelta({800, 600});
    root->SetPosition({400, 300, 0});
    auto* canvas = go->AddComponent<Canvas>();
    Vector2 point{10.3f, -4.6f};
    // Without pixel perfect the point comes back unchanged, so an exact comparison holds.
    EXPECT_EQ(RectTransformUtility::PixelAdjustPoint(point, root, canvas), point);
    canvas->SetPixelPerfect(true);
    // The canvas's middle lies on the whole pixel (400, 300), so (410.3, 295.4) rounds to (410,
    // 295), which is (10, -5) from the pivot.
    Vector2 snapped = RectTransformUtility::PixelAdjustPoint(point, root, canvas);
    EXPECT_NEAR(snapped.x, 10, 1e-3f);
    EXPECT_NEAR(snapped.y, -5, 1e-3f);
}
