/*
 * Checks how the cloud feature turns its settings, the camera and an optional bounding box into
 * material properties, and which draws it issues. VolumeCloudTest calls Execute directly and reads
 * the material back, while VolumeCloudFrameTest registers the feature and renders a whole frame to
 * look at the command log. Tests that expect drawing or a material first create a shader under the
 * name the feature looks for; leaving that out is itself a tested case. The render size in Cameras
 * is shared state that one test overwrites.
 */
#include <gtest/gtest.h>

#include "platform/engine/assets/Shader.h"
#include "platform/engine/assets/ShaderPass.h"
#include "platform/engine/assets/Texture2D.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"
#include "render/environment/features/VolumeCloud.h"
#include "render/pipeline/frame/Cameras.h"
#include "render/pipeline/frame/Features.h"
#include "render/pipeline/frame/PipelineResources.h"
#include "render/pipeline/settings/PipelineOptimizeSetting.h"
#include "tests/render/environment/features/FeatureTestSupport.h"
#include "tests/render/pipeline/PipelineTestFixture.h"

using namespace Vesk::Rendering::SRP;
using Zemble::Ref;
using Zemble::Vector4;

namespace {

// Callers ignore the result: what matters is that a shader with this name exists before the cloud
// is built. The pass order is a contract, since the frame test expects the march at index 0 and
// the composite at index 1.
Zemble::Shader* CloudShader() {
    Zemble::Shader* shader = Zemble::Shader::Create(VolumeCloud::kShaderName);
    shader->SetPasses({Zemble::ShaderPass{"March", {}, 0, {}}, Zemble::ShaderPass{"Composite", {}, 0, {}}});
    return shader;
}

class VolumeCloudTest : public featurerun::FeatureTest {
protected:
    // Sets a few fields of different kinds (float, colour and vector) to distinct values, so that
    // a value sent to the wrong property shows up. The remaining fields keep their defaults,
    // including the noise texture that a test expects to be absent.
    VolumeCloudSettings* Settings() {
        auto* s = Zemble::Object::Create<VolumeCloudSettings>();
        s->shapeTiling = 1.5f;
        s->densityMultiplier = 2.0f;
        s->colorA = Zemble::Color(0.1f, 0.2f, 0.3f, 1);
        s->phaseParams = Vector4(1, 2, 3, 4);
        s->heightWeights = 0.75f;
        return s;
    }
};

TEST_F(VolumeCloudTest, ThePropertiesFollowTheFieldsInOrder) {
    const auto& ids = VolumeCloudSettings::PropertyIds();
    // Must stop the test on a mismatch, because the loop below indexes the expected names by the
    // size of ids. A new settings field needs its name added here at the same position, and this
    // count raised.
    ASSERT_EQ(ids.size(), 27u);
    const std::vector<std::string> expected = {
        "_NoiseTex", "_NoiseMaskTex", "_ShapeTiling", "_NoiseSpeed", "_ShapeNoiseWeights", "_NoiseDetailTex",
        "_DetailTiling", "_DetailWeights", "_DetailNoiseWeight", "_WeatherTex", "_WeatherTiling", "_BlueNoiseTex",
        "_BlueNoiseCoords", "_Step", "_RayStep", "_RayOffsetStrength", "_DensityOffset", "_DensityMultiplier", "_ColorA",
        "_ColorB", "_ColorOffset1", "_ColorOffset2", "_DarknessThreshold", "_LightAbsorptionTowardSun",
        "_LightAbsorptionThroughCloud", "_PhaseParams", "_HeightWeights"};
    for (size_t i = 0; i < ids.size(); ++i) EXPECT_EQ(Zemble::PropertyId::NameOf(ids[i]), expected[i]) << i;
}

TEST_F(VolumeCloudTest, TheSettingsReachTheMaterialEveryFrame) {
    CloudShader();
    VolumeCloudSettings* s = Settings();
    // Its 64 by 64 size matters: the render size is divided by it to get _BlueNoiseCoords.
    Ref<Zemble::Texture2D> blue = Zemble::Object::Create<Zemble::Texture2D>(64, 64);
    Ref<Zemble::Texture2D> weather = Zemble::Object::Create<Zemble::Texture2D>(8, 8);
    s->blueNoiseTex = blue;
    s->weatherTex = weather;
    s->weatherTiling = Vector4(3, 4, 0, 0);
    VolumeCloud cloud(s);
    auto* box = Zemble::GameObject::Create("box")->transform();
    // The box is centre plus and minus half the scale: 10 - 2, 20 - 1, 30 - 4 gives a minimum of
    // (8, 19, 26), and adding the halves gives (12, 21, 34).
    box->SetPosition(Zemble::Vector3(10, 20, 30));
    box->SetLocalScale(Zemble::Vector3(4, 2, 8));
    cloud.bounds = box;
    Cameras::renderWidth = 1000;
    Cameras::renderHeight = 500;
    cloud.Execute(PassEvent::BeforeRenderingPostProcessing, context);
    ASSERT_TRUE(cloud.material);
    // The reference stays valid over the next Execute because the feature keeps its material
    // between runs.
    Zemble::Material& m = *cloud.material;
    EXPECT_EQ(m.GetFloat("_ShapeTiling"), 1.5f);
    EXPECT_EQ(m.GetFloat("_DensityMultiplier"), 2.0f);
    EXPECT_EQ(m.GetColor("_ColorA"), Zemble::Color(0.1f, 0.2f, 0.3f, 1));
    EXPECT_EQ(m.GetVector("_PhaseParams"), Vector4(1, 2, 3, 4));
    EXPECT_EQ(m.GetFloat("_HeightWeights"), 0.75f);
    EXPECT_EQ(m.GetTexture("_WeatherTex"), weather.get());
    EXPECT_EQ(m.GetVector("_WeatherTiling"), Vector4(3, 4, 0, 0));
    EXPECT_EQ(m.GetVector("_BlueNoiseCoords"), Vector4(15, 7, 0, 0)) << "1000 / 64 and 500 / 64, whole numbers";
    EXPECT_EQ(m.GetTexture("_NoiseTex"), nullptr) << "missing textures are not set";
    EXPECT_EQ(m.GetVector("_BoundsMin"), Vector4(8, 19, 26, 0));
    EXPECT_EQ(m.GetVector("_BoundsMax"), Vector4(12, 21, 34, 0));
    EXPECT_EQ(m.GetMatrix("_InverseViewMatrix"), camera->cameraToWorldMatrix());

    // Edits show on the next run; without a box the box properties keep their values.
    s->heightWeights = 0.25f;
    // Clearing the box skips the bounds update instead of zeroing it, so the old minimum must
    // still be readable below.
    cloud.bounds = nullptr;
    // 40 / 64 is 0 in whole numbers, so the noise coordinate becomes zero and not a fraction.
    Cameras::renderWidth = 40;  // smaller than the noise: 0
    cloud.Execute(PassEvent::BeforeRenderingPostProcessing, context);
    EXPECT_EQ(m.GetFloat("_HeightWeights"), 0.25f);
    EXPECT_EQ(m.GetVector("_BoundsMin"), Vector4(8, 19, 26, 0));
    EXPECT_EQ(m.GetVector("_BlueNoiseCoords").x, 0.0f);

    // Keeps a handle on the old material to compare with the new one. The reference m still names
    // the old material, so it is not read after the release.
    Ref<Zemble::Material> first = cloud.material;
    cloud.ReleaseMaterial();
    EXPECT_FALSE(cloud.material);
    cloud.Execute(PassEvent::BeforeRenderingPostProcessing, context);
    EXPECT_TRUE(cloud.material);
    EXPECT_FALSE(cloud.material == first);
    EXPECT_EQ(cloud.GetAttributeFlag(context), AttributeFlag::DepthMap);
}

TEST_F(VolumeCloudTest, WithoutTheShaderNothingHappens) {
    VolumeCloud cloud(Settings());
    // No test shader was created here, so the feature finds none under its name.
    EXPECT_FALSE(cloud.shader);
    cloud.Execute(PassEvent::BeforeRenderingPostProcessing, context);
    EXPECT_FALSE(cloud.material);
    // Nothing may be queued at all, not even an empty command buffer.
    EXPECT_EQ(renderContext.queuedCount(), 0u);
    VolumeCloud noSettings(nullptr);
    noSettings.Execute(PassEvent::BeforeRenderingPostProcessing, context);
    EXPECT_FALSE(noSettings.material);
}

class VolumeCloudFrameTest : public pipelinetest::PipelineTest {};

TEST_F(VolumeCloudFrameTest, TheCloudsAreMarchedSmallAndCompositedOntoTheOtherIntermediate) {
    // Resources and optimize settings go onto the pipeline asset before Pipeline() is called, and
    // the cloud shader is created before the feature that needs it.
    asset->builtinResources = Ref<PipelineResources>(PipelineResources::CreateDefault());
    asset->optimizeSetting = Ref<PipelineOptimizeSetting>(Zemble::Object::Create<PipelineOptimizeSetting>());
    CloudShader();
    auto* settings = Zemble::Object::Create<VolumeCloudSettings>();
    VolumeCloud cloud(settings);
    Zemble::Camera* main = MakeCamera("Main", "MainCamera");
    Pipeline();
    // Registered by camera tag, so the camera made above is picked up through its MainCamera tag.
    // The registry is handed the address of a local variable.
    Features::Instance().AddFeature(&cloud, CameraTagFlag::MainCamera, PassEvent::BeforeRenderingPostProcessing, true);
    Frame({main});
    auto& log = Zemble::FrameLog::instance();
    const auto blits = log.Filter("Volume Cloud", Zemble::CommandOp::Blit);
    ASSERT_EQ(blits.size(), 2u) << log.Dump();
    EXPECT_EQ(blits[0]->pass, 0);
    EXPECT_EQ(blits[1]->pass, 1);
    const auto temporaries = log.Filter("Volume Cloud", Zemble::CommandOp::GetTemporaryRT);
    ASSERT_EQ(temporaries.size(), 1u);
    // Whole number division: a width of 1004 would give 200.
    EXPECT_EQ(temporaries[0]->width, Cameras::renderWidth / 5) << "a fifth of the render size";
    // Matches the single temporary requested above, so the frame leaves none behind.
    EXPECT_EQ(log.Filter("Volume Cloud", Zemble::CommandOp::ReleaseTemporaryRT).size(), 1u);
    // The cloud is a local, so it has to leave the shared registry before it goes out of scope.
    Features::Instance().RemoveFeature(&cloud);
    cloud.ReleaseMaterial();
}

} // namespace
