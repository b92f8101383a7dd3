/*
 * Checks how the light step sorts visible lights into one main light and up to 32 additional ones,
 * and how probes are packed for shaders. An empty frame supplies the context, after which a
 * ForwardLight owned by the fixture is driven by hand with culling results the test makes up. The
 * step's commands take effect on Submit, so the shader globals are read after that. The last two
 * tests call the light probe and reflection probe helpers directly and need no light step.
 */
#include <gtest/gtest.h>

#include "platform/engine/assets/Texture2D.h"
#include "platform/engine/render/Light.h"
#include "platform/engine/render/MaterialPropertyBlock.h"
#include "platform/engine/render/ReflectionProbe.h"
#include "platform/engine/render/RenderSettings.h"
#include "render/pipeline/passes/ForwardLight.h"
#include "render/pipeline/frame/LightConstantIds.h"
#include "render/pipeline/frame/LightProbeUtility.h"
#include "render/pipeline/frame/ReflectionProbeUtility.h"
#include "tests/render/pipeline/PipelineTestFixture.h"

using namespace pipelinetest;
using Zemble::Vector4;

namespace {

class ForwardLightTest : public PipelineTest {
protected:
    ForwardLightTest() {
        // The empty frame creates the context. It is then pointed at the fixture's own render
        // context, the one Run submits.
        Frame({});
        context = &pipeline->forwardRender()->context();
        context->renderContext = &renderContext;
    }
    // The sun is a static pointer to a light of the test and must not stay set for the next one.
    ~ForwardLightTest() override { Zemble::RenderSettings::sun = nullptr; }
    Zemble::VisibleLight Visible(Zemble::LightType type, const Zemble::Vector3& position, float intensity = 1) {
        // Each call creates a light of its own, so the sun can be recognised by its pointer even
        // among lights with equal values.
        auto* light = Zemble::GameObject::Create("L")->AddComponent<Zemble::Light>();
        light->type = type;
        light->intensity = intensity;
        Zemble::VisibleLight v{light, type};
        v.finalColor = Zemble::Color(intensity, intensity, intensity, 1);
        v.localToWorldMatrix = Zemble::Matrix4x4::TRS(position, Zemble::Quaternion::identity, Zemble::Vector3(1, 1, 1));
        // A fixed range that the test of the point lights finds again in the attenuations.
        v.range = 7;
        return v;
    }
    // The frame start, then one camera with these lights.
    void Run(std::vector<Zemble::VisibleLight> lights) {
        // Fresh results for each run, so an index map written by an earlier run cannot show
        // through.
        context->cullingResults = Zemble::CullingResults();
        context->cullingResults.visibleLights = std::move(lights);
        // The order matters: the frame start sets the main light's globals to zero, the camera
        // step fills in what it finds, and Submit carries out the recorded commands.
        light.Execute(ProcessStep::MonitorRenderBegin, *context);
        light.Execute(ProcessStep::CamerRender, *context);
        renderContext.Submit();
    }
    static Vector4 Global(const Zemble::PropertyId& id) { return Zemble::Shader::GetGlobalVector(id); }
    Zemble::RenderContext renderContext;
    PipelineContext* context = nullptr;
    ForwardLight light;
};

} // namespace

TEST_F(ForwardLightTest, FortyPointLightsPackThirtyTwo) {
    std::vector<Zemble::VisibleLight> lights;
    // The x position equals the index, so a packed slot tells which light it holds.
    for (int i = 0; i < 40; ++i) lights.push_back(Visible(Zemble::LightType::Point, Zemble::Vector3(float(i), 0, 0)));
    Run(lights);
    EXPECT_EQ(context->mainLightIndex, -1);
    EXPECT_EQ(context->additionalLightCount, 32);
    EXPECT_EQ(Global(LightConstantIds::AdditionalLightsCount), Vector4(32, 0, 0, 0));
    EXPECT_TRUE(Zemble::Shader::IsKeywordEnabled("_ADDITIONAL_LIGHTS"));
    std::vector<int> map = context->cullingResults.GetLightIndexMap();
    ASSERT_EQ(map.size(), 40u);
    // The map leads from a visible light to its packed slot: light 31 has slot 31, while light 32
    // and those after it get -1.
    for (int i = 0; i < 40; ++i) EXPECT_EQ(map[size_t(i)], i < 32 ? i : -1) << i;
    // A w of 1 marks a position; for a directional light the vector is a direction with w 0.
    EXPECT_EQ(light.positions()[31], Vector4(31, 0, 0, 1));
    EXPECT_EQ(light.attenuations()[5].x, 7.0f);
    // No directional light: the main light keeps the frame start's zeros.
    EXPECT_EQ(Global(LightConstantIds::MainLightPosition), Vector4(0, 0, 0, 0));
    EXPECT_EQ(Global(LightConstantIds::MainLightColor), Vector4(0, 0, 0, 0));

    Zemble::MaterialPropertyBlock block;
    ForwardLight::instance = &light;  // this test's step, not the pipeline's
    ForwardLight::SetPerDrawLightData(block);
    EXPECT_EQ(block.GetVector(Zemble::PropertyId("zemble_LightData")), Vector4(0, 32, 1, 0));
}

TEST_F(ForwardLightTest, TheMainLightLeavesTheMapAndTheAdditionalLights) {
    // Kept in a variable because the copy in the list shares its light pointer: changes made
    // through it further down are seen by the next Run.
    Zemble::VisibleLight sunLight = Visible(Zemble::LightType::Directional, Zemble::Vector3(), 0.5f);
    std::vector<Zemble::VisibleLight> lights{Visible(Zemble::LightType::Point, Zemble::Vector3(1, 0, 0)), sunLight,
                                             Visible(Zemble::LightType::Directional, Zemble::Vector3(), 3),
                                             Visible(Zemble::LightType::Spot, Zemble::Vector3(2, 0, 0))};
    // The sun has intensity 0.5 and the other directional light 3, so the choice follows the
    // setting and not the brightness.
    Zemble::RenderSettings::sun = sunLight.light;
    Run(lights);
    EXPECT_EQ(context->mainLightIndex, 1);
    // The main light gets -1 and the ones behind it move up: visible lights 0, 2 and 3 take slots
    // 0, 1 and 2.
    EXPECT_EQ(context->cullingResults.GetLightIndexMap(), (std::vector<int>{0, -1, 1, 2}));
    EXPECT_EQ(context->additionalLightCount, 3);
    // Forward is +z, so the light shines from -z: the direction towards it is (0, 0, -1).
    EXPECT_EQ(Global(LightConstantIds::MainLightPosition), Vector4(0, 0, -1, 0));
    EXPECT_EQ(Global(LightConstantIds::MainLightColor), Vector4(0.5f, 0.5f, 0.5f, 1));
    EXPECT_EQ(light.positions()[1], Vector4(0, 0, -1, 0));  // the other directional light
    EXPECT_FALSE(Zemble::Shader::IsKeywordEnabled("_MIXED_LIGHTING_SUBTRACTIVE"));

    // Mixed subtractive lighting with shadows switches its keyword on.
    sunLight.light->bakingOutput.lightmapBakeType = Zemble::LightmapBakeType::Mixed;
    sunLight.light->bakingOutput.mixedLightingMode = Zemble::MixedLightingMode::Subtractive;
    sunLight.light->shadows = Zemble::LightShadows::Soft;
    Run(lights);
    EXPECT_TRUE(Zemble::Shader::IsKeywordEnabled("_MIXED_LIGHTING_SUBTRACTIVE"));
    // Only the shadows change, so the keyword must go off again although the light is still mixed
    // and subtractive.
    sunLight.light->shadows = Zemble::LightShadows::None;
    Run(lights);
    EXPECT_FALSE(Zemble::Shader::IsKeywordEnabled("_MIXED_LIGHTING_SUBTRACTIVE"));
}

TEST_F(ForwardLightTest, AUICameraWithoutLights) {
    // The first run switches the keyword on; without it the check that the UI camera switches it
    // off would prove nothing.
    Run({Visible(Zemble::LightType::Point, Zemble::Vector3())});
    EXPECT_TRUE(Zemble::Shader::IsKeywordEnabled("_ADDITIONAL_LIGHTS"));
    context->SetCamera(MakeCamera("UI", "UICamera"), CameraTag::UICamera);
    // A marker array with one element. If the step sent its own array the marker would be
    // replaced, so a size of 1 afterwards shows that nothing was sent.
    Zemble::Shader::globals().SetVectorArray(LightConstantIds::AdditionalLightsColor, {Vector4(9, 9, 9, 9)});
    Run({});
    EXPECT_FALSE(Zemble::Shader::IsKeywordEnabled("_ADDITIONAL_LIGHTS"));
    EXPECT_EQ(Global(LightConstantIds::AdditionalLightsCount), Vector4(0, 0, 0, 0));
    EXPECT_EQ(context->additionalLightCount, 0);
    EXPECT_EQ(Zemble::Shader::globals().GetVectorArray(LightConstantIds::AdditionalLightsColor).size(), 1u);  // not sent
}

TEST_F(ForwardLightTest, HarmonicsPackIntoTheSevenConstants) {
    Zemble::SphericalHarmonicsL2 sh;
    for (int ch = 0; ch < 3; ++ch) {
        // The value names its origin: tens for the channel, units for the coefficient, so 27 is
        // blue's coefficient 7.
        for (int i = 0; i < 9; ++i) sh(ch, i) = float(ch * 10 + i);
    }
    const auto v = LightProbeUtility::Pack(sh);
    // Red: c[0,3], c[0,1], c[0,2], c[0,0] - c[0,6]; then c[0,4], c[0,6], 3 c[0,5], c[0,7].
    EXPECT_EQ(v[0], Vector4(3, 1, 2, -6));
    // Green works like red: c[1,0] - c[1,6] = 10 - 16 = -6, so the three w values are equal.
    EXPECT_EQ(v[1], Vector4(13, 11, 12, -6));
    EXPECT_EQ(v[2], Vector4(23, 21, 22, -6));
    EXPECT_EQ(v[3], Vector4(4, 6, 15, 7));
    // Blue's third value is 3 * 25 = 75.
    EXPECT_EQ(v[5], Vector4(24, 26, 75, 27));
    // The last constant takes coefficient 8 of the three channels in the order red, blue, green,
    // with 1 in w.
    EXPECT_EQ(v[6], Vector4(8, 28, 18, 1));
}

TEST_F(ForwardLightTest, ReflectionProbesTakeTheFirstTwoSlotsWithATexture) {
    auto* texture = Zemble::Object::Create<Zemble::Texture2D>(4, 4);
    auto probe = [&](bool withTexture, float x) {
        Zemble::VisibleReflectionProbe p;
        p.texture = withTexture ? texture : nullptr;
        // The second argument is the full size, so the box reaches 1 to each side: a centre of x =
        // 10 gives a minimum of 9.
        p.bounds = Zemble::Bounds(Zemble::Vector3(x, 0, 0), Zemble::Vector3(2, 2, 2));
        p.center = Zemble::Vector3(x, 1, 0);
        return p;
    };
    // The first probe has no texture and takes up no slot. Those at 10 and 20 fill slots 0 and 1,
    // and the one at 30 is left over.
    context->cullingResults.visibleReflectionProbes = {probe(false, 0), probe(true, 10), probe(true, 20), probe(true, 30)};
    Zemble::MaterialPropertyBlock block;
    ReflectionProbeUtility::ApplyVisibleReflectionProbes(*context, block);
    EXPECT_EQ(block.GetVector(Zemble::PropertyId("zemble_SpecCube0_BoxMin")), Vector4(9, -1, -1, 1));
    EXPECT_EQ(block.GetVector(Zemble::PropertyId("zemble_SpecCube1_BoxMin")), Vector4(19, -1, -1, 0));
    // The y of 1 comes from the probe's centre; the centre of the bounds has y 0, so the two
    // cannot be confused.
    EXPECT_EQ(block.GetVector(Zemble::PropertyId("zemble_SpecCube1_ProbePosition")), Vector4(20, 1, 0, 0));
    // A slot other than 0 or 1 does nothing.
    Zemble::MaterialPropertyBlock other;
    ReflectionProbeUtility::ApplyReflectionProbe(other, probe(true, 5), 2, 1);
    EXPECT_TRUE(other.isEmpty());
}
