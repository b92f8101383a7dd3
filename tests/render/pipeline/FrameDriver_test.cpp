/*
 * Checks the frame driver: which steps it calls for which camera, how it gathers attribute flags,
 * and how it behaves on dispose, on errors and when one frame runs inside another. Recording
 * executers are added to the pipeline and write each call to the journal as "step@cameraIndex",
 * with the profiling samples open at that moment. Their onStep hook lets a test read the context,
 * throw, or render again in the middle of a frame. Executers, features, module hooks and samples
 * are shared state, so several tests also check that nothing is left open or executing when a
 * frame is over.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/engine/base/Errors.h"
#include "platform/engine/core/Time.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/render/RenderSettings.h"
#include "platform/engine/render/FrameLog.h"
#include "render/pipeline/frame/Cameras.h"
#include "render/pipeline/frame/Executers.h"
#include "render/pipeline/frame/Features.h"
#include "render/pipeline/frame/PipelineModules.h"
#include "tests/render/pipeline/PipelineTestFixture.h"

using namespace pipelinetest;

namespace {

class FrameDriverTest : public PipelineTest {
protected:
    // High enough for the driver, step and executer samples to open; the test of the levels sets
    // lower ones itself.
    FrameDriverTest() { asset->analyzeSetting.profillingLevel = ProfilingLevel::Level4; }
    RecordingExecuter executer{"E"};
};

// Builds the rows of a frame without errors. For two cameras these are MonitorRenderBegin@-1, the
// three camera steps @0, the same three @1, and MonitorRenderEnd@1.
std::vector<std::string> Expected(int cameras) {
    std::vector<std::string> rows{"MonitorRenderBegin@-1"};
    for (int i = 0; i < cameras; ++i) {
        for (const char* s : {"CameraRenderBegin", "CamerRender", "CamerRenderEnd"}) rows.push_back(std::string(s) + "@" + std::to_string(i));
    }
    // The index still names the last camera when the frame ends; with no cameras it stays at the
    // -1 of the frame start.
    rows.push_back("MonitorRenderEnd@" + std::to_string(cameras - 1 < 0 ? -1 : cameras - 1));
    return rows;
}

} // namespace

TEST_F(FrameDriverTest, TwelveStepsInTheirOrder) {
    // An empty frame is enough to build the steps, and their order is the order in which they are
    // called.
    Frame({});
    std::vector<std::string> names;
    for (const StepEntry& e : pipeline->forwardRender()->steps()) names.push_back(e.name);
    EXPECT_EQ(names, (std::vector<std::string>{"HUDDraw", "Executers", "Features", "ShaderConstants", "RenderTarget", "Cullings",
                                               "ForwardLight", "MainShadowmap", "EarlyDrawPass", "DepthMap", "DrawPass",
                                               "PostProcessing"}));
}

TEST_F(FrameDriverTest, StepCallsForFramesOfZeroOneAndThreeCameras) {
    Pipeline();
    Executers::Instance().AddExecuter(&executer, true);
    // The third argument rises from 0 to 2, so the list is already in the order in which the
    // cameras are expected to render.
    std::vector<Zemble::Camera*> cameras{MakeCamera("A", "MainCamera", 0), MakeCamera("B", "Untagged", 1),
                                         MakeCamera("C", "UICamera", 2)};
    for (int n : {0, 1, 3}) {
        // Without this, the rows of the previous count would be in front of the expected ones.
        Journal().clear();
        Frame(std::vector<Zemble::Camera*>(cameras.begin(), cameras.begin() + n));
        EXPECT_EQ(Rows("E"), Expected(n)) << n << " cameras";
    }
    // The samples open at each call: the driver's phase (level 1), the step (2), the executer (3).
    const std::vector<std::pair<std::string, std::vector<std::string>>> samples{
        {"MonitorRenderBegin", {"Inl_MonitorRenderBegin", "Inl_Executers", "Inl_RecordingExecuter"}},
        {"CameraRenderBegin", {"Inl_CameraRenderBegin", "Inl_Executers", "Inl_RecordingExecuter"}},
        {"CamerRender", {"Inl_CameraRender", "Inl_Executers", "Inl_RecordingExecuter"}},
        {"CamerRenderEnd", {"Inl_CameraRenderEnd", "Inl_Executers", "Inl_RecordingExecuter"}},
        {"MonitorRenderEnd", {"Inl_MonitorRenderEnd", "Inl_Executers", "Inl_RecordingExecuter"}}};
    // The journal still holds the last round, the one with three cameras, so each camera step is
    // compared three times and the frame's begin and end once.
    for (const auto& [what, open] : samples) {
        for (const Call& c : Journal()) {
            if (c.what == what) { EXPECT_EQ(c.samples, open) << what; }
        }
    }
    // Zero shows that each sample that was opened was closed as well.
    EXPECT_EQ(Profilings::ActiveCount(), 0u);
}

TEST_F(FrameDriverTest, TheLevelGatesTheSamples) {
    Pipeline();
    Executers::Instance().AddExecuter(&executer, true);
    // Each level adds one layer to those below it: the driver's phase, then the step, then the
    // executer.
    const std::vector<std::pair<ProfilingLevel, std::vector<std::string>>> table{
        {ProfilingLevel::None, {}},
        {ProfilingLevel::Level1, {"Inl_CameraRender"}},
        {ProfilingLevel::Level2, {"Inl_CameraRender", "Inl_Executers"}},
        {ProfilingLevel::Level3, {"Inl_CameraRender", "Inl_Executers", "Inl_RecordingExecuter"}}};
    Zemble::Camera* camera = MakeCamera("A", "MainCamera");
    for (const auto& [level, open] : table) {
        asset->analyzeSetting.profillingLevel = level;
        Journal().clear();
        Frame({camera});
        // One camera gives five calls: the frame's begin, three camera steps and the frame's end.
        // Index 2 is therefore CamerRender, and the ASSERT keeps that access in range.
        ASSERT_EQ(Journal().size(), 5u);
        EXPECT_EQ(Journal()[2].samples, open) << int(level);
    }
}

TEST_F(FrameDriverTest, DisposeRunsEveryStepOnceAndDestroysTheMaterials) {
    Zemble::Camera* camera = MakeCamera("A", "MainCamera");
    Pipeline();
    Executers::Instance().AddExecuter(&executer, true);
    Frame({camera});
    auto* shader = Zemble::Object::Create<Zemble::Shader>();
    // The Ref turns false once the material is destroyed, which is how the test sees the effect of
    // Dispose. The second request for the same shader must return the cached object and not a new
    // one.
    Zemble::Ref<Zemble::Material> material(pipeline->forwardRender()->context().GetOrCreateMaterial(shader));
    EXPECT_EQ(pipeline->forwardRender()->context().GetOrCreateMaterial(shader), material.get());
    Journal().clear();
    pipeline->Dispose();
    // The index 0 is left over from the last camera of the frame before. There is one row, so
    // dispose reaches the executer once.
    EXPECT_EQ(Rows("E"), (std::vector<std::string>{"PipelineDispose@0"}));
    EXPECT_FALSE(material) << "the cached material is destroyed";
    EXPECT_FALSE(pipeline->isInitialized());
    EXPECT_EQ(pipeline->forwardRender(), nullptr);
    // A later frame builds it anew.
    Frame({camera});
    EXPECT_TRUE(pipeline->isInitialized());
    EXPECT_NE(pipeline->forwardRender(), nullptr);
}

TEST_F(FrameDriverTest, DisposeOfAPipelineThatNeverInitialisedDoesNothing) {
    // As a module step the executer would write to the journal if Dispose first built the steps in
    // order to dispose them; an empty journal rules that out.
    PipelineModules::Get().hudDraw = &executer;
    auto made = asset->CreatePipeline();
    made->Dispose();
    EXPECT_TRUE(Journal().empty());
}

TEST_F(FrameDriverTest, WhileTheEngineIsStoppedFramesClearToBlackAndCreateNothing) {
    // Made and rendered directly, without the fixture's Pipeline() and Frame(), because Render
    // must be reached while the engine is stopped. CreatePipeline hands over ownership, so the
    // pointer is released and cast before the fixture takes it.
    pipeline.reset(static_cast<VeskRenderPipeline*>(asset->CreatePipeline().release()));
    Executers::Instance().AddExecuter(&executer, true);
    Zemble::RenderContext context;
    pipeline->Render(context, {MakeCamera("A", "MainCamera")});
    EXPECT_FALSE(pipeline->isInitialized());
    EXPECT_EQ(pipeline->forwardRender(), nullptr);
    EXPECT_TRUE(Journal().empty());
    // The picture is still cleared, although no step exists and no executer runs.
    EXPECT_FALSE(Zemble::FrameLog::instance().Filter("ClearColor").empty()) << Zemble::FrameLog::instance().Dump();
}

TEST_F(FrameDriverTest, RemainingAndLaterFlagsWhenOnlyTheSecondCameraNeedsIntermediate) {
    // Only the UI camera, the second in the frame, asks for Intermediate.
    PipelineModules::Get().effectsAttributeFlag = [](PipelineContext& c) {
        return c.isUICamera ? AttributeFlag::Intermediate : AttributeFlag::None;
    };
    struct Seen {
        AttributeFlag own, remaining, later;
    };
    std::vector<Seen> seen;
    // Reads the flags during the camera's own render step, when those of the whole frame have been
    // gathered.
    executer.onStep = [&](ProcessStep step, PipelineContext& c) {
        if (step == ProcessStep::CamerRender) seen.push_back({c.attributeFlags, c.remainingAttributeFlags, c.laterAttributeFlags});
    };
    Pipeline();
    Executers::Instance().AddExecuter(&executer, true);
    Frame({MakeCamera("A", "MainCamera", 0), MakeCamera("B", "UICamera", 1)});
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].own, AttributeFlag::None);
    // Remaining covers the current camera and those after it, later just those after it. The first
    // camera needs nothing itself but sees Intermediate in both; the second has it in remaining,
    // and its later is None.
    EXPECT_EQ(seen[0].remaining, AttributeFlag::Intermediate);
    EXPECT_EQ(seen[0].later, AttributeFlag::Intermediate);
    EXPECT_EQ(seen[1].own, AttributeFlag::Intermediate);
    EXPECT_EQ(seen[1].remaining, AttributeFlag::Intermediate);
    EXPECT_EQ(seen[1].later, AttributeFlag::None);
}

TEST_F(FrameDriverTest, DepthMapNeedsImplyIntermediate) {
    for (AttributeFlag need : {AttributeFlag::DepthMap, AttributeFlag::IncludeTransparentDepthMap}) {
        // The hook captures the value and not the loop variable, since it stays in the table after
        // the iteration has ended.
        PipelineModules::Get().actorsAttributeFlag = [need](PipelineContext&) { return need; };
        Frame({MakeCamera("A", "MainCamera")});
        ASSERT_EQ(pipeline->forwardRender()->cameraAttributeFlags().size(), 1u);
        // Either depth need is kept and gains Intermediate, so DepthMap becomes DepthMap |
        // Intermediate.
        EXPECT_EQ(pipeline->forwardRender()->cameraAttributeFlags()[0], need | AttributeFlag::Intermediate);
    }
}

TEST_F(FrameDriverTest, ModuleAskersAndTheCullingStepComeFromTheModulesTable) {
    RecordingExecuter cullings{"C"};
    // The table is filled before the frame that builds the pipeline, so the executer takes part as
    // a step from MonitorRenderBegin onwards.
    PipelineModules::Get().cullings = &cullings;
    PipelineModules::Get().cullingsAttributeFlag = [](PipelineContext&) { return AttributeFlag::MotionVectors; };
    Frame({MakeCamera("A", "MainCamera")});
    EXPECT_EQ(Rows("C"), Expected(1));
    // MotionVectors comes back alone: unlike the depth needs it does not bring Intermediate along.
    EXPECT_EQ(pipeline->forwardRender()->cameraAttributeFlags()[0], AttributeFlag::MotionVectors);
}

TEST_F(FrameDriverTest, AFrameThatThrowsIsLoggedWithItsStepAndFollowedByACleanFrame) {
    RecordingExecuter thrower{"T"};
    // Captured by reference, so the same executer throws in the first frame and behaves in the
    // second.
    bool armed = true;
    thrower.onStep = [&](ProcessStep step, PipelineContext& c) {
        // Limited to camera 0, so that the second camera can show that the frame goes on after an
        // error.
        if (armed && step == ProcessStep::CamerRender && c.cameraIndex == 0) throw Zemble::InvalidOperationException("boom");
    };
    RecordingFeature feature{"F"};
    Pipeline();
    Executers::Instance().AddExecuter(&thrower, true);
    Features::Instance().AddFeature(&feature, CameraTagFlag::MainCamera | CameraTagFlag::Untagged, PassEvent::BeforeEarlyDrawPass);
    std::vector<Zemble::Camera*> cameras{MakeCamera("A", "MainCamera", 0), MakeCamera("B", "Untagged", 1)};
    Frame(cameras);
    // The log names the step that failed; the check below looks for the exception's type and
    // message.
    EXPECT_TRUE(log.Contains(Zemble::LogType::Error, "Executers")) << ::testing::PrintToString(log.Messages());
    EXPECT_TRUE(log.Contains("InvalidOperationException: boom"));
    // The rest of the first camera was skipped; the second camera rendered and the frame ended.
    EXPECT_EQ(Rows("T"), (std::vector<std::string>{"MonitorRenderBegin@-1", "CameraRenderBegin@0", "CamerRender@0",
                                                   "CameraRenderBegin@1", "CamerRender@1", "CamerRenderEnd@1", "MonitorRenderEnd@1"}));
    // The exception left the step with samples open and possibly a feature pass under way; both
    // have to be wound back, or the next frame would start inside them.
    EXPECT_EQ(Profilings::ActiveCount(), 0u);
    EXPECT_FALSE(Features::Instance().isExecuting());

    armed = false;
    Journal().clear();
    log.Clear();
    Frame(cameras);
    EXPECT_EQ(Rows("T"), Expected(2));
    // The sum is 10: begin and end of the frame, three steps for each of two cameras, and one
    // early pass for each camera.
    EXPECT_EQ(Rows("F").size(), 2u + 2 * 3 + 2) << "frame steps, camera steps and the early pass of both cameras";
    EXPECT_EQ(log.Count(Zemble::LogType::Error), 0);
}

TEST_F(FrameDriverTest, ACameraRenderedByHandInsideTheFrameLeavesTheOuterFrameIntact) {
    Zemble::Camera* main = MakeCamera("A", "MainCamera", 0);
    Zemble::Camera* ui = MakeCamera("B", "UICamera", 1);
    Zemble::Camera* byHand = MakeCamera("R", "Untagged", 2);
    // Disabled, because it is to be rendered through the explicit call below and not as a camera
    // of the outer frame.
    byHand->SetEnabled(false);
    // Gives the main camera a reduced render width, so the comparison of the widths can reveal a
    // value left behind by the inner frame.
    asset->quality.mainCameraResolution = RtDimensionSize::Percent50;
    struct Outer {
        Zemble::Camera* camera;
        int index;
        Zemble::Camera* current;
        int width;
        AttributeFlag remaining;
    };
    // The same fields are noted right before and right after the inner render, so any that it
    // fails to restore shows up as a difference.
    std::vector<Outer> before, after;
    PipelineModules::Get().effectsAttributeFlag = [](PipelineContext& c) {
        return c.isUICamera ? AttributeFlag::Intermediate : AttributeFlag::None;
    };
    executer.onStep = [&](ProcessStep step, PipelineContext& c) {
        // The inner frame calls this hook too, at a greater frameDepth. Without the depth test the
        // hook would render again and never stop; the index test limits it to the first outer
        // camera.
        if (step != ProcessStep::CamerRender || c.frameDepth != 1 || c.cameraIndex != 0) return;
        before.push_back({c.camera.get(), c.cameraIndex, Cameras::currentCamera.get(), Cameras::renderWidth, c.remainingAttributeFlags});
        Zemble::RenderContext inner;
        pipeline->Render(inner, {byHand});
        after.push_back({c.camera.get(), c.cameraIndex, Cameras::currentCamera.get(), Cameras::renderWidth, c.remainingAttributeFlags});
    };
    Pipeline();
    Executers::Instance().AddExecuter(&executer, true);
    Frame({main, ui});
    ASSERT_EQ(before.size(), 1u);
    ASSERT_EQ(after.size(), 1u);
    EXPECT_EQ(after[0].camera, main);
    EXPECT_EQ(after[0].index, 0);
    EXPECT_EQ(after[0].current, main);
    EXPECT_EQ(after[0].width, before[0].width);
    // Intermediate comes from the UI camera, which the inner frame does not contain, so it must
    // have been put back.
    EXPECT_EQ(after[0].remaining, AttributeFlag::Intermediate);
    // The outer frame's camera list still holds main and ui and not the one rendered by hand.
    EXPECT_EQ(Cameras::frameCameras.size(), 2u);
    // The hand-rendered camera ran its own frame inside the outer one.
    int innerCalls = 0;
    for (const Call& c : Journal()) {
        if (c.what == "CamerRender") ++innerCalls;
    }
    // One call each for the main camera, the camera rendered by hand and the UI camera.
    EXPECT_EQ(innerCalls, 3);
}

TEST_F(FrameDriverTest, ShaderConstantsOfTheFrameAndTheCamera) {
    frames.Step(3, 0.5);  // engine time 1.5 s
    Zemble::QualitySettings::SetActiveColorSpace(Zemble::ColorSpace::Linear);
    // Coefficient 0 differs in each channel, so a mix-up of red, green and blue would show.
    Zemble::RenderSettings::ambientProbe(0, 0) = 0.5f;
    Zemble::RenderSettings::ambientProbe(1, 0) = 0.25f;
    Zemble::RenderSettings::ambientProbe(2, 0) = 1.0f;
    Zemble::RenderSettings::reflectionIntensity = 0.5f;
    Zemble::RenderSettings::subtractiveShadowColor = Zemble::Color(0.5f, 0.5f, 0.5f, 1.0f);
    Zemble::Screen::SetResolution(800, 400);
    Zemble::Camera* camera = MakeCamera("A", "MainCamera");
    camera->transform()->SetPosition(Zemble::Vector3(1, 2, 3));
    Frame({camera});
    // Read after the frame and not assumed to be 1.5, so the expectation holds even if Frame
    // itself moves the clock.
    const float t = Zemble::Time::time();
    auto v = [](const char* name) { return Zemble::Shader::GetGlobalVector(name); };
    EXPECT_EQ(v("_Time"), Zemble::Vector4(t / 20, t, 2 * t, 3 * t));
    // Coefficient 0 of each channel times the reflection intensity: 0.5 * 0.5 = 0.25, 0.25 * 0.5 =
    // 0.125 and 1 * 0.5 = 0.5. These values are exact in binary, so EXPECT_EQ is good enough.
    EXPECT_EQ(v("_GlossyEnvironmentColor"), Zemble::Vector4(0.25f, 0.125f, 0.5f, 1.0f));
    // In linear colour space the shadow colour is converted before it is sent, so the plain 0.5
    // would not match.
    const Zemble::Color linearShadow = Zemble::Color(0.5f, 0.5f, 0.5f, 1.0f).linear();
    EXPECT_FLOAT_EQ(v("_SubtractiveShadowColor").x, linearShadow.r);
    EXPECT_EQ(v("_WorldSpaceCameraPos"), Zemble::Vector4(1, 2, 3, 0));
    // z and w are one plus the size of a pixel: 1 + 1/800 and 1 + 1/400.
    EXPECT_EQ(v("_ScreenParams"), Zemble::Vector4(800, 400, 1 + 1.0f / 800, 1 + 1.0f / 400));
    // The render settings are static, so the changed probe, intensity and colour must not reach
    // other tests.
    Zemble::RenderSettings::Reset();
}

TEST_F(FrameDriverTest, AnErrorThatIsNotTheHostsGoesOnToTheEngineAndTheNextFrameIsOutermost) {
    RecordingExecuter thrower{"T"};
    bool armed = true;
    std::vector<int> depths;
    thrower.onStep = [&](ProcessStep step, PipelineContext& c) {
        // The depth is noted at the start of each frame, so the list has one entry per frame.
        if (step == ProcessStep::MonitorRenderBegin) depths.push_back(c.frameDepth);
        if (armed && step == ProcessStep::CamerRender) throw std::runtime_error("not ours");
    };
    Pipeline();
    Executers::Instance().AddExecuter(&thrower, true);
    Zemble::Camera* camera = MakeCamera("A", "MainCamera");
    // Unlike the InvalidOperationException above, a std::runtime_error is not swallowed by the
    // driver but leaves Frame.
    EXPECT_THROW(Frame({camera}), std::runtime_error);
    armed = false;
    Frame({camera});
    // The second 1 proves that the depth counter was taken back while the exception passed
    // through; otherwise the next frame would count as nested, with depth 2.
    EXPECT_EQ(depths, (std::vector<int>{1, 1}));
    EXPECT_EQ(Profilings::ActiveCount(), 0u);
    EXPECT_FALSE(Features::Instance().isExecuting());
}
