/*
 * Checks render sizes, the choice of main camera, and the frustum data computed for a camera.
 * Cameras keeps its results in static members, so the tests set its inputs, run a frame or call it
 * directly, and read those members back. Frustum data is cached through flags on the context, and
 * a new camera has to be set after a reset before it is computed again. CameraUtility computes the
 * same data without the cache and serves as the reference.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/engine/core/Transform.h"
#include "render/pipeline/frame/CameraUtility.h"
#include "render/pipeline/frame/Cameras.h"
#include "render/pipeline/frame/Executers.h"
#include "tests/render/pipeline/PipelineTestFixture.h"

using namespace pipelinetest;

namespace {
class CamerasTest : public PipelineTest {};
} // namespace

// Each row gives screen size, percentage, limit for the shorter side, and expected size. For
// 2400x1080 with limit 720, the height shrinks by 720/1080 and the width follows to 1600. One per
// cent of 1280x720 is 12.8 by 7.2, cut down to 12x7.
TEST_F(CamerasTest, RenderSizeFromPercentageAndShorterSideLimit) {
    struct Row {
        int w, h, percent, limit, outW, outH;
    };
    const std::vector<Row> rows{
        {2400, 1080, 100, 720, 1600, 720},  // the limit shortens the shorter side, the longer follows
        {2400, 1080, 75, 0, 1800, 810},     // no limit
        {1080, 2400, 100, 720, 720, 1600},  // portrait
        {1000, 1000, 100, 500, 500, 500},   // equal sides: the height counts as the longer
        {1280, 720, 100, 720, 1280, 720},   // at the limit: unchanged
        // Stored shares beyond the resolution kinds: at most the whole screen, at least one per cent.
        {1280, 720, 65536, 0, 1280, 720},
        {1280, 720, 2147483647, 720, 1280, 720},
        {1280, 720, -2147483647 - 1, 0, 12, 7},
    };
    for (const Row& r : rows) {
        int w = 0, h = 0;
        Cameras::ComputeRenderSize(r.w, r.h, r.percent, r.limit, w, h);
        EXPECT_EQ(w, r.outW) << r.w << "x" << r.h;
        EXPECT_EQ(h, r.outH) << r.w << "x" << r.h;
    }
}

TEST_F(CamerasTest, TheMainCameraRendersAtItsQualityResolutionAndLimit) {
    Zemble::Screen::SetResolution(2400, 1080);
    Cameras::mainCameraSizeLimit = 720;
    Zemble::Camera* main = MakeCamera("Main", "MainCamera", 0);
    Zemble::Camera* ui = MakeCamera("UI", "UICamera", 1);
    // The UI camera is scaled by its own share of the screen: half of 2400x1080 is 1200x540.
    asset->quality.uiCameraResolution = RtDimensionSize::Percent50;
    Frame({main, ui});
    EXPECT_EQ(Cameras::mainCameraWidth, 1600);
    EXPECT_EQ(Cameras::mainCameraHeight, 720);
    EXPECT_EQ(Cameras::uiCameraWidth, 1200);
    EXPECT_EQ(Cameras::uiCameraHeight, 540);
    // Zero switches the limit off, so only the percentage counts: 75 per cent of 2400x1080 is
    // 1800x810.
    Cameras::mainCameraSizeLimit = 0;
    asset->quality.mainCameraResolution = RtDimensionSize(75);
    Frame({main, ui});
    EXPECT_EQ(Cameras::mainCameraWidth, 1800);
    EXPECT_EQ(Cameras::mainCameraHeight, 810);
}

// Two main cameras are an error but not fatal: one message is logged, and the later one in the
// list replaces the earlier.
TEST_F(CamerasTest, TwoMainCamerasAreLoggedOnceAndTheLastIsMain) {
    Zemble::Camera* first = MakeCamera("First", "MainCamera", 0);
    Zemble::Camera* second = MakeCamera("Second", "MainCamera", 1);
    Cameras::SetCameras({first, second});
    EXPECT_EQ(log.Count("[Camers] SetCameras, 管线不支持多个MainCamera"), 1);
    EXPECT_EQ(Cameras::GetMainCamera(), second);
}

TEST_F(CamerasTest, TagsAndTheEnginesMainCameraAfterTheRecordedOneIsGone) {
    Zemble::Camera* recorded = MakeCamera("Recorded", "MainCamera", 0);
    EXPECT_EQ(Cameras::GetCameraTag(recorded), CameraTag::MainCamera);
    EXPECT_EQ(Cameras::GetCameraTag(MakeCamera("U", "UICamera")), CameraTag::UICamera);
    EXPECT_EQ(Cameras::GetCameraTag(MakeCamera("L", "Loading")), CameraTag::Loading);
    EXPECT_EQ(Cameras::GetCameraTag(MakeCamera("C", "CGCamera")), CameraTag::CGCamera);
    // A tag outside the known four maps to Untagged, and so does a null camera.
    EXPECT_EQ(Cameras::GetCameraTag(MakeCamera("S", "SceneCamera")), CameraTag::Untagged);
    EXPECT_EQ(Cameras::GetCameraTag(nullptr), CameraTag::Untagged);
    Zemble::Camera* engineMain = MakeCamera("Later", "MainCamera", 1);
    // Only the first camera is recorded. Once it is destroyed, the lookup must fall back to the
    // engine's main camera rather than return a dead one.
    Cameras::SetCameras({recorded});
    Zemble::Object::DestroyImmediate(recorded->gameObject());
    EXPECT_EQ(Cameras::GetMainCamera(), engineMain);
}

TEST_F(CamerasTest, PlanesBoundsAndMatrixAreComputedOncePerCamera) {
    Zemble::Camera* camera = MakeCamera("Main", "MainCamera");
    PipelineContext context(nullptr);
    context.SetCamera(camera, CameraTag::MainCamera);
    // A copy, not a reference, so it keeps the old values when the cached planes are computed
    // again.
    const auto first = Cameras::GetFrustumPlanes(context);
    // Moving the camera does not change the cached planes of this camera...
    camera->transform()->SetPosition(Zemble::Vector3(0, 0, 100));
    EXPECT_EQ(Cameras::GetFrustumPlanes(context)[4].w, first[4].w);
    EXPECT_TRUE(HasFlag(context.calculatedFlags, CameraCalcedFlag::FrustumPlanes));
    // ...until the next camera begins.
    context.ResetCamera();
    // Setting the same camera again after the reset counts as a new camera, so the planes now
    // reflect the position at z = 100.
    context.SetCamera(camera, CameraTag::MainCamera);
    EXPECT_NE(Cameras::GetFrustumPlanes(context)[4].w, first[4].w);
    std::array<Zemble::Vector4, 6> direct;
    CameraUtility::GetFrustumPlanes(*camera, direct);
    for (int i = 0; i < 6; ++i) EXPECT_FLOAT_EQ(Cameras::frustumPlanes[i].w, direct[i].w);

    Zemble::Vector3 min, max;
    // The bounds are relative to the camera: their depths match the clip planes even though it
    // stands at z = 100. Absolute values are compared, so the test does not depend on which z sign
    // lies ahead.
    Cameras::GetFrustumBounds(context, min, max);
    EXPECT_FLOAT_EQ(std::max(std::abs(min.z), std::abs(max.z)), camera->farClipPlane);
    EXPECT_FLOAT_EQ(std::min(std::abs(min.z), std::abs(max.z)), camera->nearClipPlane);
}

TEST_F(CamerasTest, WrongArrayLengthsAreLoggedAndLeftAlone) {
    Zemble::Camera* camera = MakeCamera("Main", "MainCamera");
    // Starts zeroed, so a first element still at 0 after the call shows that nothing was written
    // to it.
    std::array<Zemble::Vector4, 5> five{};
    CameraUtility::GetFrustumPlanes(*camera, five);
    EXPECT_TRUE(log.Contains("[CameraUtility] GetFrustumPlanes, frustumPlanes参数不对，长度必须为6"));
    EXPECT_EQ(five[0].w, 0.0f);
    std::array<Zemble::Vector3, 7> seven{};
    CameraUtility::GetFrustumCorners(*camera, seven);
    EXPECT_TRUE(log.Contains("[CameraUtility] GetFrustumCorners, frustumCorners参数不对，长度必须为8"));
    // Three planes by the native form: no message.
    log.Clear();
    std::array<Zemble::Vector4, 3> three{};
    CameraUtility::GetFrustumPlanesInto(*camera, three);
    EXPECT_EQ(log.Count(Zemble::LogType::Error), 0);
    // A non-zero normal shows that the first plane was filled in even though the array holds fewer
    // than six.
    EXPECT_NE(three[0].x + three[0].y + three[0].z, 0.0f);
}
