/*
 * Checks the minimap camera's conversion between world positions and picture coordinates, and the
 * overlap tests of spheres with spheres and boxes. The camera tests build their object through a
 * fixture that fills it while inactive and then switches it on, so waking sees finished settings.
 * The current camera is reached through a static instance, which the tests compare after waking,
 * replacing and destroying cameras.
 */
#include <gtest/gtest.h>

#include "scene/MinimapCamera.h"
#include "render/materials/SphereBounds.h"
#include "platform/engine/core/FrameStepper.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"
#include "support/LogCapture.h"

using Takrel::MinimapCamera;
using Takrel::SphereBounds;
using Zemble::Bounds;
using Zemble::Vector2;
using Zemble::Vector3;

namespace {

class MinimapCameraTest : public ::testing::Test {
protected:
    // A top-down orthographic camera at (100, 50, 200) with half-side 20; the map picture's
    // size and rotation are set before the component wakes.
    MinimapCamera* Make(int width, int height, float rotationY, float snap = 0.0f) {
        // The object stays inactive while the fields are filled, because the component works out
        // its conversion on waking and has to find the camera, position and picture size in place.
        auto* go = Zemble::GameObject::Create("map");
        go->SetActive(false);
        go->transform()->SetPosition({100, 50, 200});
        go->transform()->SetEulerAngles({60, rotationY, 0});
        auto* camera = go->AddComponent<Zemble::Camera>();
        camera->orthographic = true;
        camera->orthographicSize = 20;
        auto* map = go->AddComponent<MinimapCamera>();
        map->mapTextureWidth = width;
        map->mapTextureHeight = height;
        map->snapEulerAnglesY = snap;
        go->SetActive(true);
        return map;
    }

    Zemble::FrameStepper frames;
    testsupport::LogCapture log;
};

TEST_F(MinimapCameraTest, WakingSetsTheConversionAndSwitchesTheCameraOff) {
    MinimapCamera* map = Make(512, 256, 30);
    EXPECT_EQ(MinimapCamera::Instance(), map);
    EXPECT_FALSE(map->GetComponent<Zemble::Camera>()->enabled());
    EXPECT_FLOAT_EQ(map->cameraOrthRadio(), 0.5f);
    // The origin is the low corner of the square in view: 100 - 20 = 80 in x, and 200 - 20 = 180
    // in z, which is kept in the vector's y.
    EXPECT_FLOAT_EQ(map->cameraOrigin().x, 80);
    EXPECT_FLOAT_EQ(map->cameraOrigin().y, 180);
    EXPECT_NEAR(map->snapEulerAnglesY, 30, 1e-3) << "taken from the rotation while playing";
}

TEST_F(MinimapCameraTest, CentredCoordinatesWithHalvedUAtHalfHeight) {
    MinimapCamera* map = Make(512, 256, 0, 0.0f);
    map->snapEulerAnglesY = 0;  // no rotation for the plain table
    // The view is 40 wide, so the low corner gives (80 - 100) / 40 = -0.5 on both axes; u is then
    // scaled by 256 / 512 to -0.25. The height of 7 in the last case has no effect.
    struct Case {
        Vector3 world;
        Vector2 uv;
    } cases[] = {
        {{100, 0, 200}, {0, 0}},        // the camera's centre
        {{80, 0, 180}, {-0.25f, -0.5f}}, // the low corner: u halved
        {{120, 7, 220}, {0.25f, 0.5f}},
    };
    for (const Case& c : cases) {
        Vector2 uv = map->TransformWorldToUV(c.world);
        EXPECT_NEAR(uv.x, c.uv.x, 1e-5);
        EXPECT_NEAR(uv.y, c.uv.y, 1e-5);
    }
}

TEST_F(MinimapCameraTest, RoundTripKeepsXAndZWithHeightZero) {
    MinimapCamera* map = Make(512, 256, 0, 37.0f);
    // The last point is 30 from the centre, beyond the half-side of 20, so neither direction may
    // clamp to the picture.
    for (Vector3 p : {Vector3(93, 12, 211), Vector3(80, -4, 180), Vector3(130, 0, 170)}) {
        Vector3 back = map->TransformUVToWorld(map->TransformWorldToUV(p));
        EXPECT_NEAR(back.x, p.x, 1e-3);
        EXPECT_NEAR(back.z, p.z, 1e-3);
        EXPECT_EQ(back.y, 0.0f);
    }
}

TEST_F(MinimapCameraTest, ASecondCameraAssertsAndReplacesTheFirst) {
    MinimapCamera* first = Make(512, 512, 0);
    MinimapCamera* second = Make(512, 512, 0);
    EXPECT_EQ(log.Count(Zemble::LogType::Assert), 1);
    EXPECT_EQ(MinimapCamera::Instance(), second);
    Zemble::Object::DestroyImmediate(first->gameObject());
    EXPECT_EQ(MinimapCamera::Instance(), nullptr) << "destroying either clears the instance";
}

TEST(SphereBoundsTest, SpheresAndBoxes) {
    SphereBounds a({0, 0, 0}, 1);
    EXPECT_TRUE(a.Intersects(SphereBounds({2, 0, 0}, 1))) << "touching counts";
    EXPECT_FALSE(a.Intersects(SphereBounds({2.01f, 0, 0}, 1)));

    Bounds box({0, 0, 0}, {2, 2, 2});  // corner at (1, 1, 1)
    EXPECT_TRUE(SphereBounds({0.5f, 0.5f, 0.5f}, 0).Intersects(box)) << "the centre inside";
    // Just outside the corner: the three-axis distance to it, sqrt(3) * 0.5 = 0.866.
    EXPECT_TRUE(SphereBounds({1.5f, 1.5f, 1.5f}, 0.87f).Intersects(box));
    EXPECT_FALSE(SphereBounds({1.5f, 1.5f, 1.5f}, 0.86f).Intersects(box));
    // The distance in x is 1.5 - 1 = 0.5, equal to the radius, and touching counts for boxes too.
    EXPECT_TRUE(SphereBounds({1.5f, 0, 0}, 0.5f).Intersects(box)) << "one axis outside";
    // A default sphere filled through its setters: the face at x = 1 is 3 - 1 = 2 away, exactly
    // the radius.
    SphereBounds moved;
    moved.SetCenter({3, 0, 0});
    moved.SetRadius(2);
    EXPECT_TRUE(moved.Intersects(box));
}

} // namespace
