/*
 * Tests the sky components and profiles: the density lookup texture and scattering globals of
 * QzAtmoSphericCS, the fog values QzFullScreenFogProfile writes, the area and fog lookups, and the
 * scene fog swap of CGCameraFog. Components do their work on enable or on a stepped frame, so a
 * test changes a field, steps, then reads the shader globals, the material or the component. The
 * sun reaches the fog profile through the VolumLightSys singleton, and colour space and scene fog
 * are global too, so the order of setting and restoring them matters.
 */
#include <gtest/gtest.h>

#include "render/materials/VerticalFog.h"
#include "platform/engine/assets/ComputeShader.h"
#include "platform/engine/assets/Material.h"
#include "platform/engine/assets/Shader.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Object.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/render/ComputeTextureView.h"
#include "platform/engine/render/QualitySettings.h"
#include "platform/engine/render/RenderSettings.h"
#include "render/environment/sky/AreaAtmosphere.h"
#include "render/environment/sky/CGCameraFog.h"
#include "render/environment/sky/Keys.h"
#include "render/environment/sky/QzAtmoSphericCS.h"
#include "render/environment/sky/QzCSCommon.h"
#include "render/environment/sky/QzFullScreenFogProfile.h"
#include "render/environment/sky/QzShaderIDs.h"
#include "render/environment/sky/QzSunObject.h"
#include "render/environment/sky/SkyKernels.h"
#include "render/environment/sky/VerticalFogAttach.h"
#include "render/environment/sky/VolumLightSys.h"
#include "support/LogCapture.h"
#include "tests/render/environment/features/FeatureTestSupport.h"

using namespace Vesk::Rendering::Environment;
using Zemble::Color;
using Zemble::GameObject;
using Zemble::Ref;
using Zemble::Shader;
using Zemble::Vector4;

namespace {

// Builds on the shared feature fixture, which supplies the camera and the frame stepper used
// below.
class AtmosphereTest : public featurerun::FeatureTest {
protected:
    // Registers the kernels before a test creates a compute shader by name, so the dispatch can
    // fill the texture that is read back later.
    AtmosphereTest() { SkyKernels::Register(); }
    ~AtmosphereTest() override {
        // The singleton outlives the test, so it lets go of the sun before the objects are
        // destroyed.
        VolumLightSys::Instance().sunObject = {};
        for (auto& o : made) Zemble::Object::DestroyImmediate(o);
    }
    GameObject* Make(const char* name) {
        GameObject* go = GameObject::Create(name);
        made.emplace_back(go);
        return go;
    }
    // Holds the base type, so profiles, shaders, materials and game objects share one cleanup
    // list.
    std::vector<Ref<Zemble::Object>> made;
};

TEST_F(AtmosphereTest, DensityLutGroupsAndGlobals) {
    auto* profile = Zemble::Object::Create<QzAtmoSphericProfile>();
    made.emplace_back(profile);
    auto* shader = Zemble::Object::Create<Zemble::ComputeShader>(SkyKernels::kAtmosphereShader,
                                                                   std::vector<std::string>{"CSIntergalCPDensity"});
    made.emplace_back(shader);
    GameObject* go = Make("atmosphere");
    // Kept inactive until the profile is assigned, so the first enable already finds it.
    go->SetActive(false);
    auto* cs = go->AddComponent<QzAtmoSphericCS>();
    cs->qzAtmoSphericProfile = profile;
    go->SetActive(true);
    frames.Step();
    // No compute shader: no LUT, and the global names no texture.
    EXPECT_FALSE(cs->densityLut);
    EXPECT_EQ(Shader::GetGlobalTexture(Keys::_IntegralCPDensityLUT), nullptr);
    // The profile is untouched, so these are its default coefficients; they are published even
    // though no texture could be made.
    const Vector4 r = Shader::GetGlobalVector(Keys::_ScatteringR);
    EXPECT_FLOAT_EQ(r.x, 5.8e-6f);
    EXPECT_FLOAT_EQ(r.y, 13.5e-6f);
    EXPECT_FLOAT_EQ(r.z, 33.1e-6f);
    EXPECT_EQ(r.w, 0);
    EXPECT_FLOAT_EQ(Shader::GetGlobalVector(Keys::_ScatteringM).x, 2e-5f);

    cs->computerShader = shader;
    frames.Step();
    ASSERT_TRUE(cs->densityLut);
    EXPECT_EQ(cs->densityLut->width(), 512);
    EXPECT_TRUE(cs->densityLut->enableRandomWrite());
    EXPECT_EQ(Shader::GetGlobalTexture(Keys::_IntegralCPDensityLUT), cs->densityLut.get());
    // Instance ids, not addresses: a remade texture may take the freed one's address.
    const int first = cs->densityLut->GetInstanceID();
    frames.Step();
    EXPECT_EQ(cs->densityLut->GetInstanceID(), first);  // same size: kept

    // Only the height changes, and that must be enough to make a new texture.
    cs->integrateCPDensityLUTSize = Zemble::Vector2Int(512, 500);
    frames.Step();
    ASSERT_TRUE(cs->densityLut);
    EXPECT_NE(cs->densityLut->GetInstanceID(), first);
    // 500 is not a multiple of 8: the groups round up and the last texel is written.
    const Zemble::ComputeTextureView view(cs->densityLut.get(), 0);
    // The last texel proves the rounding up: 500 / 8 = 62.5, so 63 groups cover 504 rows, while 62
    // would stop at row 495 and leave row 499 at zero.
    EXPECT_GT(view.Load(511, 499).r, 0.0f);
    EXPECT_EQ(QzCSCommon::GroupCount(512, 8), 64);
    EXPECT_EQ(QzCSCommon::GroupCount(500, 8), 63);

    testsupport::LogCapture log;
    cs->integrateCPDensityLUTSize = Zemble::Vector2Int(0, 9000);
    // Both ends are clamped in one go, 0 up to 1 and 9000 down to 4096, with a warning that names
    // the field.
    EXPECT_EQ(cs->LutSize(), Zemble::Vector2Int(1, 4096));
    EXPECT_TRUE(log.Contains(Zemble::LogType::Warning, "integrateCPDensityLUTSize"));
}

TEST_F(AtmosphereTest, FogProfileWritesByTheSunAndMendsItsDepths) {
    auto* m = Zemble::Material::Create(Shader::Create("Fog"));
    made.emplace_back(m);
    auto* profile = Zemble::Object::Create<QzFullScreenFogProfile>();
    made.emplace_back(profile);
    profile->FogDensity = 2;
    // The colour space is global, so the old value is saved for later. Gamma is set first because
    // linear space would scale the shaft brightness.
    const Zemble::ColorSpace space = Zemble::QualitySettings::activeColorSpace();
    Zemble::QualitySettings::SetActiveColorSpace(Zemble::ColorSpace::Gamma);

    testsupport::LogCapture log;
    // Without a sun the profile logs and leaves the material alone, so the end depth still reads
    // 0.
    profile->ApplyToMaterial(m, nullptr, true, Color::white, 100, 50);
    EXPECT_TRUE(log.Contains("sun == null"));
    EXPECT_EQ(m->GetFloat(QzShaderIDs::FogEndDepth), 0);

    GameObject* sunObject = Make("sun");
    auto* sun = sunObject->AddComponent<QzSunObject>();
    sun->Auto = false;
    VolumLightSys::Instance().sunObject = sun;
    profile->ApplyToMaterial(m, nullptr, true, Color::white, 100, 50);
    // The last argument, 50, lies before the 100 ahead of it. The end depth written is 5100, past
    // both, so the fog range does not run backwards.
    EXPECT_EQ(m->GetFloat(QzShaderIDs::FogEndDepth), 5100);
    // An empty density gradient has alpha 1: density 2, linear factor 0.2, scatter 0.5.
    EXPECT_FLOAT_EQ(profile->fogDensity, 2);
    EXPECT_FLOAT_EQ(m->GetFloat(QzShaderIDs::FogLinearFogFactor), 0.2f);
    EXPECT_FLOAT_EQ(profile->FogScatterReduction(), 0.5f);
    profile->FogDensity = 4;
    profile->ApplyToMaterial(m, nullptr, true, Color::white, 0, 10);
    EXPECT_FLOAT_EQ(m->GetFloat(QzShaderIDs::FogDensityScatter), 0.15f);
    // Zero density must give a finite scatter of 1, where density 4 gave 0.15.
    profile->FogDensity = 0;
    profile->ApplyToMaterial(m, nullptr, true, Color::white, 0, 10);
    EXPECT_FLOAT_EQ(m->GetFloat(QzShaderIDs::FogDensityScatter), 1.0f);

    // Sun shafts: no samples gives zeros, not infinities; linear space scales the brightness.
    EXPECT_EQ(m->GetVector(QzShaderIDs::FogSunShaftsParam1), Vector4(0, 0, 0.075f, 0));
    // With 4 samples, x is 0.65 / 4 = 0.1625 and w is 1 / 4 = 0.25; linear space turns z from
    // 0.075 into 0.075 x 0.33 = 0.02475.
    profile->SunShaftSampleCount = 4;
    Zemble::QualitySettings::SetActiveColorSpace(Zemble::ColorSpace::Linear);
    profile->ApplyToMaterial(m, nullptr, true, Color::white, 0, 10);
    // Restored before the checks, straight after the one call that needs linear space.
    Zemble::QualitySettings::SetActiveColorSpace(space);
    const Vector4 p1 = m->GetVector(QzShaderIDs::FogSunShaftsParam1);
    EXPECT_FLOAT_EQ(p1.x, 0.65f / 4);
    EXPECT_FLOAT_EQ(p1.z, 0.075f * 0.33f);
    EXPECT_FLOAT_EQ(p1.w, 0.25f);
}

TEST_F(AtmosphereTest, AreasRegisterWhileOccupiedAndFogsAreSingle) {
    auto* fog = camera->gameObject()->AddComponent<Takrel::VerticalFog>();
    GameObject* areaObject = Make("area");
    auto* area = areaObject->AddComponent<AreaAtmosphere>();
    frames.Step();  // Start: takes the main camera's fog
    ASSERT_EQ(area->verticalFog.get(), fog);
    area->OnTriggerEnter(nullptr);
    // Two enters bring the count to 2. The first exit leaves 1, so the area stays registered, and
    // the second brings it to 0 and removes the node.
    area->OnTriggerEnter(nullptr);
    EXPECT_TRUE(area->areaNode.has_value());
    area->OnTriggerExit(nullptr);
    EXPECT_TRUE(area->areaNode.has_value());
    area->OnTriggerExit(nullptr);
    EXPECT_FALSE(area->areaNode.has_value());
    EXPECT_EQ(area->insideCount, 0);

    GameObject* second = Make("second");
    auto* attach = second->AddComponent<VerticalFogAttach>();
    frames.Step();
    // With a single fog in the scene, the attach component finds it without being told.
    EXPECT_EQ(attach->verticalFog.get(), fog);

    GameObject* other = Make("otherFog");
    // A second fog makes the lookup ambiguous. The next attach must take neither, and it logs one
    // line per fog with the object's name joined straight to the text, hence "Inmain".
    other->AddComponent<Takrel::VerticalFog>();
    testsupport::LogCapture log;
    GameObject* third = Make("third");
    auto* attach2 = third->AddComponent<VerticalFogAttach>();
    frames.Step();
    EXPECT_FALSE(attach2->verticalFog);
    EXPECT_EQ(log.Count("Single VerticalFog Expected! Multi In"), 2);
    EXPECT_TRUE(log.Contains("Single VerticalFog Expected! Multi Inmain"));
}

TEST_F(AtmosphereTest, CameraFogRestoresTheSceneExactly) {
    using Zemble::RenderSettings;
    // Four values that differ from the ones the component sets, so a field it failed to save or
    // restore would show.
    RenderSettings::fogColor = Color(0.1f, 0.2f, 0.3f, 0.4f);
    RenderSettings::fogMode = Zemble::FogMode::Exponential;
    RenderSettings::fogStartDistance = 7;
    RenderSettings::fogEndDistance = 77;
    GameObject* go = Make("cg");
    auto* fog = go->AddComponent<CGCameraFog>();
    fog->color = Color::red;
    fog->start = 1;
    fog->end = 2;
    // The component was added to an active object, before its fields were set. Switching off and
    // on makes it apply red, 1 and 2; the off step also has to restore the scene, or the next
    // enable would save the component's own values as the original.
    go->SetActive(false);
    go->SetActive(true);
    EXPECT_EQ(RenderSettings::fogColor, Color::red);
    EXPECT_EQ(RenderSettings::fogMode, Zemble::FogMode::Linear);
    go->SetActive(false);
    EXPECT_EQ(RenderSettings::fogColor, Color(0.1f, 0.2f, 0.3f, 0.4f));
    EXPECT_EQ(RenderSettings::fogMode, Zemble::FogMode::Exponential);
    EXPECT_EQ(RenderSettings::fogStartDistance, 7);
    EXPECT_EQ(RenderSettings::fogEndDistance, 77);
}

} // namespace
