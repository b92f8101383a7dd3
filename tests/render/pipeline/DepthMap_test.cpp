/*
 * Checks how the depth map step picks its draw mode, which route its copy takes (compute or blit)
 * and whether the compute copy holds exact depths. The fixture supplies the resources and a main
 * camera; a Frame call must come first, because the pipeline's context and the DepthMap instance
 * are read from what that frame built. The mode test then sets the context by hand and asks the
 * step directly, while the copy tests render and read the frame log or the texture. Device facts,
 * rasterization and the sample count are shared by the whole process, so each is put back
 * afterwards.
 */
#include <gtest/gtest.h>

#include "platform/engine/core/Transform.h"
#include "platform/engine/input/Screen.h"
#include "platform/engine/input/SystemInfo.h"
#include "support/render/FrameLogValidator.h"
#include "render/pipeline/frame/Features.h"
#include "render/pipeline/frame/MsaaControl.h"
#include "render/pipeline/frame/PipelineResources.h"
#include "render/pipeline/frame/RenderTarget.h"
#include "render/pipeline/frame/SystemInfos.h"
#include "tests/render/pipeline/PipelineTestFixture.h"
#include "tests/render/pipeline/SceneFixture.h"

using namespace pipelinetest;

namespace {

// Keeps the intermediate depth texture of the camera it runs for.
class KeepDepth : public RecordingFeature {
public:
    KeepDepth() : RecordingFeature("K") {}
    // Notes the pointer while the camera is still rendering; the test reads the texture's depths
    // after the frame has ended.
    void Execute(PassEvent, PipelineContext&) override { depth = RenderTarget::Instance->intermediateDepth(); }
    Zemble::RenderTexture* depth = nullptr;
};

class DepthMapTest : public PipelineTest {
protected:
    DepthMapTest() {
        asset->builtinResources = Zemble::Ref<PipelineResources>(PipelineResources::CreateDefault());
        main = MakeCamera("Main", "MainCamera");
    }
    // Restoring in the destructor also covers a test that leaves early through a failed ASSERT.
    ~DepthMapTest() override {
        Zemble::GraphicsDevice::current().SetRasterization(false);
        Zemble::SystemInfo::Reset();
    }
    // The copy test relies on a match of the whole buffer name: "CopyDetphMap" must not count
    // entries of "CopyDetphMap(GPUDriven)".
    static int Count(const std::string& buffer) { return int(Zemble::FrameLog::instance().Filter(buffer).size()); }
    DepthMap* depthMap() { return DepthMap::instance; }
    Zemble::Camera* main = nullptr;
};

} // namespace

TEST_F(DepthMapTest, TheDrawModeByOptionFlagsAndSamples) {
    using M = DepthMap::DrawMode;
    struct Row {
        DepthMapOption option;
        AttributeFlag flags;
        int samples;
        bool ui;
        M expected;
    };
    // Four samples turn a delayed blit into PreDraw, except for a UI camera: DelayBlit with x4
    // expects PreDraw for the main camera and DelayBlit for the UI camera in the last row. Under
    // Auto the flags decide, and None means no depth map at all.
    const Row rows[] = {
        {DepthMapOption::Auto, AttributeFlag::None, 1, false, M::None},
        {DepthMapOption::Auto, AttributeFlag::DepthMap, 1, false, M::DelayBlit},
        {DepthMapOption::Auto, AttributeFlag::DepthMap | AttributeFlag::ExpensivePreDepthMap, 1, false, M::PreDraw},
        {DepthMapOption::Auto, AttributeFlag::DepthMap, 4, false, M::PreDraw},
        {DepthMapOption::PerDraw, AttributeFlag::None, 1, false, M::PreDraw},
        {DepthMapOption::DelayBlit, AttributeFlag::None, 1, false, M::DelayBlit},
        {DepthMapOption::DelayBlit, AttributeFlag::None, 4, false, M::PreDraw},
        {DepthMapOption::DelayBlit, AttributeFlag::None, 4, true, M::DelayBlit},
    };
    // An empty frame builds the pipeline without rendering a camera, so the context can be filled
    // by hand below.
    Frame({});
    PipelineContext& context = pipeline->forwardRender()->context();
    for (const Row& r : rows) {
        context.depthMapOption = r.option;
        context.attributeFlags = r.flags;
        context.SetCamera(r.ui ? MakeCamera("U", "UICamera") : main, r.ui ? CameraTag::UICamera : CameraTag::MainCamera);
        // Must be set before SelectDrawMode, which takes the sample count into account.
        MsaaControl::currentSamples = r.samples;
        depthMap()->SelectDrawMode(context);
        EXPECT_EQ(depthMap()->drawMode(), r.expected) << int(r.option) << " " << int(r.flags) << " x" << r.samples << " ui " << r.ui;
        // The requested flags follow the option and the camera, not the chosen mode: DelayBlit
        // with four samples ends up as PreDraw and still asks for Intermediate and DepthMap.
        EXPECT_EQ(depthMap()->GetAttributeFlag(context), r.ui || r.option != DepthMapOption::DelayBlit
                                                             ? AttributeFlag::None
                                                             : AttributeFlag::Intermediate | AttributeFlag::DepthMap);
    }
    // The sample count is static and would otherwise carry x4 or x1 from the last row into other
    // tests.
    MsaaControl::currentSamples = 1;
}

TEST_F(DepthMapTest, ComputeOrBlitCopyByCapability) {
    asset->depthmap = DepthMapOption::DelayBlit;
    struct Row {
        bool compute;
        GPUDrivenFlag flag;
        const char* buffer;
    };
    // The compute copy needs both the device capability and the GenDepthMap flag; the second and
    // third rows each take one away and fall back to the blit.
    const Row rows[] = {{true, GPUDrivenFlag::GenDepthMap, "CopyDetphMap(GPUDriven)"},
                        {false, GPUDrivenFlag::GenDepthMap, "CopyDetphMap"},
                        {true, GPUDrivenFlag::None, "CopyDetphMap"}};
    for (const Row& r : rows) {
        // Starts from the present facts so that a single capability changes. SystemInfos is reset
        // after the new facts are in place and before the frame that uses them.
        Zemble::DeviceFacts facts = Zemble::SystemInfo::Facts();
        facts.supportsComputeShaders = r.compute;
        Zemble::SystemInfo::SetFacts(facts);
        SystemInfos::Reset();
        asset->gpuDrivenFlag = r.flag;
        Zemble::FrameLog::instance().Clear();
        Frame({main});
        // Both buffers are checked in each row, so a frame that ran the two copies together would
        // fail as well.
        EXPECT_EQ(Count("CopyDetphMap(GPUDriven)") > 0, std::string(r.buffer) == "CopyDetphMap(GPUDriven)") << r.compute << int(r.flag);
        EXPECT_EQ(Count("CopyDetphMap") > 0, std::string(r.buffer) == "CopyDetphMap") << r.compute << int(r.flag);
        PipelineContext& context = pipeline->forwardRender()->context();
        const Zemble::RenderTargetIdentifier id = DepthMap::GetDepthMapIdentifier(context);
        // A blit leaves the depth behind the global texture name, while the compute copy is
        // identified by its own texture. The compute row runs first, so the null check in the next
        // row also proves that its texture was let go.
        if (std::string(r.buffer) == "CopyDetphMap") {
            EXPECT_EQ(depthMap()->gpuDepthTexture(), nullptr);
            EXPECT_EQ(id.Describe(), "_CameraDepthTexture");
        } else {
            ASSERT_NE(depthMap()->gpuDepthTexture(), nullptr);
            EXPECT_TRUE(id.SameResource(Zemble::RenderTargetIdentifier(depthMap()->gpuDepthTexture())));
        }
        EXPECT_EQ(Zemble::FrameLogValidator::Describe(Zemble::FrameLogValidator::Validate(Zemble::FrameLog::instance().current())), "");
    }
}

TEST_F(DepthMapTest, TheComputeCopyCoversEveryPixelOfA1334WideCameraAndFollowsResizes) {
    // 1334 is not a multiple of 4 or 8 (1334 = 166 * 8 + 6), so a copy in blocks of such a size
    // that rounded down would miss the last columns.
    Zemble::Screen::SetResolution(1334, 750);
    Zemble::GraphicsDevice::current().SetRasterization(true);
    asset->depthmap = DepthMapOption::DelayBlit;
    asset->gpuDrivenFlag = GPUDrivenFlag::GenDepthMap;
    main->transform()->SetPosition(Zemble::Vector3(0, 0, 0));
    MakeRenderer("Box", MakeBox(Zemble::Vector3(0.5f, 0, 5), Zemble::Vector3(1, 1, 1)), LitMaterial(Zemble::Color(1, 1, 1, 1)));
    Pipeline();
    KeepDepth keep;
    Features::Instance().AddFeature(&keep, CameraTagFlag::MainCamera, PassEvent::AfterRenderingTransparents);
    Frame({main});
    Zemble::RenderTexture* gpu = depthMap()->gpuDepthTexture();
    ASSERT_NE(gpu, nullptr);
    ASSERT_NE(keep.depth, nullptr);
    ASSERT_EQ(gpu->width(), 1334);
    ASSERT_EQ(gpu->height(), 750);
    // Mismatches are counted and checked once, since an expectation for each of the 1,000,500
    // pixels would flood the output. The comparison is exact because a copy must not alter a
    // value.
    int differ = 0, nearer = 0;
    for (int y = 0; y < gpu->height(); ++y) {
        for (int x = 0; x < gpu->width(); ++x) {
            const float want = keep.depth->LoadDepth(x, y);
            differ += gpu->LoadTexel(x, y).r != want;
            nearer += want < 1.0f;
        }
    }
    EXPECT_EQ(differ, 0);
    EXPECT_GT(nearer, 0);  // the box is in the picture, so the depths are not all alike

    // The id is taken before the resize, as the old texture need not outlive the next frame. Ids
    // are compared because a new object could reuse the old address.
    const int firstId = gpu->GetInstanceID();
    Zemble::Screen::SetResolution(640, 360);
    Frame({main});
    ASSERT_NE(depthMap()->gpuDepthTexture(), nullptr);
    EXPECT_EQ(depthMap()->gpuDepthTexture()->width(), 640);
    EXPECT_NE(depthMap()->gpuDepthTexture()->GetInstanceID(), firstId);
}
