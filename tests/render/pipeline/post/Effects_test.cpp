/*
 * Checks the post effects through what a frame leaves behind: blits and draws in the frame log,
 * temporaries, uber pass parameters, material values and camera attribute flags. A typical test
 * adds a component to the main camera's volume, overrides its parameters, renders, and then looks
 * up the log entries of that effect's section by name. Pure calculations such as pyramid sizes,
 * lens dirt fit and white balance are called directly with worked values. Platform, screen size
 * and supported formats are global, so tests may change them freely and the fixture's destructor
 * restores them. Tests that render repeatedly clear the log between frames where they count
 * entries of one frame.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/engine/assets/Shader.h"
#include "platform/engine/assets/Texture2D.h"
#include "platform/engine/core/Application.h"
#include "platform/engine/input/Screen.h"
#include "platform/engine/math/Mathf.h"
#include "platform/engine/input/SystemInfo.h"
#include "support/render/FrameLogValidator.h"
#include "platform/engine/render/RenderTexture.h"
#include "render/pipeline/frame/RenderTextures.h"
#include "render/pipeline/passes/post/AmbientOcclusion.h"
#include "render/pipeline/passes/post/AntiAliasingConstantBuffer.h"
#include "render/pipeline/passes/post/AntiAliasingPost.h"
#include "render/pipeline/passes/post/Bloom.h"
#include "render/pipeline/passes/post/BloomPost.h"
#include "render/pipeline/passes/post/ColorLutPost.h"
#include "render/pipeline/passes/post/DepthOfFieldPost.h"
#include "tests/render/pipeline/post/PostFixture.h"

using namespace posttest;

namespace {

class EffectsTest : public PostTest {
protected:
    EffectsTest() {
        // The UI camera's anti-aliasing follows the UI counters unless switched.
        PipelineQualityManager::Instance().SetUIPostProcessingEnabled(PostProcessingFlag::AntiAliasing, true);
    }
    // The format cache is reset after SystemInfo, so that nothing resolved under a test's
    // restricted formats is carried into the next one.
    ~EffectsTest() override {
        PipelineQualityManager::Instance().Clear();
        Zemble::Application::SetPlatform(Zemble::RuntimePlatform::LinuxPlayer);
        Zemble::SystemInfo::Reset();
        RenderTextures::ResetFormatCache();
        Zemble::Screen::Reset();
    }
    // The main camera with a volume.
    Zemble::VolumeProfile* MainWithVolume() {
        main = MakeCamera("Main", "MainCamera");
        return AddVolume(main);
    }
    // The cache has to be dropped along with the change, or formats resolved earlier would still
    // be handed out as if supported.
    static void Unsupported(Zemble::RenderTextureFormat format) {
        Zemble::SystemInfo::SetRenderTextureFormatSupported(format, false);
        RenderTextures::ResetFormatCache();
    }
    // Gives an empty string when the entry has no such resource. The entry itself must not be
    // null.
    static std::string SourceOf(const Zemble::FrameLogEntry* e) { return e->FindResource("source") ? e->FindResource("source")->name : ""; }
    static std::string DestinationOf(const Zemble::FrameLogEntry* e) {
        return e->FindResource("destination") ? e->FindResource("destination")->name : "";
    }
    // Maps a shader property to the name its temporary texture carries in the log, so that a
    // blit's source or destination can be matched to it. A property without a temporary gives an
    // empty string.
    static std::string TemporaryName(const std::string& property) {
        const Zemble::FrameLogEntry* e = Temporary(property);
        return e ? e->resources[0].name : "";
    }
    // Null until MainWithVolume is called. A test that loops over cases uses this to build its
    // scene once.
    Zemble::Camera* main = nullptr;
};

using Blits = std::vector<int>;

// Builds an expected pass list from a head, a group repeated `times` and a tail repeated `times2`.
// Repeat({0}, 2, {1, 2}, 2, {3}) gives 0, 1, 2, 1, 2, 3, 3.
Blits Repeat(std::initializer_list<int> head, int times, std::initializer_list<int> each, int times2 = 0, std::initializer_list<int> tail = {}) {
    Blits out(head);
    for (int i = 0; i < times; ++i) out.insert(out.end(), each);
    for (int i = 0; i < times2; ++i) out.insert(out.end(), tail);
    return out;
}

} // namespace

// Bloom.

TEST_F(EffectsTest, BloomPyramidSizes) {
    // Inputs are the screen size, the prefilter size in percent and the largest number of levels;
    // the second row of fields is the expected first level and level count.
    struct Case {
        int w, h, percent, pyramid;
        int startW, startH, iterations;
    };
    // The first level is the screen size times the percentage, halved: 1920 * 50% / 2 = 480. That
    // size allows 7 levels although 8 are permitted, while at 100% the limit of 4 decides. For 3 x
    // 3 at 10% the result would fall below one pixel and is raised to 1.
    for (const Case& c : {Case{1920, 1080, 50, 8, 480, 270, 7}, Case{1920, 1080, 100, 4, 960, 540, 4}, Case{1280, 720, 100, 1, 640, 360, 1},
                          // A tiny prefilter size still makes a one-pixel level.
                          Case{3, 3, 10, 8, 1, 1, 1}}) {
        int w = 0, h = 0, iterations = 0;
        BloomPost::GetPyramid(c.w, c.h, c.percent, c.pyramid, w, h, iterations);
        EXPECT_EQ(w, c.startW) << c.w << "x" << c.h << " at " << c.percent;
        EXPECT_EQ(h, c.startH);
        EXPECT_EQ(iterations, c.iterations);
    }
}

// The same numbers as the first pyramid case, now seen in a rendered frame. Levels are numbered
// from 0, so seven of them end at _BloomMipDown6 and _BloomMipDown7 must not exist.
TEST_F(EffectsTest, BloomOnAFullHdCameraAtHalfSizeRunsSevenLevels) {
    Zemble::Screen::SetResolution(1920, 1080);
    asset->postProcessing.bloomPrefilterSize = RtDimensionSize::Percent50;
    Add<Bloom>(MainWithVolume())->intensity.Override(1.0f);
    Frame({main});
    const Zemble::FrameLogEntry* down0 = Temporary("_BloomMipDown0");
    ASSERT_NE(down0, nullptr) << Dump();
    EXPECT_EQ(down0->width, 480);
    EXPECT_EQ(down0->height, 270);
    EXPECT_NE(Temporary("_BloomMipDown6"), nullptr);
    EXPECT_EQ(Temporary("_BloomMipDown7"), nullptr);
    // Prefilter, six two-pass steps down, six up.
    EXPECT_EQ(Passes("PostPosing Bloom"), Repeat({0}, 6, {1, 2}, 6, {3}));
}

TEST_F(EffectsTest, MobilePlatformsAndTheOptimisedBloomDownSampleInOnePass) {
    struct Case {
        Zemble::RuntimePlatform platform;
        bool optimize;
        bool singlePass;
    };
    // Either a mobile platform or the asset's switch is enough for the single pass; a desktop
    // player without the switch keeps the two-pass version.
    for (const Case& c : {Case{Zemble::RuntimePlatform::Android, false, true}, Case{Zemble::RuntimePlatform::IPhonePlayer, false, true},
                          Case{Zemble::RuntimePlatform::LinuxPlayer, true, true}, Case{Zemble::RuntimePlatform::LinuxPlayer, false, false}}) {
        SCOPED_TRACE(Zemble::RuntimePlatformName(c.platform));
        // Without this the pass list below could include the previous case's frame.
        Zemble::FrameLog::instance().Clear();
        Zemble::Application::SetPlatform(c.platform);
        asset->postProcessing.optimizeBloom = c.optimize;
        asset->postProcessing.bloomPyramidSize = 3;
        if (!main) Add<Bloom>(MainWithVolume())->intensity.Override(1.0f);
        Frame({main});
        // Three levels mean one prefilter, two steps down and two up. A step down is pass 4 alone
        // when optimised, otherwise pass 1 followed by pass 2; the way up is pass 3 in both.
        EXPECT_EQ(Passes("PostPosing Bloom"), (c.singlePass ? Blits{0, 4, 4, 3, 3} : Blits{0, 1, 2, 1, 2, 3, 3}));
    }
}

// With a single level there is no step up that could write _BloomMipUp0. The level is therefore
// copied there, and the uber pass can bind the same name as for a deeper pyramid.
TEST_F(EffectsTest, OneBloomLevelIsCopiedIntoTheResultTheUberPassReads) {
    asset->postProcessing.bloomPyramidSize = 1;
    Add<Bloom>(MainWithVolume())->intensity.Override(1.0f);
    Frame({main});
    const auto copies = Entries("PostPosing Bloom", Zemble::CommandOp::CopyTexture);
    ASSERT_EQ(copies.size(), 1u) << Dump();
    EXPECT_EQ(SourceOf(copies[0]), TemporaryName("_BloomMipDown0"));
    EXPECT_EQ(DestinationOf(copies[0]), TemporaryName("_BloomMipUp0"));
    const auto globals = Entries("UberPost", Zemble::CommandOp::SetGlobal);
    ASSERT_FALSE(globals.empty());
    EXPECT_EQ(globals[0]->values[0], "_Bloom_Texture=" + TemporaryName("_BloomMipUp0"));
    // An empty description means that the validator found nothing to report about the frame, so a
    // failure prints its complaints as the difference.
    EXPECT_EQ(Zemble::FrameLogValidator::Describe(Zemble::FrameLogValidator::Validate(Zemble::FrameLog::instance().current())), "");
}

TEST_F(EffectsTest, LensDirtIsFittedToTheScreen) {
    struct Case {
        float dirtW, dirtH;
        Zemble::Vector4 fit;
    };
    // A 16:9 screen.
    for (const Case& c : {Case{32, 9, Zemble::Vector4(0.5f, 1, 0.25f, 0)}, Case{4, 3, Zemble::Vector4(1, 0.75f, 0, 0.125f)},
                          Case{16, 9, Zemble::Vector4(1, 1, 0, 0)}}) {
        const Zemble::Vector4 fit = BloomPost::LensDirtFit(16, 9, c.dirtW, c.dirtH);
        EXPECT_NEAR(fit.x, c.fit.x, 1e-5f) << c.dirtW << "x" << c.dirtH;
        EXPECT_NEAR(fit.y, c.fit.y, 1e-5f);
        EXPECT_NEAR(fit.z, c.fit.z, 1e-5f);
        EXPECT_NEAR(fit.w, c.fit.w, 1e-5f);
    }
    Zemble::Screen::SetResolution(1280, 720);
    Bloom* bloom = Add<Bloom>(MainWithVolume());
    bloom->intensity.Override(2.0f);
    // 64 x 18 has the 32:9 shape of the first case above, so the rendered frame has to arrive at
    // the same 0.5 and 0.25.
    auto* dirt = Zemble::Object::Create<Zemble::Texture2D>(64, 18);
    bloom->dirtTexture.Override(dirt);
    bloom->dirtIntensity.Override(0.5f);
    Frame({main});
    const UberData& data = Post().uberData();
    EXPECT_TRUE(data.bloomEnabled);
    EXPECT_EQ(data.lensDirtTexture, dirt);
    EXPECT_NEAR(data.lensDirtParams.x, 0.5f, 1e-4f);
    EXPECT_NEAR(data.lensDirtParams.z, 0.25f, 1e-4f);
    EXPECT_EQ(data.bloomParams.x, 2.0f);

    // The dirt texture destroyed while the profile names it: the next frame blooms with the
    // black stand-in, as without a dirt texture, instead of reading the freed one.
    Zemble::Object::DestroyImmediate(dirt);
    Frame({main});
    EXPECT_TRUE(Post().uberData().bloomEnabled);
    EXPECT_EQ(Post().uberData().lensDirtTexture, Zemble::Texture2D::blackTexture());
    // A scale of 1 with no offset: the crop worked out for the destroyed texture must not linger.
    EXPECT_EQ(Post().uberData().lensDirtParams, Zemble::Vector4(1, 1, 0, 0));
}

// Anti-aliasing.

TEST_F(EffectsTest, AntiAliasingQualityKeywords) {
    struct Case {
        AntiAliasingQuality quality;
        bool low, medium;
    };
    AntiAliasing* aa = Add<AntiAliasing>(MainWithVolume());
    aa->antiAliasingType.Override(AntiAliasingType::FXAA);
    // High is the variant without a keyword, so both flags are false for it. Switching quality
    // between frames also shows that the keyword of the previous case is taken off again.
    for (const Case& c : {Case{AntiAliasingQuality::Low, true, false}, Case{AntiAliasingQuality::Medium, false, true},
                          Case{AntiAliasingQuality::High, false, false}}) {
        Zemble::FrameLog::instance().Clear();
        aa->antiAliasingQuality.Override(c.quality);
        Frame({main});
        const auto blits = Entries("PostProcessing FXAA", Zemble::CommandOp::Blit);
        ASSERT_EQ(blits.size(), 1u) << Dump();
        EXPECT_EQ(blits[0]->pass, int(AntiAliasingPass::FXAA));
        EXPECT_EQ(HasKeyword(*blits[0], "ANTI_ALIASING_QUALITY_LOW"), c.low) << int(c.quality);
        EXPECT_EQ(HasKeyword(*blits[0], "ANTI_ALIASING_QUALITY_MEDIUM"), c.medium);
        // The mask variant belongs to the UI camera, which the next test covers.
        EXPECT_FALSE(HasKeyword(*blits[0], "ANTI_ALIASING_MASK"));
    }
}

// On the UI camera FXAA is wrapped in two more steps: a prefilter before it and a postfilter after
// it. FXAA itself runs with the mask keyword and writes to a temporary of its own.
TEST_F(EffectsTest, FxaaOnTheUICameraWorksOnAMaskedCopyBetweenPreAndPostFilter) {
    Zemble::Camera* ui = MakeCamera("UI", "UICamera");
    Add<AntiAliasing>(AddVolume(ui))->antiAliasingType.Override(AntiAliasingType::FXAA);
    Frame({ui});
    EXPECT_EQ(Passes("PostProcessing AA Prefilter"), Blits{int(AntiAliasingPass::AAPrefilter)});
    const auto fxaa = Entries("PostProcessing FXAA", Zemble::CommandOp::Blit);
    ASSERT_EQ(fxaa.size(), 1u) << Dump();
    EXPECT_TRUE(HasKeyword(*fxaa[0], "ANTI_ALIASING_MASK"));
    EXPECT_EQ(DestinationOf(fxaa[0]), TemporaryName("_AntiAliasingOutTex"));
    EXPECT_EQ(Passes("PostProcessing AA Postfilter"), Blits{int(AntiAliasingPass::AAPostfilter)});
    EXPECT_EQ(Zemble::FrameLogValidator::Describe(Zemble::FrameLogValidator::Validate(Zemble::FrameLog::instance().current())), "");
}

TEST_F(EffectsTest, SmaaDrawsEdgesWeightsAndBlendWithStencil64) {
    Add<AntiAliasing>(MainWithVolume())->antiAliasingType.Override(AntiAliasingType::SMAA);
    Frame({main});
    // SMAA issues mesh draws rather than blits, so the operation is named when the passes are
    // collected. Their order matters, since the weights are worked out from the edges and the
    // blend uses the weights.
    EXPECT_EQ(Passes("PostProcessing SMAA", Zemble::CommandOp::DrawMesh),
              (Blits{int(AntiAliasingPass::SMAAEdgeDetection), int(AntiAliasingPass::SMAABlendWeights), int(AntiAliasingPass::SMAABlend)}))
        << Dump();
    Zemble::Material* material = Effect<AntiAliasingPost>().material();
    ASSERT_NE(material, nullptr);
    // Reference and mask are both 64, so the stencil test touches that single bit and leaves the
    // others for different uses.
    EXPECT_EQ(material->GetInt("_StencilRef"), 64);
    EXPECT_EQ(material->GetInt("_StencilMask"), 64);
    // The z component carries the screen width in pixels, 1280 at the fixture's resolution.
    EXPECT_EQ(material->GetVector("_Metrics").z, 1280.0f);
    const Zemble::FrameLogEntry* edge = Temporary("_EdgeTexture");
    ASSERT_NE(edge, nullptr);
    EXPECT_EQ(Zemble::FrameLogValidator::Describe(Zemble::FrameLogValidator::Validate(Zemble::FrameLog::instance().current())), "");
}

// Follows the two history slots over three frames: the first fills them, the second reuses them,
// and the third moves them to a new screen size.
TEST_F(EffectsTest, TaaFillsBothHistoriesOnTheFirstFrameAndKeepsThemAcrossAResize) {
    Add<AntiAliasing>(MainWithVolume())->antiAliasingType.Override(AntiAliasingType::TAA);
    Frame({main});
    AntiAliasingPost& taa = Effect<AntiAliasingPost>();
    ASSERT_NE(taa.historyTexture(0), nullptr);
    ASSERT_NE(taa.historyTexture(1), nullptr);
    auto blits = Entries("PostProcessing TAA", Zemble::CommandOp::Blit);
    // Two fills, one solver blit and one copy into the history make four. Later frames of the same
    // size need just the last two.
    ASSERT_EQ(blits.size(), 4u) << Dump();
    // Both slots filled from the picture, then the solver, then the result kept as history.
    EXPECT_EQ(DestinationOf(blits[0]), "_TAAHistoryTex1");
    EXPECT_EQ(DestinationOf(blits[1]), "_TAAHistoryTex0");
    EXPECT_EQ(SourceOf(blits[0]), SourceOf(blits[2]));
    EXPECT_EQ(blits[2]->pass, int(AntiAliasingPass::TAASolverDilate));
    EXPECT_EQ(DestinationOf(blits[3]), "_TAAHistoryTex0");

    Zemble::FrameLog::instance().Clear();
    Frame({main});
    blits = Entries("PostProcessing TAA", Zemble::CommandOp::Blit);
    ASSERT_EQ(blits.size(), 2u) << "no refill at the same size";
    // The first frame kept its result in slot 0 and this one keeps it in slot 1: the slots take
    // turns, so the solver can read one while the other is replaced.
    EXPECT_EQ(DestinationOf(blits[1]), "_TAAHistoryTex1");

    // The reference keeps the old texture alive after the resize. Its address therefore cannot be
    // given to the new texture, and the pointer comparison at the end means something.
    Zemble::Ref<Zemble::RenderTexture> before(taa.historyTexture(0));
    Zemble::Screen::SetResolution(640, 360);
    Zemble::FrameLog::instance().Clear();
    Frame({main});
    EXPECT_EQ(taa.historyTexture(0)->width(), 640);
    EXPECT_EQ(taa.historyTexture(1)->height(), 360);
    blits = Entries("PostProcessing TAA", Zemble::CommandOp::Blit);
    ASSERT_EQ(blits.size(), 4u) << Dump();
    // The old content goes into the new size, the read slot first.
    for (int slot : {0, 1}) {
        // The last result went into slot 1, so that slot is carried over first: blit 0 concerns
        // _TAAHistoryTex1 and blit 1 _TAAHistoryTex0.
        const std::string name = "_TAAHistoryTex" + std::to_string(1 - slot);
        EXPECT_EQ(SourceOf(blits[size_t(slot)]), name);
        EXPECT_EQ(DestinationOf(blits[size_t(slot)]), name);
        // Old and new textures share a name, so the instance ids are what proves that this is a
        // copy between two textures.
        EXPECT_NE(blits[size_t(slot)]->FindResource("source")->id, blits[size_t(slot)]->FindResource("destination")->id);
    }
    EXPECT_NE(taa.historyTexture(0), before.get());
}

TEST_F(EffectsTest, TaaIsRefusedWithoutDeviceSupportAndOnTheUICamera) {
    Add<AntiAliasing>(MainWithVolume())->antiAliasingType.Override(AntiAliasingType::TAA);
    // Losing RGHalf is enough for TAA to be refused. The error is logged, no TAA section appears,
    // and the camera's flags come down to Intermediate alone, without a request for motion
    // vectors.
    Unsupported(Zemble::RenderTextureFormat::RGHalf);
    Frame({main});
    EXPECT_TRUE(log.Contains(Zemble::LogType::Error, "[Anti Aliasing] TAA isn't supported!!"));
    EXPECT_TRUE(Entries("PostProcessing TAA").empty());
    EXPECT_EQ(pipeline->forwardRender()->cameraAttributeFlags()[0], AttributeFlag::Intermediate);
    // Support is restored first, so the second refusal can come from the UI camera alone. The
    // cache has to follow, as it was filled while the format was missing.
    Zemble::SystemInfo::Reset();
    RenderTextures::ResetFormatCache();

    main->gameObject()->SetActive(false);
    Zemble::Camera* ui = MakeCamera("UI", "UICamera");
    Add<AntiAliasing>(AddVolume(ui))->antiAliasingType.Override(AntiAliasingType::TAA);
    Frame({ui});
    EXPECT_TRUE(log.Contains(Zemble::LogType::Error, "[Anti Aliasing] TAA isn't allowed to use in UI post processing!!"));
    // Refusing TAA on the UI camera does not cancel the surrounding steps: the prefilter and
    // postfilter still run.
    EXPECT_FALSE(Entries("PostProcessing AA Prefilter").empty());
    EXPECT_FALSE(Entries("PostProcessing AA Postfilter").empty());
}

TEST_F(EffectsTest, ACameraWhoseOnlyEffectIsTaaReachesTheScreen) {
    Add<AntiAliasing>(MainWithVolume())->antiAliasingType.Override(AntiAliasingType::TAA);
    Frame({main});
    const AttributeFlag flags = pipeline->forwardRender()->cameraAttributeFlags()[0];
    EXPECT_TRUE(HasFlag(flags, AttributeFlag::MotionVectors));
    EXPECT_TRUE(HasFlag(flags, AttributeFlag::Intermediate));
    const auto solver = Entries("PostProcessing TAA", Zemble::CommandOp::Blit);
    ASSERT_GE(solver.size(), 3u) << Dump();
    // On a first frame blits 0 and 1 fill the histories, so index 2 is the solver. Its target has
    // to be an intermediate colour texture, which the final blit then reads.
    const std::string result = DestinationOf(solver[2]);
    EXPECT_NE(result.find("IntermediateColor"), std::string::npos);
    // The final draw is handed the solver's result; afterwards the main texture is no global any
    // more, so no material of a later draw samples the picture for a texture of its own.
    const auto finals = Entries("FinalBlit", Zemble::CommandOp::SetGlobal);
    ASSERT_GE(finals.size(), 2u) << Dump();
    // The binding of the picture is the entry before the last; after the frame the global is
    // expected to be null again.
    EXPECT_EQ(finals[finals.size() - 2]->values[0], "_MainTex=" + result);
    EXPECT_EQ(Zemble::Shader::GetGlobalTexture(Zemble::PropertyId("_MainTex")), nullptr);
}

// Depth of field.

TEST_F(EffectsTest, DepthOfFieldCircleOfConfusion) {
    DepthOfField settings;
    settings.gaussianMaxRadius.Override(1.5f);
    settings.gaussianStart.Override(20.0f);
    settings.gaussianEnd.Override(5.0f);
    // The end distance of 5 lies before the start of 20 and is raised to it. The radius equals 1.5
    // * (1920 / 2) / 1080 = 1.3333, so it grows with half the screen width.
    const Zemble::Vector4 gaussian = DepthOfFieldPost::GaussianCoCParams(settings, 1920);
    EXPECT_NEAR(gaussian.z, 1.3333f, 1e-3f);
    EXPECT_EQ(gaussian.y, 20.0f) << "the far end never comes before the start";
    settings.kernelSize.Override(KernelSize::VeryLarge);
    // The kernel radius is a share of the screen height: 18 / 1080 for the largest kernel. On a
    // screen 90 high the share would become too big even for the small kernel and stops at 0.05,
    // which is 4.5 pixels.
    EXPECT_NEAR(DepthOfFieldPost::KernelCoCParams(settings, 1920, 1080).z, 18.0f / 1080.0f, 1e-6f);
    settings.kernelSize.Override(KernelSize::Small);
    EXPECT_NEAR(DepthOfFieldPost::KernelCoCParams(settings, 160, 90).z, 0.05f, 1e-6f) << "capped";
}

TEST_F(EffectsTest, DepthOfFieldKernelsUseTheirBokehPassAndAskForTheDepthMap) {
    DepthOfField* dof = Add<DepthOfField>(MainWithVolume());
    dof->mode.Override(DepthOfFieldMode::Kernels);
    dof->kernelSize.Override(KernelSize::VeryLarge);
    Frame({main});
    // The list pins the full order of the section's blits. Of the passes, 11 belongs to the chosen
    // kernel size, so another size is expected to differ there.
    EXPECT_EQ(Passes("PostPosing DepthOfField"), (Blits{-1, 5, 6, 11, 13, 13, -1, 7})) << Dump();
    EXPECT_TRUE(HasFlag(pipeline->forwardRender()->cameraAttributeFlags()[0], AttributeFlag::IncludeTransparentDepthMap));
    EXPECT_EQ(Effect<DepthOfFieldPost>().cocFormat(), Zemble::RenderTextureFormat::R16);

    Unsupported(Zemble::RenderTextureFormat::R16);
    // A separate instance is created once R16 is gone, and it falls back to R8. The effect already
    // in the pipeline is not asked again.
    DepthOfFieldPost withoutR16(Post().stack());
    EXPECT_EQ(withoutR16.cocFormat(), Zemble::RenderTextureFormat::R8);

    dof->mode.Override(DepthOfFieldMode::Off);
    Frame({main});
    // The request for the depth map follows the mode on the next frame, so a camera stops paying
    // for it when the effect is off.
    EXPECT_FALSE(HasFlag(pipeline->forwardRender()->cameraAttributeFlags()[0], AttributeFlag::IncludeTransparentDepthMap));
}

// Colour grading.

TEST_F(EffectsTest, WhichGradingComponentsCount) {
    // The components are used here without a volume or a frame, since IsEffective depends on their
    // own parameters. These answers decide whether grading takes place.
    auto* table = Zemble::Object::Create<Zemble::Texture2D>(1024, 32);
    auto* small = Zemble::Object::Create<Zemble::Texture2D>(256, 16);
    ColorLookup lookup;
    EXPECT_FALSE(lookup.IsEffective());
    lookup.texture.Override(small);
    EXPECT_FALSE(lookup.IsEffective()) << "16 high";
    lookup.texture.Override(table);
    EXPECT_TRUE(lookup.IsEffective());
    // A fitting texture is not enough: with a contribution of zero the lookup would change nothing
    // and does not count.
    lookup.contribution.Override(0.0f);
    EXPECT_FALSE(lookup.IsEffective());
    WhiteBalance balance;
    EXPECT_FALSE(balance.IsEffective());
    balance.tint.Override(-3.0f);
    EXPECT_TRUE(balance.IsEffective());
    ColorAdjustments adjustments;
    adjustments.colorFilter.Override(Zemble::Color(1, 0, 0, 1));
    EXPECT_FALSE(adjustments.IsEffective()) << "a colour filter alone";
    // The colour filter stays set, but it is the hue shift that makes the component count.
    adjustments.hueShift.Override(10.0f);
    EXPECT_TRUE(adjustments.IsEffective());
    Tonemapping tonemapping;
    EXPECT_FALSE(tonemapping.IsEffective());
    tonemapping.mode.Override(TonemappingMode::Neutral);
    EXPECT_TRUE(tonemapping.IsEffective());
}

TEST_F(EffectsTest, AUserTableWinsOverTheProceduralOne) {
    Zemble::VolumeProfile* profile = MainWithVolume();
    // The table has the required height of 32 but an unusual width of 256, which the check of the
    // parameters below depends on.
    auto* table = Zemble::Object::Create<Zemble::Texture2D>(256, 32);
    table->SetName("UserLut");
    ColorLookup* lookup = Add<ColorLookup>(profile);
    lookup->texture.Override(table);
    lookup->contribution.Override(0.5f);
    // White balance alone would call for a procedural table. It is added to show that the user's
    // texture still wins: nothing is drawn, and one global binds UserLut.
    Add<WhiteBalance>(profile)->temperature.Override(40.0f);
    Frame({main});
    EXPECT_TRUE(Entries("PostPosing ColorLut", Zemble::CommandOp::DrawMesh).empty());
    const auto globals = Entries("PostPosing ColorLut", Zemble::CommandOp::SetGlobal);
    ASSERT_EQ(globals.size(), 1u);
    EXPECT_EQ(globals[0]->values[0], "_ColorLutTexture=UserLut");
    const UberData& data = Post().uberData();
    EXPECT_TRUE(data.userLut);
    // Described as 1024 x 32 whatever its width.
    EXPECT_EQ(data.lutParams, Zemble::Vector4(1.0f / 1024, 1.0f / 32, 31, 0.5f));
    const auto uber = Entries("UberPost", Zemble::CommandOp::DrawMesh);
    ASSERT_EQ(uber.size(), 1u);
    EXPECT_TRUE(HasKeyword(*uber[0], "_USER_COLOR_LUT"));
}

TEST_F(EffectsTest, TheProceduralTableIsDrawnWithoutReadingItselfOnEveryCamera) {
    Zemble::VolumeProfile* profile = MainWithVolume();
    Add<ColorAdjustments>(profile)->postExposure.Override(1.0f);
    Add<Tonemapping>(profile)->mode.Override(TonemappingMode::Neutral);
    Zemble::Camera* second = MakeCamera("Second", "Untagged", 1);
    // The second camera has its own volume, so the table of the first cannot serve it. Two blits
    // are expected, one for each camera.
    Add<ColorAdjustments>(AddVolume(second))->postExposure.Override(1.0f);
    Frame({main, second});
    const auto draws = Entries("PostPosing ColorLut", Zemble::CommandOp::Blit);
    ASSERT_EQ(draws.size(), 2u) << "rendered again for each camera\n" << Dump();
    for (const auto* draw : draws) {
        ASSERT_NE(draw->FindResource("destination"), nullptr);
        EXPECT_EQ(draw->FindResource("destination")->name, "ProcedureColorLutTexture");
        for (const auto& r : draw->resources) {
            // Resources marked as written are the blit's target. Any other one is read, and
            // reading the table while drawing into it would be a feedback loop.
            if (!r.write) {
                EXPECT_NE(r.name, "ProcedureColorLutTexture") << "the table read while written";
            }
        }
    }
    EXPECT_TRUE(Entries("PostPosing ColorLut", Zemble::CommandOp::SetViewProjectionMatrices).empty()) << "the camera's matrices left alone";
    EXPECT_EQ(Zemble::FrameLogValidator::Describe(Zemble::FrameLogValidator::Validate(Zemble::FrameLog::instance().current())), "");
    const UberData& data = Post().uberData();
    EXPECT_FALSE(data.userLut);
    // The last component is the exposure as a factor: an override of 1 gives 2^1 = 2. With a user
    // table the same slot carries the contribution.
    EXPECT_EQ(data.lutParams, Zemble::Vector4(1.0f / 1024, 1.0f / 32, 31, 2.0f));
    Zemble::Material* material = Context().GetOrCreateMaterial(asset->builtinResources->postShaders.colorLut.get());
    EXPECT_TRUE(material->IsKeywordEnabled("_COLOR_ADJUSTMENT"));
    // 1 / 2048 and 1 / 64 are half a texel of a 1024 x 32 table, and 32 / 31 stretches the last
    // texel's 31 / 32 to exactly 1. Together they let the first and last texels stand for 0 and 1.
    EXPECT_EQ(material->GetVector("_Lut_Params"), Zemble::Vector4(32, 1.0f / 2048, 1.0f / 64, 32.0f / 31.0f));
}

TEST_F(EffectsTest, TheProceduralTableKeepsItsTextureUntilLostOrItsFormatChanges) {
    Add<ColorAdjustments>(MainWithVolume())->postExposure.Override(1.0f);
    ColorLutPost& lut = Effect<ColorLutPost>();
    // Renders one frame on a cleared log and returns the number of table draws in it, so each call
    // below speaks for its own frame.
    auto frameDraws = [&] {
        Zemble::FrameLog::instance().Clear();
        Frame({main});
        return Entries("PostPosing ColorLut", Zemble::CommandOp::Blit).size();
    };
    ASSERT_EQ(frameDraws(), 1u);
    // Holding a reference keeps the first texture alive, so the later pointer comparison cannot be
    // fooled by a reused address.
    Zemble::Ref<Zemble::RenderTexture> first(lut.lutTexture());
    ASSERT_TRUE(first);
    EXPECT_EQ(frameDraws(), 1u) << "drawn again every frame";
    EXPECT_EQ(lut.lutTexture(), first.get());

    // Release drops the texture's storage while the object lives on, as after a lost device. The
    // next frame must end with a created table and have drawn into it, which the id comparison
    // confirms.
    first->Release();
    EXPECT_EQ(frameDraws(), 1u);
    ASSERT_NE(lut.lutTexture(), nullptr);
    EXPECT_TRUE(lut.lutTexture()->IsCreated()) << "a lost table is made again";
    const auto draws = Entries("PostPosing ColorLut", Zemble::CommandOp::Blit);
    ASSERT_EQ(draws.size(), 1u);
    ASSERT_NE(draws[0]->FindResource("destination"), nullptr);
    EXPECT_EQ(draws[0]->FindResource("destination")->id, lut.lutTexture()->GetInstanceID());

    // The table's preferred format disappears between two frames. The effect has to notice that
    // its existing texture no longer matches and replace it with one in the fallback format, under
    // the same name.
    Unsupported(Zemble::RenderTextureFormat::RGB111110Float);
    EXPECT_EQ(frameDraws(), 1u);
    EXPECT_EQ(lut.lutTexture()->format(), RenderTextures::ResolveColorFormat(Zemble::RenderTextureFormat::RGB111110Float, false));
    EXPECT_NE(lut.lutTexture()->format(), Zemble::RenderTextureFormat::RGB111110Float);
    EXPECT_EQ(lut.lutTexture()->name(), "ProcedureColorLutTexture");
    // Returns the id of the texture in the given role of the table's blit, or 0 if there is not
    // exactly one blit or it lacks that role.
    auto drawn = [&](const char* role) {
        const auto blits = Entries("PostPosing ColorLut", Zemble::CommandOp::Blit);
        const Zemble::FrameLogEntry::Resource* r = blits.size() == 1 ? blits[0]->FindResource(role) : nullptr;
        return r ? r->id : 0;
    };
    EXPECT_EQ(drawn("destination"), lut.lutTexture()->GetInstanceID()) << "drawn into the new texture";

    // The black texture it is drawn from, destroyed and made again, is the new one.
    const int oldBlack = Zemble::Texture2D::blackTexture()->GetInstanceID();
    Zemble::Object::DestroyImmediate(Zemble::Texture2D::blackTexture());
    EXPECT_EQ(frameDraws(), 1u);
    EXPECT_NE(Zemble::Texture2D::blackTexture()->GetInstanceID(), oldBlack);
    EXPECT_EQ(drawn("source"), Zemble::Texture2D::blackTexture()->GetInstanceID());
    EXPECT_EQ(Zemble::FrameLogValidator::Describe(Zemble::FrameLogValidator::Validate(Zemble::FrameLog::instance().current())), "");
}

TEST_F(EffectsTest, ValuesWorkedOutFromParametersFollowEveryEdit) {
    Zemble::VolumeProfile* profile = MainWithVolume();
    Bloom* bloom = Add<Bloom>(profile);
    bloom->intensity.Override(1.0f);
    ColorAdjustments* adjust = Add<ColorAdjustments>(profile);
    WhiteBalance* balance = Add<WhiteBalance>(profile);
    const auto& shaders = asset->builtinResources->postShaders;
    // A reference, not a copy: the checks in the loop read the values that the latest frame wrote.
    const UberData& data = Post().uberData();
    struct Step {
        float threshold;
        Zemble::Color tint;
        Zemble::Color filter;
        float exposure;
        float temperature;
    };
    // Each value changes, stays, and goes back, so a result kept from an older input shows.
    const Zemble::Color white(1, 1, 1, 1), orange(1, 0.5f, 0.25f, 1);
    // The third step repeats the second and the fourth returns to the first. The last one mixes an
    // orange tint with a white filter, so a result cached under the wrong input would show.
    for (const Step& step : {Step{0.9f, white, white, 0.5f, 10}, Step{0.5f, orange, orange, 1.0f, -30}, Step{0.5f, orange, orange, 1.0f, -30},
                             Step{0.9f, white, white, 0.5f, 10}, Step{0.2f, orange, white, -1.0f, 10}}) {
        bloom->threshold.Override(step.threshold);
        bloom->tint.Override(step.tint);
        adjust->colorFilter.Override(step.filter);
        adjust->postExposure.Override(step.exposure);
        balance->temperature.Override(step.temperature);
        Frame({main});
        SCOPED_TRACE(::testing::Message() << step.threshold << " " << step.exposure << " " << step.temperature);
        const float linearThreshold = Zemble::Mathf::GammaToLinearSpace(step.threshold);
        // Exact equality is possible because the expected value comes from the same conversion of
        // the same input. The threshold is edited in gamma space and used in linear space.
        EXPECT_EQ(Context().GetOrCreateMaterial(shaders.bloom.get())->GetVector("_Params").z, linearThreshold);
        const Zemble::Color tint = step.tint.linear();
        EXPECT_EQ(data.bloomParams, Zemble::Vector4(1.0f, tint.r, tint.g, tint.b));
        Zemble::Material* lut = Context().GetOrCreateMaterial(shaders.colorLut.get());
        EXPECT_EQ(lut->GetColor("_ColorFilter"), step.filter.linear());
        // The exposure is applied as a power of two, so 0.5 gives about 1.414 and -1 gives 0.5.
        EXPECT_EQ(data.lutParams.w, std::pow(2.0f, step.exposure));
        // This compares against the effect's own function, so it shows that the current
        // temperature was used. The numbers that function returns are checked in the next test.
        const Zemble::Vector3 lms = ColorLutPost::ColorBalanceToLMSCoeffs(step.temperature, 0);
        EXPECT_EQ(lut->GetVector("_ColorBalance"), Zemble::Vector4(lms.x, lms.y, lms.z, 0));
    }
}

TEST_F(EffectsTest, WhiteBalanceCoefficientsFollowTheDaylightModel) {
    struct Case {
        float temperature, tint;
        Zemble::Vector3 lms;
    };
    // Neutral settings must leave colours alone, hence (1, 1, 1). A positive temperature raises
    // the first, long-wave coefficient and lowers the third, short-wave one, which warms the
    // picture; a negative one does the opposite.
    for (const Case& c : {Case{0, 0, Zemble::Vector3(1, 1, 1)}, Case{65, 20, Zemble::Vector3(1.12284f, 0.97360f, 0.69816f)},
                          Case{-50, 0, Zemble::Vector3(0.88485f, 1.04176f, 1.87021f)}}) {
        const Zemble::Vector3 lms = ColorLutPost::ColorBalanceToLMSCoeffs(c.temperature, c.tint);
        EXPECT_NEAR(lms.x, c.lms.x, 2e-3f) << c.temperature << "/" << c.tint;
        EXPECT_NEAR(lms.y, c.lms.y, 2e-3f);
        EXPECT_NEAR(lms.z, c.lms.z, 2e-3f);
    }
}

// Ambient occlusion.

TEST_F(EffectsTest, HalfResolutionOcclusionIsCompositedOverTheFullPicture) {
    AmbientOcclusion* ao = Add<AmbientOcclusion>(MainWithVolume());
    // Adding the component is not enough. Until openSSAO is overridden there is neither a section
    // in the log nor a request for the depth map.
    Frame({main});
    EXPECT_TRUE(Entries("AmbientOcclusion").empty()) << "off until switched on";
    EXPECT_FALSE(HasFlag(pipeline->forwardRender()->cameraAttributeFlags()[0], AttributeFlag::IncludeTransparentDepthMap));
    ao->openSSAO.Override(true);
    ao->mode.Override(RtDimensionSize::Percent50);
    Frame({main});
    EXPECT_TRUE(HasFlag(pipeline->forwardRender()->cameraAttributeFlags()[0], AttributeFlag::IncludeTransparentDepthMap));
    for (const char* name : {"_SSAO_SrcTexture", "_SSAO_Tex1", "_SSAO_Tex2"}) {
        const Zemble::FrameLogEntry* t = Temporary(name);
        ASSERT_NE(t, nullptr) << name;
        // Half of the 1280 x 720 screen. All three working textures share this size.
        EXPECT_EQ(t->width, 640);
        EXPECT_EQ(t->height, 360);
    }
    const auto blits = Entries("AmbientOcclusion", Zemble::CommandOp::Blit);
    EXPECT_EQ(Passes("AmbientOcclusion"), (Blits{-1, 0, 1, 2, 3, 4}));
    ASSERT_EQ(blits.size(), 6u);
    // The section reads the camera's picture first and its last blit writes back to that same
    // texture, so the half-size occlusion ends up in the full-size picture.
    EXPECT_EQ(DestinationOf(blits[5]), SourceOf(blits[0]));
    EXPECT_NE(DestinationOf(blits[5]).find("IntermediateColor"), std::string::npos);
}
