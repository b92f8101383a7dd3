/*
 * Checks when post effects run, for which camera, and what the final combining pass receives from
 * them. Most tests render whole frames and read the frame log: an effect shows up as entries in
 * its own buffer and as a keyword on the uber pass. Two tests work on the pipeline context
 * directly, one to ask whether post-processing is active and one to run the uber pass with
 * hand-made data. The quality manager and the feature list are singletons, so the tests that
 * change them also undo the change.
 */
#include <gtest/gtest.h>

#include "platform/engine/render/RenderContext.h"
#include "render/pipeline/frame/Cameras.h"
#include "render/pipeline/passes/post/Bloom.h"
#include "render/pipeline/passes/post/ColorAdjustments.h"
#include "render/pipeline/passes/post/Distortion.h"
#include "render/pipeline/passes/post/UberPost.h"
#include "tests/render/pipeline/post/PostFixture.h"

using namespace posttest;

namespace {

class PostProcessingTest : public PostTest {
protected:
    void Listen() {
        // One listener is registered for both events around post-processing, so its journal shows
        // whether each was raised and in which order.
        for (PassEvent e : {PassEvent::BeforeRenderingPostProcessing, PassEvent::AfterRenderingPostProcessing})
            Features::Instance().AddFeature(&listener, CameraTagFlag::MainCamera | CameraTagFlag::UICamera | CameraTagFlag::Untagged, e, true);
    }
    static Bloom* AddBloom(Zemble::VolumeProfile* profile, float intensity = 1.0f) {
        Bloom* bloom = Add<Bloom>(profile);
        // The override is what gives the bloom its strength; Add alone only puts the component
        // into the profile.
        bloom->intensity.Override(intensity);
        return bloom;
    }
    RecordingFeature listener{"F"};
};

} // namespace

TEST_F(PostProcessingTest, EffectsRunOnlyForACameraWithAnActiveVolumeAndBothEventsAlwaysRise) {
    struct Case {
        const char* what;
        bool volume;
        bool volumeEnabled;
        bool bloom;
    };
    // The fields are volume present, volume enabled, bloom expected. A disabled volume has to
    // behave exactly like a missing one.
    for (const Case& c : {Case{"no volume", false, false, false}, Case{"disabled volume", true, false, false},
                          Case{"active volume", true, true, true}}) {
        SCOPED_TRACE(c.what);
        Zemble::FrameLog::instance().Clear();
        // The log and the journal both carry over between rounds, and the exact event list below
        // would otherwise include rows from the round before.
        Journal().clear();
        Zemble::Camera* main = MakeCamera("Main", "MainCamera");
        if (c.volume) {
            AddBloom(AddVolume(main));
            main->gameObject()->GetComponent<Zemble::Volume>()->SetEnabled(c.volumeEnabled);
        }
        Pipeline();
        Listen();
        Frame({main});
        EXPECT_EQ(Entries("PostPosing Bloom").empty(), !c.bloom);
        EXPECT_EQ(Entries("UberPost").empty(), !c.bloom);
        std::vector<std::string> events;
        // The listener also journals other rows, so only those that start with "pass" are kept.
        // Comparing the whole list checks the order and that neither event is raised twice, even
        // with no volume at all.
        for (const std::string& r : Rows("F"))
            if (r.rfind("pass", 0) == 0) events.push_back(r);
        EXPECT_EQ(events, (std::vector<std::string>{"pass4@0", "pass5@0"}));
        // Listen adds the same listener again in the next round, so it is taken out here; the
        // camera is switched off because the next round creates another one with the same tag.
        Features::Instance().RemoveFeature(&listener);
        main->gameObject()->SetActive(false);
    }
}

TEST_F(PostProcessingTest, TheSceneCameraTakesTheMainCamerasVolume) {
    Zemble::Camera* scene = MakeCamera("Scene", "Untagged");
    PipelineContext& context = Context();
    asset->ApplyTo(context);
    // The context stays on the scene camera for the whole test. Each later change in the answer
    // therefore comes from the volumes and from the main camera being created, not from a new
    // SetCamera call.
    context.SetCamera(scene, CameraTag::SceneCamera);
    EXPECT_FALSE(PostProcessing::IsPostProcessingActive(context)) << "no main camera";
    Zemble::Camera* main = MakeCamera("Main", "MainCamera");
    EXPECT_FALSE(PostProcessing::IsPostProcessingActive(context)) << "a main camera without a volume";
    AddBloom(AddVolume(main));
    EXPECT_TRUE(PostProcessing::IsPostProcessingActive(context));
    // The step asks for an intermediate texture exactly when post-processing is active; the last
    // check of this test covers the opposite answer.
    EXPECT_TRUE(HasFlag(Post().GetAttributeFlag(context), AttributeFlag::Intermediate));
    // The scene camera's own volume does not count.
    main->gameObject()->GetComponent<Zemble::Volume>()->SetEnabled(false);
    AddBloom(AddVolume(scene));
    EXPECT_FALSE(PostProcessing::IsPostProcessingActive(context));
    EXPECT_EQ(Post().GetAttributeFlag(context), AttributeFlag::None);
}

TEST_F(PostProcessingTest, CameraKindMasksAndQualitySwitchesGateEachEffect) {
    // An effect needs both its bit in the asset's camera mask and its switch in the quality
    // manager. The second case clears the bit and the third the switch, and bloom has to vanish
    // either way while grading stays.
    struct Case {
        const char* what;
        PostProcessingFlag uiMask;
        bool uiBloomSwitch;
        bool bloom, grading;
    };
    const std::vector<Case> cases{
        {"everything allowed", kAllPost, true, true, true},
        {"bloom masked off for the UI camera", PostProcessingFlag::ColorLut, true, false, true},
        {"bloom switched off in the quality manager", kAllPost, false, false, true},
        {"empty mask", PostProcessingFlag::None, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Zemble::FrameLog::instance().Clear();
        asset->postProcessing.uiPostProcessing = c.uiMask;
        PipelineQualityManager::Instance().SetUIPostProcessingEnabled(PostProcessingFlag::Bloom, c.uiBloomSwitch);
        Zemble::Camera* ui = MakeCamera("UI", "UICamera");
        Zemble::VolumeProfile* profile = AddVolume(ui);
        AddBloom(profile);
        Add<ColorAdjustments>(profile)->postExposure.Override(1.0f);
        Frame({ui});
        EXPECT_EQ(Entries("PostPosing Bloom").empty(), !c.bloom);
        EXPECT_EQ(Entries("PostPosing ColorLut").empty(), !c.grading);
        const auto uber = Entries("UberPost", Zemble::CommandOp::DrawMesh);
        // A lone camera ends in one uber draw to the target however many effects are on, so bloom
        // with grading still gives 1. With the empty mask the pass is skipped altogether, hence 0.
        ASSERT_EQ(uber.size(), (c.bloom || c.grading) ? 1u : 0u);
        if (!uber.empty()) {
            EXPECT_EQ(HasKeyword(*uber[0], "_BLOOM"), c.bloom);
            EXPECT_EQ(HasKeyword(*uber[0], "_COLOR_LUT"), c.grading);
        }
        // Keeps this camera out of the next case, which makes its own UI camera and expects a
        // single uber draw.
        ui->gameObject()->SetActive(false);
    }
    // The switches live in a singleton and would otherwise carry over into later tests.
    PipelineQualityManager::Instance().Clear();
}

TEST_F(PostProcessingTest, OneCamerasEffectsDoNotLeakIntoTheNext) {
    // The last argument orders the cameras: main renders first, so any bloom state left behind
    // would show up in the UI camera's pass.
    Zemble::Camera* main = MakeCamera("Main", "MainCamera", 0);
    AddBloom(AddVolume(main));
    Zemble::Camera* ui = MakeCamera("UI", "UICamera", 1);
    ui->gameObject()->SetLayer(5);  // out of the main camera's volume
    Distortion* wave = Add<Distortion>(AddVolume(ui));
    wave->mode.Override(DistortionMode::Wave);
    Frame({main, ui});
    // The main camera's uber pass goes into the other intermediate texture, the UI camera's is
    // the final blit.
    const auto blits = Entries("UberPost", Zemble::CommandOp::Blit);
    const auto finals = Entries("UberPost", Zemble::CommandOp::DrawMesh);
    ASSERT_EQ(blits.size(), 1u) << Dump();
    ASSERT_EQ(finals.size(), 1u) << Dump();
    EXPECT_TRUE(HasKeyword(*blits[0], "_BLOOM"));
    EXPECT_FALSE(HasKeyword(*blits[0], "_DISTORTION_WAVE"));
    const auto* destination = blits[0]->FindResource("destination");
    ASSERT_NE(destination, nullptr);
    // The pass reads the camera's colour while it writes, so source and destination have to be two
    // different textures.
    EXPECT_NE(destination->name, blits[0]->FindResource("source")->name);
    EXPECT_NE(destination->name.find("IntermediateColor"), std::string::npos);
    EXPECT_FALSE(HasKeyword(*finals[0], "_BLOOM")) << "cleared for the UI camera";
    EXPECT_TRUE(HasKeyword(*finals[0], "_DISTORTION_WAVE"));
    const auto binds = Entries("UberPost", Zemble::CommandOp::SetRenderTarget);
    ASSERT_FALSE(binds.empty());
    // The last bind belongs to the UI camera, whose uber pass is the one that reaches the screen
    // target.
    EXPECT_EQ(binds.back()->targets[0].name, "CameraTarget");
}

TEST_F(PostProcessingTest, TheUberPassSetsAKeywordPerProducedEffect) {
    Zemble::Camera* main = MakeCamera("Main", "MainCamera");
    PipelineContext& context = Context();
    asset->ApplyTo(context);
    context.SetCamera(main, CameraTag::MainCamera);
    // All cases share this one material. Comparing its full keyword list therefore also proves
    // that each blit clears what the previous case had set.
    Zemble::Material* material = context.GetOrCreateMaterial(asset->builtinResources->postShaders.uber.get());
    struct Case {
        const char* what;
        UberData data;
        std::vector<std::string> keywords;
    };
    UberData bloom, user, procedural, wave, off;
    bloom.bloomEnabled = true;
    // Both flags are set on purpose: the user table takes precedence, so only its keyword may
    // appear and not the procedural one as well.
    user.colorLutEnabled = user.userLut = true;
    procedural.colorLutEnabled = true;
    wave.distortionEnabled = true;
    wave.distortionMode = DistortionMode::Wave;
    off.distortionEnabled = true;  // mode Off
    for (const Case& c : std::vector<Case>{{"bloom", bloom, {"_BLOOM"}},
                                          {"user table", user, {"_USER_COLOR_LUT"}},
                                          {"procedural table", procedural, {"_COLOR_LUT"}},
                                          {"wave", wave, {"_DISTORTION_WAVE"}},
                                          {"distortion off", off, {}}}) {
        SCOPED_TRACE(c.what);
        // A mutable copy, since the case is const; it is declared before the step so that it
        // outlives it.
        UberData data = c.data;
        UberPost uber(data);
        Zemble::RenderContext render;
        context.renderContext = &render;
        uber.FinalBlit(context, Zemble::RenderTargetIdentifier(Zemble::BuiltinRenderTextureType::CameraTarget));
        EXPECT_EQ(material->shaderKeywords(), c.keywords);
    }
    // The render contexts were locals of the loop body, so the pointer must not stay in the
    // context.
    context.renderContext = nullptr;
}
