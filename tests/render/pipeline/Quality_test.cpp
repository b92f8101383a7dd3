/*
 * Checks quality switches, override settings, the MSAA choice and frame statistics against small
 * scenarios with hand-computed results. Much of the state sits in statics or singletons, so a test
 * sets a value, reads it back through the matching query, then clears it to see what the query
 * falls back to. The override tests follow one path: the override if it counts as set, else the
 * installed asset's value, else a fixed default. Where a timer or sum has to hit a limit exactly,
 * the frame lengths are binary fractions.
 */
#include <gtest/gtest.h>

#include "platform/engine/render/FrameTimings.h"
#include "platform/engine/render/ProfilerSampler.h"
#include "render/pipeline/driver/AdaptivePerformances.h"
#include "render/pipeline/driver/PipelineFrameTimings.h"
#include "render/pipeline/settings/FeaturesName.h"
#include "render/pipeline/frame/MsaaControl.h"
#include "render/pipeline/frame/PipelineModules.h"
#include "render/pipeline/frame/PipelineQualityManager.h"
#include "render/pipeline/driver/PipelineScalableBuffers.h"
#include "render/pipeline/driver/QualitySettingOverride.h"
#include "render/pipeline/settings/QzFeaturesSettings.h"
#include "tests/render/pipeline/PipelineTestFixture.h"

using namespace pipelinetest;

namespace {

// Tests that do not call InstallAsset() run with no asset reachable through the graphics settings,
// which OverridesWithoutAnAsset depends on.
class QualityTest : public PipelineTest {
protected:
    // The asset the pipeline engine finds.
    void InstallAsset() {
        asset->modulesSetting = Zemble::Object::Create<Modules::ModulesSetting>();
        asset->lodSetting = Zemble::Object::Create<LodSetting>();
        Zemble::GraphicsSettings::SetRenderPipelineAsset(asset);
    }
};

} // namespace

// ToonMask is the one feature that depends on use: it is off until a UI effect is counted. UI
// bloom follows the same effect count and UI anti-aliasing the model count, while the other four
// UI flags start enabled.
TEST_F(QualityTest, AFreshManagerAndItsCounters) {
    auto& m = PipelineQualityManager::Instance();
    for (const char* name : FeaturesName::All) {
        EXPECT_EQ(m.IsFeatureEnabled(name), std::string(name) != "ToonMask") << name;
    }
    using F = PostProcessingFlag;
    for (F f : {F::Bloom, F::DepthOfField, F::ColorLut, F::Distortion, F::AntiAliasing, F::AmbientOcclusion}) {
        EXPECT_TRUE(m.IsPostProcessingEnabled(f));
        EXPECT_EQ(m.IsUIPostProcessingEnabled(f), f != F::Bloom && f != F::AntiAliasing) << int(f);
    }
    m.AddUIEffectCount(1);
    EXPECT_TRUE(m.IsFeatureEnabled("ToonMask"));
    EXPECT_TRUE(m.IsUIPostProcessingEnabled(F::Bloom));
    EXPECT_FALSE(m.IsUIPostProcessingEnabled(F::AntiAliasing));
    m.AddUIModelCount(1);
    EXPECT_TRUE(m.IsUIPostProcessingEnabled(F::AntiAliasing));
    // An explicit state beats the count: one effect is counted, yet false wins until the override
    // is removed.
    m.SetFeatureEnabled("ToonMask", false);
    EXPECT_FALSE(m.IsFeatureEnabled("ToonMask"));
    m.RemoveFeatureOverrideState("ToonMask");
    EXPECT_TRUE(m.IsFeatureEnabled("ToonMask"));
    m.RemovePostProcessingOverrideState(F::Bloom);  // none set: nothing happens
    // The state is stored under the combined value, so a query for Bloom alone does not find it.
    // Switching off both effects takes two calls.
    m.SetPostProcessingEnabled(F::Bloom | F::ColorLut, false);
    EXPECT_TRUE(m.IsPostProcessingEnabled(F::Bloom)) << "a combined flag is a key of its own";
    m.AddUIModelCount(-3);
    EXPECT_EQ(m.GetUIModelCount(), -2) << "not clamped";
    // Clear ends this instance. The next Instance() call yields a different object with its counts
    // at 0, so a reference held across Clear no longer reaches the current manager.
    m.Clear();
    EXPECT_NE(&PipelineQualityManager::Instance(), &m);
    EXPECT_EQ(PipelineQualityManager::Instance().GetUIModelCount(), 0);
}

// OnEnable fills the dictionary from the typed fields if that has not been done yet. Replacing a
// field afterwards changes nothing for lookups until OnDisable and OnEnable build the dictionary
// again.
TEST_F(QualityTest, FeatureSettingsRegisterOncePerEnable) {
    auto* settings = Zemble::Object::Create<QzFeaturesSettings>();
    settings->OnEnable();
    auto first = settings->featureSettingDic().at("Outline");
    settings->outline = std::make_shared<OutlineSetting>();
    settings->OnEnable();
    EXPECT_EQ(settings->featureSettingDic().at("Outline"), first) << "a second enable registers nothing";
    EXPECT_EQ(settings->featureSettingDic().size(), 16u);
    EXPECT_EQ(first->featureName, "Outline");
    settings->OnDisable();
    settings->OnEnable();
    EXPECT_EQ(settings->featureSettingDic().at("Outline"), settings->outline);
    // Two different reasons for false: Outline is registered but not enabled, while Nope has no
    // entry. The second case logs on each query, hence two messages for two calls.
    EXPECT_FALSE(settings->IsFeatureSettingEnabled("Outline"));
    EXPECT_FALSE(settings->IsFeatureSettingEnabled("Nope"));
    EXPECT_FALSE(settings->IsFeatureSettingEnabled("Nope"));
    EXPECT_EQ(log.Count("[FeaturesSettings] 没有注册 Nope!"), 2);
    settings->AddFeatureSetting("Null", nullptr);
    EXPECT_EQ(settings->featureSettingDic().count("Null"), 0u);
}

// With no asset to fall back on, the queries answer from fixed defaults. The out parameters are
// written even then, which the starting values of 0 make visible.
TEST_F(QualityTest, OverridesWithoutAnAsset) {
    EXPECT_FALSE(QualitySettingOverride::IsSupportShadow());
    float near = 0, size = 0, distance = 0;
    QualitySettingOverride::GetOverrideCullingSetting(4, near, size);
    EXPECT_FLOAT_EQ(near, 100.0f);
    EXPECT_FLOAT_EQ(size, 0.01f);
    QualitySettingOverride::GetActorOverrideCullingSetting(4, distance);
    EXPECT_FLOAT_EQ(distance, 100.0f);
    EXPECT_EQ(QualitySettingOverride::GetEffectsOverrideQualityLevel(), 0);
    EXPECT_FLOAT_EQ(QualitySettingOverride::GetSceneLODOverrideMinDistance(), 0.0f);
    EXPECT_FLOAT_EQ(QualitySettingOverride::GetSceneLODOverrideMaxDistance(), 0.0f);
}

TEST_F(QualityTest, OverridesOverTheAssetsValues) {
    InstallAsset();
    asset->shadow.isSupportShadow = true;
    asset->modulesSetting->effect.cullings.push_back(Modules::CullingItem{4, 60.0f, 0.2f});
    asset->modulesSetting->actor.cullings.push_back(Modules::ActorCullingItem{4, 80.0f});
    asset->quality.qualityLevel = SRPQualityLevel::Good;

    using Q = QualitySettingOverride;
    EXPECT_TRUE(Q::IsSupportShadow());
    // The shadow override has three states: 0 forces off, 1 forces on, and -1 hands the decision
    // back to the asset, which says true here.
    Q::SetOverrideSupportShadow(0);
    EXPECT_FALSE(Q::IsSupportShadow());
    Q::SetOverrideSupportShadow(1);
    EXPECT_TRUE(Q::IsSupportShadow());
    Q::SetOverrideSupportShadow(-1);
    EXPECT_TRUE(Q::IsSupportShadow());

    float near = 0, size = 0, distance = -1;
    // For effects a near distance of 0 means not set, so the asset's 60 shows through although an
    // override item for mask 4 exists.
    Q::SetOverrideCullingSetting(4, 0.0f, 0.05f);
    Q::GetOverrideCullingSetting(4, near, size);
    EXPECT_FLOAT_EQ(near, 60.0f) << "a zero value is passed over for the asset's";
    Q::SetOverrideCullingSetting(4, 10.0f, 0.05f);
    Q::GetOverrideCullingSetting(4, near, size);
    EXPECT_FLOAT_EQ(near, 10.0f);
    EXPECT_EQ(Q::effectCullingOverrides->size(), 1u) << "one item per mask";
    Q::ClearOverrideCullingSetting(8);
    // Actor distances follow another rule than effect distances: 0 replaces the asset's 80, so the
    // two cannot share one not-set test.
    Q::SetActorOverrideCullingSetting(4, 0.0f);
    Q::GetActorOverrideCullingSetting(4, distance);
    EXPECT_FLOAT_EQ(distance, 0.0f) << "zero is a valid actor distance";

    EXPECT_EQ(Q::GetEffectsOverrideQualityLevel(), 1);
    Q::SetEffectsOverrideQualityLevel(3);
    EXPECT_EQ(Q::GetEffectsOverrideQualityLevel(), 3);
    Q::SetSceneLODOverrideMinDistance(-5.0f);
    EXPECT_FLOAT_EQ(Q::GetSceneLODOverrideMinDistance(), 25.0f) << "negative counts as not set";
    Q::SetSceneLODOverrideMaxDistance(90.0f);
    EXPECT_FLOAT_EQ(Q::GetSceneLODOverrideMaxDistance(), 90.0f);

    // Starting and disposing the engine wipes the overrides but leaves the asset installed, so the
    // queries return to its 60, 80, level 1 and 150.
    SRPEngine::StartUpEngine();
    SRPEngine::DisposeEngine();
    Q::GetOverrideCullingSetting(4, near, size);
    EXPECT_FLOAT_EQ(near, 60.0f);
    Q::GetActorOverrideCullingSetting(4, distance);
    EXPECT_FLOAT_EQ(distance, 80.0f);
    EXPECT_EQ(Q::GetEffectsOverrideQualityLevel(), 1);
    EXPECT_FLOAT_EQ(Q::GetSceneLODOverrideMaxDistance(), 150.0f);
    EXPECT_TRUE(Q::effectCullingOverrides.has_value()) << "emptied, not dropped";
}

TEST_F(QualityTest, ShadowCasterMaskByDayAndNight) {
    // The shadow settings live in a pipeline asset, which the context reaches them through.
    const Zemble::Ref<VeskRenderPipelineAsset> asset(Zemble::Object::Create<VeskRenderPipelineAsset>());
    PipelineContext context(asset);
    PipelineShadowSetting& shadow = asset->shadow;
    shadow.nightRenderingLayerMask = RenderingLayerMask::ShadowCaster | RenderingLayerMask::SceneObjShadow;
    // The settings are a member of the asset, so the context keeps the owner beside the pointer.
    // That lets it tell that the settings have gone once the asset is destroyed.
    context.shadow = {asset.get(), &shadow};
    bool night = false;
    PipelineModules::Get().isNight = [&] { return night; };
    EXPECT_EQ(QualitySettingOverride::GetOverrideShadowRenderingLayerMask(context), 4);
    night = true;
    EXPECT_EQ(QualitySettingOverride::GetOverrideShadowRenderingLayerMask(context), 4 | 262144);
    // The override replaces the whole night mask instead of being OR-ed into it, and has no effect
    // by day.
    QualitySettingOverride::SetOverrideNightShadowRenderingLayerMask(2);
    EXPECT_EQ(QualitySettingOverride::GetOverrideShadowRenderingLayerMask(context), 2);
    night = false;
    EXPECT_EQ(QualitySettingOverride::GetOverrideShadowRenderingLayerMask(context), 4);
    // Once the asset is gone (its bundle unloaded) the context reads none of its settings: at
    // night too, the caster layer alone.
    QualitySettingOverride::SetOverrideNightShadowRenderingLayerMask(-1);
    night = true;
    EXPECT_EQ(QualitySettingOverride::GetOverrideShadowRenderingLayerMask(context), 4 | 262144);
    Zemble::Object::DestroyImmediate(asset.get());
    EXPECT_FALSE(context.shadow);
    EXPECT_EQ(QualitySettingOverride::GetOverrideShadowRenderingLayerMask(context), 4);
    // The hook refers to a local variable, so it has to be removed before the test returns.
    PipelineModules::Get().isNight = nullptr;
}

// The main camera takes its override if that is non-zero, else the quality value. The UI camera
// does the same but needs a positive UI count first. Untagged and scene cameras get 1 sample
// whatever the overrides say.
TEST_F(QualityTest, MsaaSamplesPerCamera) {
    PipelineContext context(nullptr);
    MsaaControl::SetQualitySamples(4, 2);
    EXPECT_EQ(Zemble::QualitySettings::antiAliasing(), 4);
    struct Row {
        CameraTag tag;
        int mainOverride, uiOverride, uiCount, samples;
    };
    const std::vector<Row> rows{
        {CameraTag::MainCamera, 0, 0, 0, 4},  {CameraTag::MainCamera, 8, 0, 0, 8}, {CameraTag::Untagged, 8, 8, 1, 1},
        {CameraTag::SceneCamera, 8, 8, 1, 1}, {CameraTag::UICamera, 0, 0, 0, 1},  {CameraTag::UICamera, 0, 0, 1, 2},
        {CameraTag::UICamera, 0, 8, 1, 8},    {CameraTag::UICamera, 0, 8, -1, 1},
    };
    for (const Row& r : rows) {
        MsaaControl::SetMainCameraOverrideMsaaSamples(r.mainOverride);
        MsaaControl::SetUICameraOverrideMsaaSamples(r.uiOverride);
        MsaaControl::uiMsaaCount = r.uiCount;
        context.SetCamera(nullptr, r.tag);
        MsaaControl::UpdateCurrentSamples(context);
        EXPECT_EQ(MsaaControl::currentSamples, r.samples) << int(r.tag) << " " << r.uiCount;
    }
    // One decrease too many: the next increase still gives 1 sample.
    MsaaControl::uiMsaaCount = 0;
    // The count goes 0, -1, 0. It is not clamped, so the increase does not make it positive, and
    // the UI camera stays at 1 sample although the last row left a UI override of 8.
    MsaaControl::DecreaseMsaaUICount();
    MsaaControl::IncreaseMsaaUICount();
    context.SetCamera(nullptr, CameraTag::UICamera);
    EXPECT_EQ(MsaaControl::GetCameraSamples(context), 1);
    MsaaControl::Reset();
    EXPECT_EQ(MsaaControl::uiCameraOverrideSamples, 0);
    EXPECT_EQ(MsaaControl::mainCameraSamples, 4) << "the quality samples stay";
}

TEST_F(QualityTest, FpsIsTheAverageSinceStart) {
    std::function<void()> listener;
    // Keeps the registered callback and returns the function that unregisters it, which Dispose is
    // expected to call. It has to be in place before Instance(), where the sampler registers
    // itself.
    PipelineModules::Get().addFrameListener = [&](std::function<void()> l) -> std::function<void()> {
        listener = std::move(l);
        return [&] { listener = nullptr; };
    };
    auto& sampler = AdaptivePerformances::Instance();
    ASSERT_TRUE(listener);
    // Frame times that add up exactly: 20 frames of 1/16 s, then 280 of 1/32 s, ten seconds.
    for (int i = 0; i < 15; ++i) sampler.Update(0.0625f);
    // 15 frames of 1/16 s make 0.9375 s, so no value is published yet. Five more reach 1.25 s, and
    // 20 / 1.25 gives 16.
    EXPECT_EQ(AdaptivePerformances::fps, 0) << "nothing in the first second";
    for (int i = 0; i < 5; ++i) sampler.Update(0.0625f);
    EXPECT_EQ(AdaptivePerformances::fps, 16);
    // 300 frames over 10 s give 30. A rate taken from recent frames alone would read 32 here.
    for (int i = 0; i < 280; ++i) sampler.Update(0.03125f);
    EXPECT_EQ(AdaptivePerformances::frameCount, 300);
    EXPECT_FLOAT_EQ(AdaptivePerformances::totalTime, 10.0f);
    EXPECT_EQ(AdaptivePerformances::fps, 30);
    sampler.Dispose();
    EXPECT_FALSE(listener);
}

TEST_F(QualityTest, FrameTimesComeFromTheTimingSource) {
    PipelineFrameTimings::SetSource([] { return FrameTimingRecord{12.5, 20.25}; });
    AdaptivePerformances::Instance().Update(0.016f);
    EXPECT_FLOAT_EQ(AdaptivePerformances::cpuFrameTime, 12.5f);
    EXPECT_FLOAT_EQ(AdaptivePerformances::gpuFrameTime, 20.25f);
}

// With no source of its own the pipeline reads the engine's records of finished frames: the
// frame's clock time and the device work added during it.
TEST_F(QualityTest, FrameTimesComeFromTheEnginesRecordsOfFinishedFrames) {
    auto& adaptive = AdaptivePerformances::Instance();
    adaptive.Update(0.02f);  // the first capture starts the recording: no frame has finished
    EXPECT_FLOAT_EQ(AdaptivePerformances::cpuFrameTime, 0.0f);
    // Times go in as seconds and come out as milliseconds: 0.004 becomes 4, and the 0.025 step
    // becomes 25. The GPU time must be added before the step that finishes its frame.
    Zemble::FrameTimings::AddGpuTime(0.004);
    frames.Step(1, 0.025);
    adaptive.Update(0.025f);
    EXPECT_NEAR(AdaptivePerformances::cpuFrameTime, 25.0f, 1e-3f);
    EXPECT_NEAR(AdaptivePerformances::gpuFrameTime, 4.0f, 1e-3f);
    Vesk::Rendering::SRP::FrameTimingRecord latest[3];
    frames.Step(1, 0.05);
    PipelineFrameTimings::CaptureFrameTimings();
    ASSERT_EQ(PipelineFrameTimings::GetLatestTimings(latest), 2) << "both finished frames, newest first";
    EXPECT_NEAR(latest[0].cpuFrameTime, 50.0, 1e-3);
    EXPECT_NEAR(latest[0].gpuFrameTime, 0.0, 1e-9);
    EXPECT_NEAR(latest[1].cpuFrameTime, 25.0, 1e-3);
}

// Follows one controller through its states. A GPU time above 20 must last two seconds before
// ScaleDown starts; the scale then moves by 0.1 a second and stops at 0.7. A time below 12 turns
// it to ScaleUp.
TEST_F(QualityTest, DynamicResolutionTimeline) {
    InstallAsset();
    auto& s = asset->modulesSetting->adaptivePerformance.dynamicResoluction;
    s.useDynamicResoluction = true;
    s.minScale = 0.7f;
    s.gpuFrameTimeRange = MinMaxFloat(12.0f, 20.0f);
    s.gpuFrameTimeWarningTime = 2.0f;
    s.scaleDownSpeed = 0.1f;
    s.scaleUpSpeed = 0.1f;
    DynamicResoluctionAdaptive d;
    using St = DynamicResoluctionAdaptive::ScaleState;
    // Frames of 1/8 s, so the timers add up exactly.
    auto run = [&](float seconds, float gpu) {
        for (int i = 0; i < int(seconds * 8 + 0.5f); ++i) d.Update(0, 0.125f, 30, 10, gpu);
    };
    run(1.0f, 15.0f);
    EXPECT_EQ(d.state, St::Stability);
    EXPECT_FLOAT_EQ(d.timer, 0.0f);
    // 15 frames reach 1.875 s, one frame short of the warning time. The sixteenth makes 2 s and
    // changes the state, but leaves the scale at 1 for that frame.
    run(1.875f, 25.0f);
    EXPECT_EQ(d.state, St::Stability);
    run(0.125f, 25.0f);
    EXPECT_EQ(d.state, St::ScaleDown) << "after two seconds";
    EXPECT_FLOAT_EQ(d.scale, 1.0f);
    d.Update(0, 0.125f, 30, 10, 25.0f);
    EXPECT_NEAR(d.scale, 0.9f, 1e-5f) << "the first step on the next frame";
    // Eight more frames make one second and so one more step. The three seconds after that would
    // lead to 0.5 without the minimum.
    run(1.0f, 25.0f);
    EXPECT_NEAR(d.scale, 0.8f, 1e-5f);
    run(3.0f, 25.0f);
    EXPECT_NEAR(d.scale, 0.7f, 1e-5f) << "not below the minimum";
    run(1.0f, 11.0f);
    EXPECT_EQ(d.state, St::ScaleUp);
    // 15 lies inside the range, yet the scale goes on rising: ScaleUp ends at the upper bound of
    // 20, not on getting back above 12.
    run(1.0f, 15.0f);
    EXPECT_NEAR(d.scale, 0.8f, 1e-5f);
    run(1.0f, 20.0f);
    EXPECT_NEAR(d.scale, 0.9f, 1e-5f);
    EXPECT_EQ(d.state, St::Stability) << "the GPU time reached the maximum";
    EXPECT_NEAR(PipelineScalableBuffers::widthScaleFactor(), 0.9f, 1e-5f);
    s.useDynamicResoluction = false;
    d.Update(0, 0.125f, 30, 10, 25.0f);
    EXPECT_FLOAT_EQ(d.scale, 1.0f);
    EXPECT_FLOAT_EQ(PipelineScalableBuffers::widthScaleFactor(), 1.0f);
}

// Samplers sit in a pool per name and are taken out between Begin and End. A call whose level is
// above the current one does nothing, so a Begin and its End need the same level to balance.
TEST_F(QualityTest, ProfilingSamplersArePooledAndLevelGated) {
    Profilings::SetCurrentLevel(ProfilingLevel::None);
    Profilings::Begin("A", ProfilingLevel::Level1);
    Profilings::End("A", ProfilingLevel::Level1);
    EXPECT_EQ(PipelineSampler::CreatedCount(), 0);
    Profilings::SetCurrentLevel(ProfilingLevel::Level2);
    for (int i = 0; i < 1000; ++i) {
        Profilings::Begin("A", ProfilingLevel::Level2);
        Profilings::End("A", ProfilingLevel::Level2);
    }
    EXPECT_EQ(PipelineSampler::CreatedCount(), 1);
    Profilings::Begin("A", ProfilingLevel::Level1);
    Profilings::Begin("B", ProfilingLevel::Level2);
    Profilings::End("B", ProfilingLevel::Level2);
    Profilings::End("A", ProfilingLevel::Level1);
    EXPECT_EQ(Profilings::PooledCount("A"), 1u);
    EXPECT_EQ(Profilings::PooledCount("B"), 1u);
    Profilings::Begin("A", ProfilingLevel::Level2);
    // Nothing was begun under this name, so End logs and leaves the stack alone; the open A still
    // counts as active.
    Profilings::End("Never", ProfilingLevel::Level2);
    Profilings::End("Never", ProfilingLevel::Level2);
    EXPECT_EQ(log.Count("[ProfilingSamplers] 提供的名字不匹配"), 2);
    EXPECT_EQ(Profilings::ActiveCount(), 1u);
    // Lowered between Begin and End: the sampler stays until an allowed End pops the top.
    Profilings::SetCurrentLevel(ProfilingLevel::Level1);
    Profilings::End("A", ProfilingLevel::Level2);
    EXPECT_EQ(Profilings::ActiveCount(), 1u);
    // End pops whatever is on top and files it under the name it is given: A's sampler joins the
    // one already in B's pool.
    Profilings::End("B", ProfilingLevel::Level1);
    EXPECT_EQ(Profilings::ActiveCount(), 0u);
    EXPECT_EQ(Profilings::PooledCount("B"), 2u) << "the top sampler went to the given name's pool";

    // The samples reach the engine's profiler, which the profiling tools read.
    Zemble::ProfilerSampler::Reset();
    Profilings::Begin("Frame", ProfilingLevel::Level1);
    Profilings::Begin("Draw", ProfilingLevel::Level1);
    Profilings::End("Draw", ProfilingLevel::Level1);
    Profilings::End("Frame", ProfilingLevel::Level1);
    const auto& samples = Zemble::ProfilerSampler::currentFrame();
    ASSERT_EQ(samples.size(), 2u);
    // Samples are listed in the order they began, with Inl_ put before the name. Draw began inside
    // Frame, hence its depth of 1.
    EXPECT_EQ(samples[0].name, "Inl_Frame");
    EXPECT_EQ(samples[1].name, "Inl_Draw");
    EXPECT_EQ(samples[1].depth, 1);
    EXPECT_FALSE(samples[0].open);
}
