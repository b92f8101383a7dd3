/*
 * Checks the helpers that build drawing and filtering settings, choose the main light and supply
 * the fullscreen mesh. The fixture runs one frame without cameras, then the tests change the
 * forward renderer's context directly and call the static helpers on it. Settings on the asset
 * reach that context through ApplyTo, so a change there must be followed by that call before a
 * helper is tried. Most cases are tables of inputs with the expected result beside them.
 */
#include <gtest/gtest.h>

#include "platform/engine/assets/Mesh.h"
#include "platform/engine/render/Light.h"
#include "platform/engine/render/RenderSettings.h"
#include "render/pipeline/frame/RenderPipelineUtil.h"
#include "render/pipeline/frame/RenderingUtils.h"
#include "render/pipeline/frame/ShaderTagIds.h"
#include "tests/render/pipeline/PipelineTestFixture.h"

using namespace pipelinetest;
using Zemble::ShaderTagId;

namespace {

class UtilitiesTest : public PipelineTest {
protected:
    UtilitiesTest() { Frame({}); }
    // The sun is static and would outlive the test, still pointing at one of its lights, so it is
    // cleared here.
    ~UtilitiesTest() override { Zemble::RenderSettings::sun = nullptr; }
    PipelineContext& Context() { return pipeline->forwardRender()->context(); }
    static std::vector<std::string> Names(const std::vector<ShaderTagId>& tags) {
        std::vector<std::string> names;
        for (const ShaderTagId& t : tags) names.push_back(t.name());
        return names;
    }
    Zemble::Light* MakeLight(Zemble::LightType type, float intensity) {
        auto* light = Zemble::GameObject::Create("L")->AddComponent<Zemble::Light>();
        light->type = type;
        light->intensity = intensity;
        return light;
    }
};

} // namespace

TEST_F(UtilitiesTest, ForwardTagsGainThePhongAndUnlitPassesOnce) {
    struct Row {
        std::vector<ShaderTagId> tags;
        std::vector<std::string> expected;
    };
    // Forward brings in the three extra passes, appended after the tags already present, and a
    // repeated Forward collapses into one. A list without Forward, such as DepthOnly alone, stays
    // as it is.
    const std::vector<Row> rows{
        {{ShaderTagIds::Forward, ShaderTagIds::Outline}, {"Forward", "Outline", "MapPhongForward", "RolePhongForward", "UnlitForward"}},
        {{ShaderTagIds::Forward, ShaderTagIds::Forward}, {"Forward", "MapPhongForward", "RolePhongForward", "UnlitForward"}},
        {{ShaderTagIds::DepthOnly}, {"DepthOnly"}},
    };
    // The row is copied because the helper rewrites the tag list it is given, and the table is
    // const.
    for (Row row : rows) {
        Zemble::DrawingSettings d = RenderPipelineUtil::CreateDrawingSettings(Context(), row.tags, Zemble::SortingCriteria::CommonOpaque, true);
        EXPECT_EQ(Names(row.tags), row.expected);
        EXPECT_EQ(Names(d.shaderPassNames.ToVector()), row.expected);
        // Rewritten in place: a second call adds nothing.
        RenderPipelineUtil::CreateDrawingSettings(Context(), row.tags, Zemble::SortingCriteria::CommonOpaque, true);
        EXPECT_EQ(Names(row.tags), row.expected);
    }
    std::vector<ShaderTagId> plain{ShaderTagIds::Forward};
    RenderPipelineUtil::CreateDrawingSettings(Context(), plain, Zemble::SortingCriteria::CommonOpaque, false);
    EXPECT_EQ(plain.size(), 1u);
    // An empty list is reported in the log. The count of 1 also shows that none of the earlier
    // calls logged this error.
    std::vector<ShaderTagId> empty;
    RenderPipelineUtil::CreateDrawingSettings(Context(), empty, Zemble::SortingCriteria::CommonOpaque, true);
    EXPECT_EQ(log.Count("CreateDrawingSettings Error!"), 1);

    // Light indices only with additional lights; the sorting override.
    Context().additionalLightCount = 1;
    Zemble::DrawingSettings d = RenderPipelineUtil::CreateDrawingSettings(Context(), plain, Zemble::SortingCriteria::CommonTransparent, false);
    EXPECT_NE(d.perObjectData & uint32_t(Zemble::PerObjectData::LightIndices), 0u);
    EXPECT_EQ(d.sortingCriteria, Zemble::SortingCriteria::CommonTransparent);
    // Until here the caller's sorting criteria came back unchanged. With useSortOptimize on and
    // applied to the context, the asset's transparent criteria replace them.
    asset->optimizeSetting = Zemble::Ref<PipelineOptimizeSetting>(Zemble::Object::Create<PipelineOptimizeSetting>());
    asset->optimizeSetting->sortSettting.useSortOptimize = true;
    asset->ApplyTo(Context());
    d = RenderPipelineUtil::CreateDrawingSettings(Context(), plain, Zemble::SortingCriteria::CommonTransparent, false);
    EXPECT_EQ(uint32_t(d.sortingCriteria), uint32_t(asset->optimizeSetting->sortSettting.transparentSortingCriteria));
}

TEST_F(UtilitiesTest, TheDefaultLayerGainsTheQualityBits) {
    struct Row {
        SRPQualityLevel level;
        bool ui;
        int32_t mask;
        uint32_t expected;
    };
    // Normal adds 0x80, Good adds 0x40 and Perfect adds 0x20, so mask 1 grows to 0x81, 0xC1 and
    // 0xE1. The UI camera gets 0xE1 even at Low, while mask 8 lacks the default layer's bit and
    // passes through.
    const Row rows[] = {{SRPQualityLevel::Low, false, 1, 1},         {SRPQualityLevel::Normal, false, 1, 0x81},
                        {SRPQualityLevel::Good, false, 1, 0xC1},     {SRPQualityLevel::Perfect, false, 1, 0xE1},
                        {SRPQualityLevel::Low, true, 1, 0xE1},       {SRPQualityLevel::Perfect, false, 8, 8}};
    for (const Row& r : rows) {
        asset->quality.qualityLevel = r.level;
        asset->ApplyTo(Context());
        Context().SetCamera(nullptr, r.ui ? CameraTag::UICamera : CameraTag::MainCamera);
        auto f = RenderPipelineUtil::CreateFilteringSettings(Context(), Zemble::RenderQueueRange::opaque(), -1, r.mask);
        EXPECT_EQ(f.renderingLayerMask, r.expected) << int(r.level) << " ui " << r.ui;
    }
}

TEST_F(UtilitiesTest, TheSunWinsThenTheBrightestDirectionalLight) {
    Zemble::Light* dim = MakeLight(Zemble::LightType::Directional, 1);
    Zemble::Light* bright = MakeLight(Zemble::LightType::Directional, 2);
    Zemble::Light* point = MakeLight(Zemble::LightType::Point, 5);
    // A null light is entered as directional, so the row with a null entry shows that it is
    // skipped by its pointer and not by its type.
    auto visible = [](Zemble::Light* l) { return Zemble::VisibleLight{l, l ? l->type : Zemble::LightType::Directional}; };
    struct Row {
        std::vector<Zemble::Light*> lights;
        Zemble::Light* sun;
        int32_t expected;
    };
    // Without a sun, {dim, bright} gives 1, the higher intensity. With dim as the sun it gives 0.
    // The point light never wins despite its intensity of 5, and -1 means that no light qualifies.
    const std::vector<Row> rows{{{dim, bright}, nullptr, 1},  {{dim, bright}, dim, 0},          {{point, nullptr}, nullptr, -1},
                                {{point, dim, bright}, bright, 2}, {{bright, dim}, nullptr, 0}, {{}, nullptr, -1}};
    for (const Row& r : rows) {
        Context().visibleLights.clear();
        for (Zemble::Light* l : r.lights) Context().visibleLights.push_back(visible(l));
        Zemble::RenderSettings::sun = r.sun;
        EXPECT_EQ(RenderPipelineUtil::GetMainLightIndex(Context()), r.expected);
    }
}

TEST_F(UtilitiesTest, TheFullscreenQuad) {
    Zemble::Mesh* mesh = RenderingUtils::fullscreenMesh();
    ASSERT_NE(mesh, nullptr);
    EXPECT_EQ(mesh->name(), "Fullscreen Quad");
    // A second request returns the same mesh, so callers share one object.
    EXPECT_EQ(mesh, RenderingUtils::fullscreenMesh());
    EXPECT_FALSE(mesh->isReadable());
}
