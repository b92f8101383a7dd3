// What each camera's cull gathers and draws through the real pipeline: the UI camera no lights,
// probes or casters, no casters while shadows are off, nothing of an earlier camera when the
// camera cannot be culled, and a failing step that costs only its own camera.
#include <gtest/gtest.h>

#include "platform/engine/base/Errors.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/render/Light.h"
#include "render/pipeline/frame/Executers.h"
#include "render/pipeline/frame/PipelineResources.h"
#include "render/pipeline/driver/QualitySettingOverride.h"
#include "render/pipeline/frame/RenderTarget.h"
#include "tests/render/pipeline/PipelineTestFixture.h"
#include "tests/render/pipeline/SceneFixture.h"

using namespace pipelinetest;

namespace {

// One row for each camera that reaches the CamerRender step, holding counts taken from its culling
// results at that moment.
struct Gathered {
    int camera;
    size_t lights;
    size_t casters;
};

// Builds a small lit scene and records what each camera's cull found. The recorder fills the
// gathered rows while the frame log keeps the draws, so a test can compare what was culled with
// what was drawn.
class CameraCullingTest : public PipelineTest {
protected:
    CameraCullingTest() {
        asset->builtinResources = Zemble::Ref<PipelineResources>(PipelineResources::CreateDefault());
        // Two boxes in front of the origin, one opaque and one half transparent. The main camera
        // draws both, the UI camera only the transparent one.
        MakeRenderer("Box", MakeBox(Zemble::Vector3(0, 0, 5), Zemble::Vector3(1, 1, 1)), LitMaterial(Zemble::Color(1, 1, 1, 1)));
        MakeRenderer("Glass", MakeBox(Zemble::Vector3(0, 0, 4), Zemble::Vector3(0.5f, 0.5f, 0.5f)), LitMaterial(Zemble::Color(1, 1, 1, 0.5f), 3000));
        // The scene has two lights, a directional one with hard shadows and a point light, hence
        // the expected count of 2. The lamp sits one unit above the glass box and about 1.4 from
        // the centre of the other, well inside its range of 5.
        auto* sun = Zemble::GameObject::Create("Sun")->AddComponent<Zemble::Light>();
        sun->type = Zemble::LightType::Directional;
        sun->shadows = Zemble::LightShadows::Hard;
        auto* lampObject = Zemble::GameObject::Create("Lamp");
        lampObject->transform()->SetPosition(Zemble::Vector3(0, 1, 4));
        auto* lamp = lampObject->AddComponent<Zemble::Light>();
        lamp->type = Zemble::LightType::Point;
        lamp->range = 5;
        // Copies the sizes while the camera is being rendered, since the context's culling results
        // change with the next camera.
        recorder.onStep = [this](ProcessStep step, PipelineContext& c) {
            if (step == ProcessStep::CamerRender)
                gathered.push_back({c.cameraIndex, c.cullingResults.visibleLights.size(), c.cullingResults.shadowCasters.size()});
        };
    }
    // The override is global state, so it is put back to -1 for the tests that follow.
    ~CameraCullingTest() override { QualitySettingOverride::SetOverrideSupportShadow(-1); }
    void Record() {
        Pipeline();
        Executers::Instance().AddExecuter(&recorder, true);
    }
    // Counts mesh draws of all cameras since the log was last cleared, so a test that compares two
    // frames has to clear it in between.
    static int Draws() { return int(Zemble::FrameLog::instance().Filter("DrawRenderers", Zemble::CommandOp::DrawMesh).size()); }
    // The "_ADDITIONAL_LIGHTS" switch of each camera's light setup, in camera order.
    static std::string AdditionalLightSwitches() {
        std::string switches;
        for (const auto& e : Zemble::FrameLog::instance().current()) {
            if (e.buffer != "Setup Light Constants" || e.Describe().find("_ADDITIONAL_LIGHTS") == std::string::npos) continue;
            if (e.op == Zemble::CommandOp::EnableShaderKeyword) switches += "+";
            if (e.op == Zemble::CommandOp::DisableShaderKeyword) switches += "-";
        }
        return switches;
    }

    RecordingExecuter recorder{"R"};
    std::vector<Gathered> gathered;
};

} // namespace

TEST_F(CameraCullingTest, TheUICameraGathersNoLightsOrCastersAndShadowsOffGatherNoCasters) {
    QualitySettingOverride::SetOverrideSupportShadow(1);
    Record();
    Frame({MakeCamera("Main", "MainCamera", 0), MakeCamera("UI", "UICamera", 1)});
    ASSERT_EQ(gathered.size(), 2u);
    EXPECT_EQ(gathered[0].lights, 2u);
    EXPECT_GT(gathered[0].casters, 0u);
    EXPECT_EQ(gathered[1].lights, 0u) << "the UI camera is not lit";
    EXPECT_EQ(gathered[1].casters, 0u);
    EXPECT_EQ(AdditionalLightSwitches(), "+-") << "the UI draws get no additional lights";

    // Turning shadows off must empty the caster list only; both lights are still gathered.
    QualitySettingOverride::SetOverrideSupportShadow(0);
    gathered.clear();
    Zemble::FrameLog::instance().Clear();
    // Reuses the main camera made above and leaves the UI camera out, so only one row is gathered.
    Frame({Zemble::Camera::main()});
    ASSERT_EQ(gathered.size(), 1u);
    EXPECT_EQ(gathered[0].lights, 2u);
    EXPECT_EQ(gathered[0].casters, 0u) << "no casters while shadows are off";
}

TEST_F(CameraCullingTest, ACameraThatCannotBeCulledDrawsNothingOfTheCameraBefore) {
    Zemble::Camera* first = MakeCamera("First", "MainCamera", 0);
    Zemble::Camera* broken = MakeCamera("Broken", "Untagged", 1);
    // Equal clip planes leave no depth between near and far, so there is no volume to cull
    // against.
    broken->farClipPlane = broken->nearClipPlane;  // no culling parameters
    Record();
    Frame({first});
    const int ownDraws = Draws();
    ASSERT_EQ(ownDraws, 2) << Zemble::FrameLog::instance().Dump();
    Zemble::FrameLog::instance().Clear();
    // If the broken camera kept the earlier results, both boxes would be drawn again and the count
    // would be 4 instead of 2.
    Frame({first, broken});
    EXPECT_EQ(Draws(), ownDraws) << "the second camera drew the first one's renderers";
    // One row from the first frame and two from the second. The broken camera still runs its
    // CamerRender step, in row 2, with empty results.
    ASSERT_EQ(gathered.size(), 3u);
    EXPECT_EQ(gathered[2].lights, 0u);
}

TEST_F(CameraCullingTest, AStepThatThrowsInTheFirstCameraLeavesTheUICamerasDrawsInTheLog) {
    RecordingExecuter thrower{"T"};
    thrower.onStep = [](ProcessStep step, PipelineContext& c) {
        // Throws for camera 0 only, so the UI camera at index 1 shows whether the frame goes on.
        if (step == ProcessStep::CamerRender && c.cameraIndex == 0) throw Zemble::InvalidOperationException("boom");
    };
    Record();
    Executers::Instance().AddExecuter(&thrower, true);
    Frame({MakeCamera("Main", "MainCamera", 0), MakeCamera("UI", "UICamera", 1)});
    EXPECT_TRUE(log.Contains("InvalidOperationException: boom"));
    // The UI camera draws the transparent box.
    EXPECT_EQ(Draws(), 1) << Zemble::FrameLog::instance().Dump();
    // The failed camera has no CamerRenderEnd@0 row, yet the next camera runs complete and the
    // frame still ends. The index is -1 before the first camera begins.
    EXPECT_EQ(Rows("T"), (std::vector<std::string>{"MonitorRenderBegin@-1", "CameraRenderBegin@0", "CamerRender@0", "CameraRenderBegin@1",
                                                   "CamerRender@1", "CamerRenderEnd@1", "MonitorRenderEnd@1"}));
    // No profiling scope may stay open although the first camera was left in the middle of a step.
    EXPECT_EQ(Profilings::ActiveCount(), 0u);
    RenderTarget* target = RenderTarget::Instance;
    ASSERT_NE(target, nullptr);
    EXPECT_EQ(target->stackDepth(), 0u) << "the failed camera's target states are gone";
}
