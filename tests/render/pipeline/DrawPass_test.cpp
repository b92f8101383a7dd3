/*
 * Checks what the draw pass draws for each kind of camera, in which order, and how settings change
 * it. The fixture places one opaque and one transparent box and fills the module hooks with
 * functions that write to the journal, while a listening feature writes the pass events there too.
 * Each test renders a frame and then compares the journal rows with the draws, blits and target
 * changes in the frame log. Both records are cleared between frames whose counts must not mix.
 */
#include <gtest/gtest.h>

#include "platform/engine/core/Transform.h"
#include "platform/engine/input/SystemInfo.h"
#include "support/render/FrameLogValidator.h"
#include "platform/engine/render/RenderSettings.h"
#include "render/pipeline/frame/Cameras.h"
#include "render/pipeline/frame/Features.h"
#include "render/pipeline/frame/ISkybox.h"
#include "render/pipeline/frame/MsaaControl.h"
#include "render/pipeline/frame/PipelineModules.h"
#include "render/pipeline/frame/PipelineResources.h"
#include "render/pipeline/frame/RenderTarget.h"
#include "render/pipeline/frame/SystemInfos.h"
#include "tests/render/pipeline/PipelineTestFixture.h"
#include "tests/render/pipeline/SceneFixture.h"

using namespace pipelinetest;

namespace {

// Stands in for a custom sky and counts how often the pipeline asks it to draw.
class CountingSky : public ISkybox {
public:
    void Draw(PipelineContext&) override { ++draws; }
    int draws = 0;
};

class DrawPassTest : public PipelineTest {
protected:
    DrawPassTest() {
        asset->builtinResources = Zemble::Ref<PipelineResources>(PipelineResources::CreateDefault());
        asset->optimizeSetting = Zemble::Ref<PipelineOptimizeSetting>(Zemble::Object::Create<PipelineOptimizeSetting>());
        // With one opaque and one transparent box, a camera that draws both gives two
        // "DrawRenderers" meshes, and one that leaves out the opaques gives one.
        MakeRenderer("Box", MakeBox(Zemble::Vector3(0, 0, 5), Zemble::Vector3(1, 1, 1)), LitMaterial(Zemble::Color(1, 1, 1, 1)));
        MakeRenderer("Glass", MakeBox(Zemble::Vector3(0, 0, 4), Zemble::Vector3(0.5f, 0.5f, 0.5f)), LitMaterial(Zemble::Color(1, 1, 1, 0.5f), 3000));
        PipelineModules& m = PipelineModules::Get();
        // Each hook stores the innermost profiling sample along with its name, so a row such as
        // "Clusters:Inl_Clusters@0" proves both the order of the call and the sample it ran under.
        m.drawGPUInstances = [](PipelineContext& c) { Note("M", "GPUInstances:" + Sample(), c); };
        m.drawClusters = [](PipelineContext& c) { Note("M", "Clusters:" + Sample(), c); };
        m.drawTerrains = [](PipelineContext& c) { Note("M", "Terrains:" + Sample(), c); };
        m.generateHiZ = [](PipelineContext& c) { Note("M", "HiZ", c); };
        // The expected rows contain sample names, so the profiling level is fixed here instead of
        // being left to the asset's default.
        asset->analyzeSetting.profillingLevel = ProfilingLevel::Level2;
    }
    // The last active name is the sample opened most recently. With no sample open the result is
    // an empty string, as back() on an empty list is undefined.
    static std::string Sample() {
        auto names = Profilings::ActiveNames();
        return names.empty() ? "" : names.back();
    }
    // Without an op every entry of the buffer counts; with one, target changes and the like are
    // left out, so the number is that of real draws or blits.
    static int Count(const std::string& buffer, std::optional<Zemble::CommandOp> op = std::nullopt) {
        return int(Zemble::FrameLog::instance().Filter(buffer, op).size());
    }
    // An empty string means the validator has nothing to report; otherwise the text shows up in
    // the failure message.
    static std::string Problems() {
        return Zemble::FrameLogValidator::Describe(Zemble::FrameLogValidator::Validate(Zemble::FrameLog::instance().current()));
    }
    // Call it after Pipeline(), as the tests do. The Loading tag is not in the mask, so the
    // listener is not registered for that camera.
    void Listen() {
        for (PassEvent e : {PassEvent::AfterRenderingOpaques, PassEvent::BeforeRenderingTransparents, PassEvent::AfterRenderingTransparents})
            Features::Instance().AddFeature(&listener, CameraTagFlag::MainCamera | CameraTagFlag::UICamera | CameraTagFlag::Untagged, e);
    }
    static std::vector<std::string> Passes() {
        std::vector<std::string> rows;
        for (const std::string& r : Rows("F")) {
            // rfind with position 0 tests for a prefix. The listener also records process steps,
            // and these rows are dropped here.
            if (r.rfind("pass", 0) == 0) rows.push_back(r);
        }
        return rows;
    }
    RecordingFeature listener{"F"};
};

} // namespace

TEST_F(DrawPassTest, TheUICameraDrawsOnlyTransparentsWithTheSceneCameraTags) {
    Zemble::Camera* ui = MakeCamera("UI", "UICamera");
    Pipeline();
    Listen();
    Frame({ui});
    // Of the three events listened to, the one after the opaques does not occur for a UI camera.
    EXPECT_EQ(Passes(), (std::vector<std::string>{"pass2@0", "pass3@0"}));
    EXPECT_EQ(Rows("M"), (std::vector<std::string>{"HiZ@0"}));
    // Only the transparent box, once.
    EXPECT_EQ(Count("DrawRenderers", Zemble::CommandOp::DrawMesh), 1) << Zemble::FrameLog::instance().Dump();
    const DrawPass* pass = nullptr;
    // The steps are held through a common base, so the entry's name is what justifies the
    // static_cast. If no entry matches, the pointer stays null and the ASSERT below stops the
    // test.
    for (const StepEntry& e : pipeline->forwardRender()->steps()) {
        if (e.name == "DrawPass") pass = static_cast<const DrawPass*>(e.step);
    }
    ASSERT_NE(pass, nullptr);
    // The scene-camera list was used (and expanded); the forward list not.
    EXPECT_EQ(pass->sceneCameraTags().size(), 6u);
    EXPECT_EQ(pass->forwardTags().size(), 2u);
}

TEST_F(DrawPassTest, AMainCameraDrawsEverythingInOrderAndALoadingCameraCopiesNoDepth) {
    // A delayed blit copies the depth within the frame under a buffer name of its own, which lets
    // the test count it: one for the main camera, none for the loading camera.
    asset->depthmap = DepthMapOption::DelayBlit;
    Zemble::Camera* main = MakeCamera("Main", "MainCamera");
    Zemble::Camera* loading = MakeCamera("Loading", "Loading");
    Pipeline();
    Listen();
    Frame({main});
    EXPECT_EQ(Passes(), (std::vector<std::string>{"pass1@0", "pass2@0", "pass3@0"}));
    EXPECT_EQ(Rows("M"), (std::vector<std::string>{"GPUInstances:Inl_GPUInstances@0", "Clusters:Inl_Clusters@0",
                                                   "Terrains:Inl_Terrains@0", "HiZ@0"}));
    EXPECT_EQ(Count("CopyDetphMap", Zemble::CommandOp::Blit), 1);
    EXPECT_EQ(Count("DrawRenderers", Zemble::CommandOp::DrawMesh), 2);
    EXPECT_EQ(Count("FinalBlit", Zemble::CommandOp::DrawMesh), 1);
    EXPECT_EQ(Problems(), "");

    // The loading camera is measured by itself, so the main camera's entries have to go first.
    Zemble::FrameLog::instance().Clear();
    Journal().clear();
    Frame({loading});
    EXPECT_EQ(Count("CopyDetphMap"), 0);
    // Both boxes are still drawn under the same DelayBlit option; the depth copy is what this
    // camera leaves out.
    EXPECT_EQ(Count("DrawRenderers", Zemble::CommandOp::DrawMesh), 2);
}

TEST_F(DrawPassTest, AnEmptyOverrideListDrawsNoOrdinaryOpaques) {
    Zemble::Camera* main = MakeCamera("Main", "MainCamera");
    // With override drawing on, the list alone decides about the opaques: empty gives one mesh,
    // the transparent, and a single default entry brings the opaque box back for a total of two.
    asset->optimizeSetting->drawSetting.useOverrideDraw = true;
    Frame({main});
    EXPECT_EQ(Count("DrawRenderers", Zemble::CommandOp::DrawMesh), 1);  // the transparent only
    asset->optimizeSetting->drawSetting.mainCameraDrawRenderers.push_back({});
    Zemble::FrameLog::instance().Clear();
    Frame({main});
    EXPECT_EQ(Count("DrawRenderers", Zemble::CommandOp::DrawMesh), 2);
}

TEST_F(DrawPassTest, TheSkyTable) {
    // The engine sky needs a material here, or the rows that expect one engine draw could not
    // pass.
    Zemble::RenderSettings::skybox = Zemble::Material::Create(Zemble::Shader::Create("Zemble/Unlit"));
    struct Row {
        const char* tag;
        Zemble::CameraClearFlags clear;
        bool custom;
        int engineSky, customSky;
    };
    // A custom sky replaces the engine's whenever the camera clears to the skybox. With a solid
    // colour the custom sky is still drawn for the main camera but not for an untagged one, and
    // without a custom sky nothing is drawn.
    const Row rows[] = {{"MainCamera", Zemble::CameraClearFlags::Skybox, false, 1, 0},
                        {"MainCamera", Zemble::CameraClearFlags::Skybox, true, 0, 1},
                        {"Untagged", Zemble::CameraClearFlags::Skybox, true, 0, 1},
                        {"MainCamera", Zemble::CameraClearFlags::SolidColor, true, 0, 1},
                        {"Untagged", Zemble::CameraClearFlags::SolidColor, true, 0, 0},
                        {"MainCamera", Zemble::CameraClearFlags::SolidColor, false, 0, 0}};
    Pipeline();
    for (const Row& r : rows) {
        // The sky lives for one row and is registered by address, so the pointer has to be cleared
        // before the loop body ends. The checks are EXPECTs, which do not leave the loop early.
        CountingSky sky;
        Features::Instance().skybox = r.custom ? &sky : nullptr;
        Zemble::Camera* camera = MakeCamera("C", r.tag);
        camera->clearFlags = r.clear;
        Zemble::FrameLog::instance().Clear();
        Frame({camera});
        EXPECT_EQ(Count("DrawSkybox", Zemble::CommandOp::DrawMesh), r.engineSky) << r.tag << " " << int(r.clear) << " " << r.custom;
        EXPECT_EQ(sky.draws, r.customSky) << r.tag << " " << int(r.clear) << " " << r.custom;
        Features::Instance().skybox = nullptr;
    }
    // The skybox is static and would be seen by later tests.
    Zemble::RenderSettings::skybox = {};
}

TEST_F(DrawPassTest, ReducedResolutionTransparentsAreDrawnApartAndBlendedBack) {
    asset->quality.mainCameraTransparentResolution = RtDimensionSize::Percent50;
    Zemble::Camera* main = MakeCamera("Main", "MainCamera");
    Frame({main});
    // Runs of equal entries collapse into one, so two "DrawRenderers:DrawMesh" in a row become a
    // single step and positions can be compared.
    std::vector<std::string> sequence;
    for (const auto& e : Zemble::FrameLog::instance().current()) {
        const std::string step = e.buffer + ":" + e.opName();
        if (sequence.empty() || sequence.back() != step) sequence.push_back(step);
    }
    // A step that is missing gets the index sequence.size(). The ASSERT proves that the blend back
    // exists, and as the depth copy must come before it, the next check proves the copy exists
    // too.
    auto at = [&](const std::string& s) { return std::find(sequence.begin(), sequence.end(), s) - sequence.begin(); };
    const auto depthCopy = at("BlitDepthToTransprent:Blit"), back = at("BlitBackFromTransprent:Blit");
    ASSERT_LT(back, long(sequence.size())) << Zemble::FrameLog::instance().Dump();
    EXPECT_LT(depthCopy, back);
    // The transparent is drawn into the half-size texture, between the copy and the blend.
    int boundWidth = 0, halfDraws = 0;
    for (const auto& e : Zemble::FrameLog::instance().current()) {
        // The log gives the width when a target is bound, so the latest width is carried along to
        // the draws that follow. Of the two meshes, the opaque goes to the full-size target and
        // one draw is left at half width.
        if (e.op == Zemble::CommandOp::SetRenderTarget) boundWidth = e.width;
        if (e.buffer == "DrawRenderers" && e.op == Zemble::CommandOp::DrawMesh) halfDraws += boundWidth == Cameras::renderWidth / 2;
    }
    EXPECT_EQ(halfDraws, 1) << Zemble::FrameLog::instance().Dump();

    EXPECT_EQ(Count("FinalBlit", Zemble::CommandOp::DrawMesh), 1);
    // Zero means that each target pushed for the reduced pass was popped again.
    EXPECT_EQ(RenderTarget::Instance->stackDepth(), 0u);
    EXPECT_EQ(Problems(), "");
}
