/*
 * Renders frames of a small lit scene through the pipeline and checks the main-light shadow pass
 * by what it leaves behind: recorded commands, global keywords, shader constants and the state of
 * the step. The shared fixture builds a camera, a sun and two boxes. Tests then change the asset,
 * the light or the quality overrides, run a frame and read the results. The command log is cleared
 * before a frame, so counts belong to that frame alone. The pipeline is built at the first frame
 * and then kept, so a test that needs a new one must drop the old one first.
 */
#include <gtest/gtest.h>

#include "platform/engine/core/Transform.h"
#include "platform/engine/input/SystemInfo.h"
#include "platform/engine/math/Quaternion.h"
#include "support/render/FrameLogValidator.h"
#include "platform/engine/render/Light.h"
#include "render/pipeline/frame/PipelineModules.h"
#include "render/pipeline/frame/BoundsUtility.h"
#include "render/pipeline/passes/MainShadowmap.h"
#include "render/pipeline/frame/PipelineResources.h"
#include "render/pipeline/driver/QualitySettingOverride.h"
#include "render/pipeline/passes/ShadowConstantIds.h"
#include "render/pipeline/passes/ShadowUtils.h"
#include "tests/render/pipeline/PipelineTestFixture.h"
#include "tests/render/pipeline/SceneFixture.h"

using namespace pipelinetest;
using Zemble::Vector4;

namespace {

// The base fixture has already reset the engine and made the asset when this constructor runs, so
// what is set here survives into the test.
class ShadowTest : public PipelineTest {
protected:
    // No pipeline exists yet at this point, so tests can still change the asset before their first
    // frame builds one. The support override is forced to 1 here; one test below sets it to 0 and
    // sees the shadow rendering stop.
    ShadowTest() {
        asset->builtinResources = Zemble::Ref<PipelineResources>(PipelineResources::CreateDefault());
        QualitySettingOverride::SetOverrideSupportShadow(1);
        main = MakeCamera("Main", "MainCamera");
        main->transform()->SetPosition(Zemble::Vector3(0, 3, -8));
        main->transform()->LookAt(Zemble::Vector3(0, 0, 0));
        auto* go = Zemble::GameObject::Create("Sun");
        sun = go->AddComponent<Zemble::Light>();
        sun->type = Zemble::LightType::Directional;
        sun->shadows = Zemble::LightShadows::Hard;
        sun->shadowStrength = 0.8f;
        go->transform()->SetRotation(Zemble::Quaternion::Euler(50, 30, 0));
        MakeRenderer("Box", MakeBox(Zemble::Vector3(0, 0.5f, 0), Zemble::Vector3(0.5f, 0.5f, 0.5f)), LitMaterial(Zemble::Color(1, 1, 1, 1)));
        MakeRenderer("Ground", MakeBox(Zemble::Vector3(0, -0.05f, 0), Zemble::Vector3(10, 0.05f, 10)), LitMaterial(Zemble::Color(1, 1, 1, 1)));
    }
    // Tests replace the device facts, for example to reverse the depth buffer. This body runs
    // before the base destructor, so the pipeline is torn down with the facts already reset.
    ~ShadowTest() override { Zemble::SystemInfo::Reset(); }
    // Finds the pass by its name among the steps of the forward render, and the cast relies on
    // that name belonging to a MainShadowmap. The reference dies with the pipeline, so fetch it
    // again after pipeline.reset(). A missing step throws, which fails the test instead of
    // returning a null.
    MainShadowmap& Step() {
        for (const StepEntry& e : pipeline->forwardRender()->steps()) {
            if (e.name == "MainShadowmap") return *static_cast<MainShadowmap*>(e.step);
        }
        throw std::runtime_error("no shadow step");
    }
    // Counts the logged commands filed under one buffer name. Without an op, commands of whatever
    // kind count.
    static int Count(const std::string& buffer, std::optional<Zemble::CommandOp> op = std::nullopt) {
        return int(Zemble::FrameLog::instance().Filter(buffer, op).size());
    }
    // Clearing comes first because the log would otherwise still hold the previous frame, and
    // exact counts such as one viewport per cascade would be too high.
    void OneFrame(const std::vector<Zemble::Camera*>& cameras) {
        Zemble::FrameLog::instance().Clear();
        Frame(cameras);
    }
    Zemble::Camera* main = nullptr;
    Zemble::Light* sun = nullptr;
};

} // namespace

// Two cascades need half the atlas height: two 1024 tiles side by side fill 2048 x 1024. Four fill
// 2048 x 2048 in rows of two, and a single cascade takes the full 2048 as its one tile.
TEST_F(ShadowTest, AtlasAndTilesForOneTwoAndFourCascades) {
    struct Row {
        ShadowCascadesOption option;
        int width, height, tile;
        std::vector<std::pair<int, int>> offsets;
    };
    const std::vector<Row> rows{{ShadowCascadesOption::NoCascades, 2048, 2048, 2048, {{0, 0}}},
                                {ShadowCascadesOption::TwoCascades, 2048, 1024, 1024, {{0, 0}, {1024, 0}}},
                                {ShadowCascadesOption::FourCascades, 2048, 2048, 1024, {{0, 0}, {1024, 0}, {0, 1024}, {1024, 1024}}}};
    for (const Row& r : rows) {
        asset->shadow.shadowCascades = r.option;
        // Dropping the pipeline makes the next frame build one from the changed asset, so every
        // row starts with a new shadow step and slot 0 is again the one received.
        pipeline.reset();
        OneFrame({main});
        MainShadowmap& shadow = Step();
        EXPECT_EQ(shadow.atlasWidth(), r.width);
        EXPECT_EQ(shadow.atlasHeight(), r.height);
        // An ASSERT, since the lines after it dereference the texture.
        ASSERT_NE(shadow.shadowTexture(0), nullptr);
        EXPECT_EQ(shadow.shadowTexture(0)->width(), r.width);
        EXPECT_EQ(shadow.shadowTexture(0)->height(), r.height);
        EXPECT_EQ(shadow.receiveSlot(), 0);
        for (size_t i = 0; i < r.offsets.size(); ++i) {
            const ShadowSliceData& s = shadow.cascadeData(0).slices[i];
            EXPECT_EQ(std::make_pair(s.offsetX, s.offsetY), r.offsets[i]) << int(r.option) << " cascade " << i;
            EXPECT_EQ(s.resolution, r.tile);
        }
        // A lower bound, because a cascade may draw more than one mesh. The viewport count below
        // is exact: one for each tile.
        EXPECT_GE(Count("DrawShadows", Zemble::CommandOp::DrawMesh), int(r.offsets.size())) << Zemble::FrameLog::instance().Dump();
        EXPECT_EQ(Count("Render Main Shadowmap", Zemble::CommandOp::SetViewport), int(r.offsets.size()));
        EXPECT_TRUE(Zemble::Shader::IsKeywordEnabled("_MAIN_LIGHT_SHADOWS"));
        EXPECT_EQ(Zemble::Shader::IsKeywordEnabled("_MAIN_LIGHT_SHADOWS_CASCADE"), r.offsets.size() > 1);
        // The constants hold squared radii, while w of a split sphere is the plain radius. A
        // radius of 3 would therefore appear as 9. The last sphere must also be larger than the
        // first.
        const auto& radii = Zemble::Shader::GetGlobalVector(ShadowConstantIds::CascadeShadowSplitSphereRadii);
        if (r.offsets.size() == 4) {
            const auto& s = shadow.cascadeData(0).splitSpheres;
            EXPECT_FLOAT_EQ(radii.x, s[0].w * s[0].w);
            EXPECT_FLOAT_EQ(radii.w, s[3].w * s[3].w);
            EXPECT_GT(s[3].w, s[0].w);
        }
        EXPECT_EQ(Zemble::FrameLogValidator::Describe(Zemble::FrameLogValidator::Validate(Zemble::FrameLog::instance().current())), "");
    }
    // The tile transform maps cascade 1 of two into the right half of the atlas.
    ShadowSliceData right;
    // Scale is tile over atlas and offset is position over atlas: x gives 1024 / 2048 = 0.5 for
    // both, y gives 1024 / 1024 = 1 and 0 / 1024 = 0.
    right.offsetX = 1024;
    right.resolution = 1024;
    ShadowUtils::ApplyTileTransform(right, 2048, 1024);
    EXPECT_FLOAT_EQ(right.shadowTransform.m00, 0.5f);
    EXPECT_FLOAT_EQ(right.shadowTransform.m11, 1.0f);
    EXPECT_FLOAT_EQ(right.shadowTransform.m03, 0.5f);
    EXPECT_FLOAT_EQ(right.shadowTransform.m13, 0.0f);
    EXPECT_EQ(ShadowUtils::MaxTileResolution(2048, 2048, 1), 2048);
    EXPECT_EQ(ShadowUtils::MaxTileResolution(2048, 2048, 2), 1024);
    EXPECT_EQ(ShadowUtils::MaxTileResolution(2048, 2048, 4), 1024);
    // Tiles of 1024 fit a 2048 square 2 x 2 = 4 times, so a fifth tile forces the next halving to
    // 512, where 16 fit.
    EXPECT_EQ(ShadowUtils::MaxTileResolution(2048, 2048, 5), 512);
}

// Both conditions must hold: Metal without the define stays bilinear, and so does another device
// with the define set.
TEST_F(ShadowTest, TheShadowMapIsPointFilteredOnlyOnMetalWhenTheTierAsksForIt) {
    const Zemble::DeviceFacts original = Zemble::SystemInfo::Facts();
    struct Case {
        Zemble::GraphicsDeviceType device;
        bool define;
        Zemble::FilterMode filter;
    } cases[] = {{Zemble::GraphicsDeviceType::Metal, true, Zemble::FilterMode::Point},
                 {Zemble::GraphicsDeviceType::Metal, false, Zemble::FilterMode::Bilinear},
                 {Zemble::GraphicsDeviceType::OpenGLES3, true, Zemble::FilterMode::Bilinear}};
    for (const Case& c : cases) {
        // Starts from the original facts for each case, so that only the device type differs
        // between them.
        Zemble::DeviceFacts facts = original;
        facts.graphicsDeviceType = c.device;
        Zemble::SystemInfo::SetFacts(facts);
        Zemble::GraphicsSettings::SetShaderDefine(ShadowUtils::kMetalShadowsUsePointFiltering, c.define);
        Zemble::RenderTexture* map = ShadowUtils::CreateShadowTexture(64, 64, 16);
        EXPECT_EQ(map->filterMode(), c.filter) << int(c.device) << " " << c.define;
        // The map is a temporary texture that this loop asked for itself, so it is handed back
        // here.
        Zemble::RenderTexture::ReleaseTemporary(map);
    }
    Zemble::GraphicsSettings::SetShaderDefine(ShadowUtils::kMetalShadowsUsePointFiltering, false);
    Zemble::SystemInfo::SetFacts(original);
}

// At quit the engine destroys every object before the pipeline goes: a shadow map destroyed
// under the step is not released again (no use of the dead texture, no error).
TEST_F(ShadowTest, AShadowMapTheEngineDestroyedFirstIsNotReleasedAgain) {
    OneFrame({main});
    Zemble::RenderTexture* atlas = Step().shadowTexture(0);
    ASSERT_NE(atlas, nullptr);
    // Stands in for the engine's own teardown: the texture goes while the step still refers to it.
    // From then on the step must report null for the slot.
    Zemble::Object::DestroyImmediate(atlas);
    EXPECT_EQ(Step().shadowTexture(0), nullptr);
    // Done here and not left to the fixture's destructor, so that the errors of the teardown can
    // still be counted below.
    pipeline.reset();
    EXPECT_EQ(log.Count(Zemble::LogType::Error), 0) << ::testing::PrintToString(log.Messages());
}

// With a refresh delay, the first four frames fill the map without waiting. After that a cascade
// is drawn at frame 3 + 16 = 19 and the next at 19 + 16 = 35.
TEST_F(ShadowTest, StaticShadowsCompleteAfterFourFramesThenRefreshOneCascadeEvery16) {
    asset->shadow.isStaticShadow = true;
    asset->shadow.delayRefreshFrame = 16;
    std::vector<int> rendered;  // frames that rendered a cascade
    std::vector<int> receive;
    for (int frame = 0; frame < 40; ++frame) {
        OneFrame({main});
        if (Count("Render Main Shadowmap", Zemble::CommandOp::SetViewport) > 0) rendered.push_back(frame);
        receive.push_back(Step().receiveSlot());
    }
    // A receive slot of -1 means that no complete map can be sampled yet.
    EXPECT_EQ(receive[2], -1);
    EXPECT_EQ(receive[3], 0);  // complete after the fourth frame
    // The delay restarts at 16 after each cascade and counts down in that frame too.
    EXPECT_EQ(rendered, (std::vector<int>{0, 1, 2, 3, 19, 35}));
    // The refreshes go into the second texture while the first is complete. By frame 39 frames 19
    // and 35 have drawn into it, and slot 1 is still the one being rendered.
    EXPECT_EQ(Step().renderSlot(), 1);
    EXPECT_NE(Step().shadowTexture(1), nullptr);
}

// Stale keywords would make later cameras sample a shadow map that is not theirs, so the cases
// here cover a second main camera, a light without shadows and a light of the wrong type.
TEST_F(ShadowTest, ClearShadowStateWhereverNoShadowIsRendered) {
    Zemble::Camera* second = MakeCamera("Second", "MainCamera");
    Zemble::Camera* ui = MakeCamera("UI", "UICamera");
    OneFrame({main, second, ui});
    // The second main camera switches the three keywords off; the UI camera leaves them.
    EXPECT_EQ(Count("ClearShadowState", Zemble::CommandOp::DisableShaderKeyword), 3);
    // Four viewports for three cameras: the first main camera renders its four cascades and the
    // others add none.
    EXPECT_EQ(Count("Render Main Shadowmap", Zemble::CommandOp::SetViewport), 4);

    sun->shadows = Zemble::LightShadows::None;
    OneFrame({main});
    EXPECT_EQ(Count("ClearShadowState", Zemble::CommandOp::DisableShaderKeyword), 3);
    EXPECT_FALSE(Zemble::Shader::IsKeywordEnabled("_MAIN_LIGHT_SHADOWS"));
    // Shadows are switched on again so that the point type is the one remaining reason to clear.
    sun->shadows = Zemble::LightShadows::Soft;
    sun->type = Zemble::LightType::Point;
    OneFrame({main});
    EXPECT_GT(Count("ClearShadowState"), 0);
}

// The pipeline is kept across these frames, so an override has to be read again per frame and not
// just when the pipeline is built.
TEST_F(ShadowTest, TheScriptsOverridesReachTheNextFrame) {
    OneFrame({main});
    EXPECT_TRUE(pipeline->forwardRender()->context().supportShadow);
    EXPECT_GT(Count("Render Main Shadowmap", Zemble::CommandOp::SetViewport), 0);

    QualitySettingOverride::SetOverrideSupportShadow(0);
    OneFrame({main});
    EXPECT_FALSE(pipeline->forwardRender()->context().supportShadow);
    EXPECT_EQ(Count("Render Main Shadowmap", Zemble::CommandOp::SetViewport), 0);

    // The casters' layers of the time of day, as the scripts set them, on the main light.
    QualitySettingOverride::SetOverrideSupportShadow(1);
    QualitySettingOverride::SetOverrideDayShadowRenderingLayerMask(6);
    QualitySettingOverride::SetOverrideNightShadowRenderingLayerMask(9);
    OneFrame({main});
    EXPECT_EQ(sun->renderingLayerMask, 6u);
    // The masks are told apart by this hook: with no hook set the day mask 6 applied above, and
    // once it returns true the night mask 9 does.
    PipelineModules::Get().isNight = [] { return true; };
    OneFrame({main});
    EXPECT_EQ(sun->renderingLayerMask, 9u);
    // The hook and the overrides live outside the fixture object, so the test puts both back
    // itself.
    PipelineModules::Get().isNight = nullptr;
    QualitySettingOverride::ResetOverrides();
}

TEST_F(ShadowTest, BiasScissorAndReversedZ) {
    ShadowSliceData slice;
    // A scale of 0.5 means a projection 2 / 0.5 = 4 units wide. Over 1024 texels that is 1 / 256
    // per texel, and the asset's biases of 2 and 3 are multiplied by it and negated.
    slice.projectionMatrix.m00 = 0.5f;
    slice.resolution = 1024;
    // A frame without cameras is enough to create the pipeline, whose context the next lines need.
    Frame({});
    PipelineContext& context = pipeline->forwardRender()->context();
    asset->shadow.shadowDepthBias = 2;
    asset->shadow.shadowNormalBias = 3;
    // Copies the changed asset values into the context, which is where GetShadowBias is given them
    // from.
    asset->ApplyTo(context);
    const Vector4 bias = MainShadowmap::GetShadowBias(context, slice);
    EXPECT_FLOAT_EQ(bias.x, -2.0f / 256);
    EXPECT_FLOAT_EQ(bias.y, -3.0f / 256);

    OneFrame({main});
    const auto scissors = Zemble::FrameLog::instance().Filter("Render Main Shadowmap", Zemble::CommandOp::EnableScissorRect);
    ASSERT_EQ(scissors.size(), 4u);
    // Four texels in from each edge of the 1024 tile.
    for (const auto* s : scissors) EXPECT_NE(s->Describe().find("1016x1016"), std::string::npos) << s->Describe();

    // The depth row goes from -1..1 to 0..1 by halving and adding 0.5: 0.25 becomes 0.125 and 0.75
    // becomes 0.875. With a reversed buffer the row is negated first, giving -0.125 and 0.125.
    Zemble::Matrix4x4 p = Zemble::Matrix4x4::identity;
    p.m22 = 0.25f;
    p.m23 = 0.75f;
    // Must be computed before SetFacts below, because the function takes the depth direction from
    // the device facts and not from an argument.
    const Zemble::Matrix4x4 plain = ShadowUtils::ComputeShadowTransform(p, Zemble::Matrix4x4::identity);
    Zemble::DeviceFacts facts = Zemble::SystemInfo::Facts();
    facts.usesReversedZBuffer = true;
    Zemble::SystemInfo::SetFacts(facts);
    const Zemble::Matrix4x4 reversed = ShadowUtils::ComputeShadowTransform(p, Zemble::Matrix4x4::identity);
    EXPECT_FLOAT_EQ(plain.m22, 0.125f);
    EXPECT_FLOAT_EQ(reversed.m22, -0.125f);
    EXPECT_FLOAT_EQ(plain.m23, 0.5f * 0.75f + 0.5f);
    EXPECT_FLOAT_EQ(reversed.m23, -0.5f * 0.75f + 0.5f);

    // The box is taken per axis over x, y and z, so its corners mix the two points: the minimum
    // has x and z of the second and y of the first. No points give zero extents.
    const Vector4 points[] = {Vector4(1, 2, 3, 0), Vector4(-1, 5, 0, 0)};
    const Zemble::Bounds b = BoundsUtility::BoundsOfPoints(points);
    EXPECT_EQ(b.min(), Zemble::Vector3(-1, 2, 0));
    EXPECT_EQ(b.max(), Zemble::Vector3(1, 5, 3));
    EXPECT_EQ(BoundsUtility::BoundsOfPoints({}).extents, Zemble::Vector3());
}
