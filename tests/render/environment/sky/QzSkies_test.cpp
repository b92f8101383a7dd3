/*
 * Runs the sky components through activation, frames and direct calls, then checks the material
 * properties, keywords and global shader values they leave behind. Domes and procedural skies
 * share one slot in Features, where the one enabled last becomes the sky that is drawn, while the
 * gradient sky sets the skybox of RenderSettings. Much of the setup follows one order: build the
 * object inactive, assign its fields, then activate it, since the components read those fields on
 * activation. Shared slots are cleared after a test so that no sky reaches the next one.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/engine/assets/Material.h"
#include "platform/engine/assets/Shader.h"
#include "platform/engine/assets/Texture2D.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Object.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/render/MeshFilter.h"
#include "platform/engine/render/MeshRenderer.h"
#include "platform/engine/render/RenderSettings.h"
#include "render/environment/sky/BackgroundDome.h"
#include "render/environment/sky/Cloud.h"
#include "render/environment/sky/QzCreateMesh.h"
#include "render/environment/sky/QzDayAndNight.h"
#include "render/environment/sky/QzDayAndNightTimeEx.h"
#include "render/environment/sky/QzMoon.h"
#include "render/environment/sky/QzProceduralMesh.h"
#include "render/environment/sky/QzPruSkyBox.h"
#include "render/environment/sky/QzStars.h"
#include "render/environment/sky/Sky.h"
#include "render/pipeline/frame/Features.h"
#include "support/LogCapture.h"
#include "tests/render/environment/features/FeatureTestSupport.h"

using namespace Vesk::Rendering::Environment;
using Vesk::Rendering::SRP::Features;
using Zemble::Color;
using Zemble::GameObject;
using Zemble::Material;
using Zemble::Ref;
using Zemble::Shader;
using Zemble::Vector3;

namespace {

// Tracks game objects only. Textures, materials and profiles that a test creates by itself are
// destroyed in its body.
class SkyTest : public featurerun::FeatureTest {
protected:
    ~SkyTest() override {
        // Objects go first, so components being torn down still find the shared slots as they left
        // them. After that both slots are emptied, as they outlive the test.
        for (auto& o : made) Zemble::Object::DestroyImmediate(o);
        Features::Instance().skybox = nullptr;
        Zemble::RenderSettings::skybox = {};
    }
    GameObject* Make(const char* name) {
        GameObject* go = GameObject::Create(name);
        made.emplace_back(go);
        return go;
    }
    // Makes the object whose mesh the dome and cloud components take as their sky shape.
    GameObject* Dome() {
        GameObject* dome = Make("dome");
        dome->AddComponent<Zemble::MeshFilter>()->sharedMesh = QzCreateMesh::CreateSphere("Dome", 2, UVMode::Dome);
        return dome;
    }
    std::vector<Ref<GameObject>> made;
};

// The sky turns 15 degrees per hour and stands at 0 at six o'clock: 12 gives (12 - 6) * 15 = 90,
// and 3 gives -45.
TEST_F(SkyTest, HourDriversTurnAndWrite) {
    GameObject* skyObject = Make("sky");
    GameObject* go = Make("driver");
    go->SetActive(false);
    auto* driver = go->AddComponent<QzDayAndNight>();
    driver->sky = skyObject;
    driver->initialHour = 6;
    // The line runs from -1 at hour 0 to 1 at hour 24, so it reads 0 at 12 and -1 + 2 * 3/24 =
    // -0.75 at 3. The morning value is there to reach the lower clamp.
    driver->lightMapAniCurve = Zemble::AnimationCurve::Linear(0, -1, 24, 1);
    go->SetActive(true);
    frames.Step();  // Start: hours = initialHour
    EXPECT_EQ(driver->hours, 6);
    // Set after the first frame, because Start copies initialHour over hours and an earlier value
    // would be lost.
    driver->hours = 12;
    frames.Step();
    EXPECT_FLOAT_EQ(driver->skyDegree.x, 90);
    EXPECT_NEAR(Vector3::Angle(skyObject->transform()->forward(), Vector3::down), 0, 1e-3f);
    EXPECT_FLOAT_EQ(Shader::GetGlobalFloat("_LightMapIntensity"), 0.0f);  // curve 0 at 12, clamps below
    driver->hours = 3;
    frames.Step();
    EXPECT_FLOAT_EQ(driver->skyDegree.x, -45);
    EXPECT_FLOAT_EQ(Shader::GetGlobalFloat("_LightMapIntensity"), 0.0f);  // -0.75 clamped

    // The two ends are treated differently: past 24 the hour wraps, so 25 becomes 1, while a
    // negative hour is clamped to 0 and does not become 21.
    driver->hours = 25;
    driver->OnValidate();
    EXPECT_FLOAT_EQ(driver->hours, 1);
    driver->hours = -3;
    driver->OnValidate();
    EXPECT_FLOAT_EQ(driver->hours, 0);

    // The procedural sky box's material is tinted.
    GameObject* boxObject = Make("box");
    auto* box = boxObject->AddComponent<QzPruSkyBox>();
    // The material is assigned directly, so the box needs no dome or shader of its own here. The
    // test destroys it at the end of this part.
    box->_newMaterial = Material::Create(Shader::Create("Sky/Box"));
    driver->skyBox = box;
    driver->hours = 12;
    frames.Step();
    EXPECT_FLOAT_EQ(box->_newMaterial->GetFloat("_Transparency"), 0.5f);
    Zemble::Object::DestroyImmediate(box->_newMaterial);

    // The profile: the moon at 12 hours with reference 18 stands at -270.
    auto* profile = Zemble::Object::Create<QzDayNightTimeExProfile>();
    GameObject* moon = Make("moon");
    GameObject* sunObject = Make("sun");
    auto* light = sunObject->AddComponent<Zemble::Light>();
    auto* cloud = Material::Create(Shader::Create("Sky/Cloud"));
    profile->hours = 12;
    // Reads 1 at 12, halfway between 0 and 2.
    profile->lightningCurve = Zemble::AnimationCurve::Linear(0, 0, 24, 2);
    profile->LightningLightIntensity = 0.5f;
    profile->RotateMoon(moon);
    // This pins the raw angle. As a rotation, -270 is the same as 90, but the stored number is not
    // brought into a fixed range.
    EXPECT_FLOAT_EQ(profile->moonDegree.x, -270);
    profile->RotateSunLight(light);
    EXPECT_FLOAT_EQ(profile->lightDegree.x, 90);  // six hours after 6
    // An odd starting value, so that the 0.5 read below can only come from the update.
    light->intensity = 7;
    profile->UpdateCloudMaterial(cloud, light, moon->transform());
    EXPECT_FLOAT_EQ(light->intensity, 0.5f);
    EXPECT_FLOAT_EQ(cloud->GetFloat("_uLightning"), 0.15f);
    EXPECT_FLOAT_EQ(cloud->GetFloat("_uAttenuation"), 0.5f);
    const Zemble::Vector4 moonDir = Shader::GetGlobalVector("_uMoonDir");
    // w is 0 because the value is a direction, not a position, and its xyz part has unit length.
    EXPECT_EQ(moonDir.w, 0);
    EXPECT_NEAR(Vector3(moonDir).magnitude(), 1, 1e-5f);
    profile->UpdateCloudMaterial(nullptr, light, moon->transform());  // skipped, no crash
    Zemble::Object::DestroyImmediate(cloud);
    Zemble::Object::DestroyImmediate(profile);
}

// The gradient is baked into a texture along its height, with row 0 at the bottom of the sky and
// the last row at the top.
TEST_F(SkyTest, GradientSkyBakesRowsAndSwitchesLayers) {
    testsupport::LogCapture log;
    GameObject* go = Make("sky");
    go->SetActive(false);
    auto* sky = go->AddComponent<Sky>();
    sky->SkyboxShader = Shader::Create("Sky/Gradient");
    go->SetActive(true);
    frames.Step();
    ASSERT_TRUE(sky->runtimeMaterial);
    EXPECT_EQ(Zemble::RenderSettings::skybox.get(), sky->runtimeMaterial.get());
    Zemble::Texture2D* tex = sky->gradientTexture.get();
    ASSERT_EQ(tex->height(), 32);
    const Color bottom = tex->GetPixel(0, 0), top = tex->GetPixel(0, 31);
    // The tolerance of 0.01 leaves room for rounding when the colours are stored in texels.
    EXPECT_NEAR(bottom.r, 0.94f, 0.01f);
    EXPECT_NEAR(top.b, 0.62f, 0.01f);
    // This pointer is used to the end of the test, so the material must survive the texture size
    // changes and the blending.
    Material* m = sky->runtimeMaterial.get();
    EXPECT_TRUE(m->IsKeywordEnabled("SUN_ON"));
    EXPECT_TRUE(m->IsKeywordEnabled("MOON_OFF"));
    // The sun and moon switches leave one of their two keywords on. The space pair has neither at
    // this point.
    EXPECT_FALSE(m->IsKeywordEnabled("SPACE_ON") || m->IsKeywordEnabled("SPACE_OFF"));

    // Black with full alpha counts as no sun, so the colour channels decide and not the alpha.
    sky->SunColor = Color(0, 0, 0, 1);
    sky->MoonAlpha = 1;
    sky->MoonSize = 0;
    frames.Step();
    EXPECT_TRUE(m->IsKeywordEnabled("SUN_OFF"));
    EXPECT_FALSE(m->IsKeywordEnabled("SUN_ON"));
    // The fourth component falls as the moon grows: 8 at size 0 and 0.5 at size 1. At size 0 it
    // must stay finite.
    EXPECT_FLOAT_EQ(m->GetVector("_MoonDirSize").w, 8.0f);
    // Even a red of 0.000001 switches the sun on: the test for black is exact and has no
    // threshold.
    sky->SunColor = Color(1e-6f, 0, 0, 1);
    sky->MoonSize = 1;
    frames.Step();
    EXPECT_TRUE(m->IsKeywordEnabled("SUN_ON"));
    EXPECT_FLOAT_EQ(m->GetVector("_MoonDirSize").w, 0.5f);

    // Size change makes a new texture; an unknown size falls back to 32.
    sky->TextureSize = EnumTextureSize::_64x1;
    frames.Step();
    EXPECT_EQ(sky->gradientTexture->height(), 64);
    // A value the enum does not name is accepted with a warning, and the next frame uses 32 rows.
    sky->TextureSize = EnumTextureSize(1);
    frames.Step();
    EXPECT_EQ(sky->gradientTexture->height(), 32);
    EXPECT_TRUE(log.Contains(Zemble::LogType::Warning, "TextureSize 1"));

    // Blending out of order warns; stop keeps the factor and the next frame drops BLEND_ON.
    sky->UpdateBlending(0.3f);
    EXPECT_TRUE(log.Contains(Zemble::LogType::Warning, "【渐变天空盒】没有在blending状态"));
    // The rejected call leaves the factor alone, so a later blend does not start from a stray 0.3.
    EXPECT_EQ(sky->blendFactor, 0);
    sky->StartBlending(nullptr);
    EXPECT_TRUE(log.Contains(Zemble::LogType::Warning, "【渐变天空盒】Gradient为null"));
    Zemble::Gradient night;
    // A single key makes the whole gradient one colour, so the row looked at later does not
    // matter.
    night.SetKeys({Zemble::GradientColorKey(Color(0, 0, 0.1f, 1), 0)}, {Zemble::GradientAlphaKey(1, 0)});
    sky->StartBlending(&night);
    sky->UpdateBlending(0.4f);
    frames.Step();
    EXPECT_TRUE(m->IsKeywordEnabled("BLEND_ON"));
    EXPECT_FLOAT_EQ(m->GetFloat("_BlendFactor"), 0.4f);
    sky->StopBlending();
    EXPECT_FLOAT_EQ(sky->blendFactor, 0.4f);
    frames.Step();
    EXPECT_FALSE(m->IsKeywordEnabled("BLEND_ON"));
    // After the stop the target gradient is the current one. The top row reads 0.1 in blue
    // although the blend had only reached 0.4, so stopping early jumps to the target and does not
    // freeze the mixture.
    EXPECT_NEAR(sky->gradientTexture->GetPixel(0, 31).b, 0.1f, 0.01f);

    // No shader: warns and disables itself.
    GameObject* bare = Make("bare");
    auto* broken = bare->AddComponent<Sky>();
    frames.Step();
    EXPECT_TRUE(log.Contains(Zemble::LogType::Warning, "【渐变天空盒】无法创建天空盒材质，天空盒已关闭"));
    EXPECT_FALSE(broken->enabled());
}

// The slot holds one sky. Enabling takes it over at once, and disabling empties it only if it
// still holds the component being disabled.
TEST_F(SkyTest, DomesRegisterAsTheSkyAndClearOnlyThemselves) {
    GameObject* dome = Dome();
    GameObject* bgObject = Make("background");
    bgObject->SetActive(false);
    auto* background = bgObject->AddComponent<BackgroundDome>();
    background->SkyDome = dome;
    background->Shader = Shader::Create("Sky/Dome");
    background->texture = Zemble::Object::Create<Zemble::Texture2D>(2, 2);
    background->preTexture = Zemble::Object::Create<Zemble::Texture2D>(2, 2);
    bgObject->SetActive(true);
    EXPECT_EQ(Features::Instance().skybox, background);
    // The unit dome would be 2 wide. Bounds this large keep it from being culled wherever the
    // camera stands. Neighbouring floats near 2e9 are 128 apart, hence the wide tolerance.
    EXPECT_NEAR(background->domeMesh->bounds().size().x, 2e9f, 1e3f);
    // Scale 1 and offset 0 leave the texture coordinates unchanged.
    EXPECT_EQ(background->runtimeMaterial->GetVector("_MainTex_ST"), Zemble::Vector4(1, 1, 0, 0));

    // Drawn through the shared slot, the way a pipeline would reach it, and not through the
    // component.
    Features::Instance().skybox->Draw(context);
    EXPECT_EQ(Submitted("DrawSkybox", Zemble::CommandOp::DrawMesh), 1);

    // A procedural sky enabled later takes over; disabling the dome leaves it registered.
    GameObject* boxObject = Make("box");
    auto* box = boxObject->AddComponent<QzPruSkyBox>();
    EXPECT_EQ(Features::Instance().skybox, box);
    // Clearing the slot without a check here would remove the box, which took over in the
    // meantime. The dome still releases its own material.
    bgObject->SetActive(false);
    EXPECT_EQ(Features::Instance().skybox, box);
    EXPECT_FALSE(background->runtimeMaterial);
    box->Draw(context);  // no dome, no material: nothing
    boxObject->SetActive(false);
    // The slot becomes empty and does not fall back to the dome, which was registered earlier but
    // is now disabled.
    EXPECT_EQ(Features::Instance().skybox, nullptr);

    // Atmosphere: records the fog, picks the image only when asked.
    Zemble::RenderSettings::fogStartDistance = 12;
    // These calls work although the component's object is inactive and its material is gone: they
    // record and choose values in the component itself.
    background->ChangeSceneAtmosphere(Color::red, 1, 2, false);
    EXPECT_EQ(background->savedFogStart, 12);
    EXPECT_FALSE(background->selectedTexture);
    // Leaving out the last argument means that the image is switched too.
    background->ChangeSceneAtmosphere(Color::red, 1, 2);
    EXPECT_EQ(background->selectedTexture, background->preTexture);
    background->RecoverSceneAtmosphere();
    // Recovering makes the image that was switched in the new initial one; it does not bring back
    // the old texture.
    EXPECT_EQ(background->initialTexture, background->preTexture);
    Zemble::Object::DestroyImmediate(background->texture);
    Zemble::Object::DestroyImmediate(background->preTexture);
}

// The material lives from activation to deactivation and is replaced in between when the cloud
// texture changes.
TEST_F(SkyTest, CloudKeepsItsLightDirectionWithoutALight) {
    GameObject* dome = Dome();
    GameObject* go = Make("cloud");
    go->SetActive(false);
    auto* cloud = go->AddComponent<Cloud>();
    cloud->SkyDome = dome;
    cloud->CloudShader = Shader::Create("Sky/Cloud");
    cloud->CloudTexture = Zemble::Object::Create<Zemble::Texture2D>(2, 2);
    cloud->EnableLightColor = true;
    GameObject* lightObject = Make("light");
    lightObject->transform()->SetForward(Vector3::down);
    cloud->LightTransform = lightObject->transform();
    go->SetActive(true);
    ASSERT_TRUE(cloud->runtimeMaterial);
    EXPECT_TRUE(cloud->runtimeMaterial->IsKeywordEnabled("LIGHT_COLOR"));
    // The light looks down and the stored direction points up, so the shader receives the
    // direction towards the light, the negated forward vector.
    EXPECT_NEAR(cloud->runtimeMaterial->GetVector("_LightDir").y, 1, 1e-5f);
    // With no light to read, the last direction stays in the material. Writing a zero vector would
    // leave the clouds without a usable direction.
    cloud->LightTransform = {};
    frames.Step();
    EXPECT_NEAR(cloud->runtimeMaterial->GetVector("_LightDir").y, 1, 1e-5f);
    // A new texture replaces the material on the spot.
    // Instance ids, not addresses: the new material may take the freed one's address.
    const int first = cloud->runtimeMaterial->GetInstanceID();
    Zemble::Object::DestroyImmediate(cloud->CloudTexture);
    cloud->CloudTexture = Zemble::Object::Create<Zemble::Texture2D>(4, 4);
    // The change is picked up inside this call, without a frame. The old material is gone
    // afterwards, so its id had to be read before.
    cloud->OnValidate();
    ASSERT_TRUE(cloud->runtimeMaterial);
    EXPECT_NE(cloud->runtimeMaterial->GetInstanceID(), first);
    go->SetActive(false);
    EXPECT_FALSE(cloud->runtimeMaterial);
    Zemble::Object::DestroyImmediate(cloud->CloudTexture);
}

TEST_F(SkyTest, MoonAndStarsFollowTheMainCamera) {
    testsupport::LogCapture log;
    // The two values sit on either side of the limit. At 1999 the moon goes to +1999 on z and is
    // turned by 90 degrees; exactly 2000 already takes the other branch, with -2000 and no turn.
    for (float far : {1999.0f, 2000.0f}) {
        camera->farClipPlane = far;
        GameObject* go = Make("moonLight");
        go->AddComponent<Zemble::Light>();
        auto* moon = go->AddComponent<QzMoon>();
        GameObject* body = Make("moon");
        body->AddComponent<Zemble::MeshRenderer>();
        moon->m_CreatedMoon = body;
        frames.Step();
        EXPECT_TRUE(moon->isPlaced);
        const Vector3 p = body->transform()->localPosition();
        if (far < 2000) {
            EXPECT_EQ(p, Vector3(0, 0, 1999));
            EXPECT_NEAR(body->transform()->localEulerAngles().x, 90, 1e-3f);
            // The message is checked only in the near case, where the far plane is below the
            // limit.
            EXPECT_TRUE(log.Contains("far 1999"));
        } else {
            EXPECT_EQ(p, Vector3(0, 0, -2000));
            EXPECT_NEAR(body->transform()->localEulerAngles().x, 0, 1e-3f);
        }
    }
    // Missing moon parts are skipped.
    GameObject* bare = Make("bareMoon");
    auto* empty = bare->AddComponent<QzMoon>();
    frames.Step();
    // The flag is set even when there was nothing to place, so it tells that the step ran and not
    // that a moon exists.
    EXPECT_TRUE(empty->isPlaced);

    GameObject* stars = Make("stars");
    stars->AddComponent<Zemble::MeshFilter>();
    stars->AddComponent<QzStars>();
    // The camera moves before the frame, and the stars take over its position within that same
    // frame, so they never appear to come closer.
    camera->transform()->SetPosition(Vector3(4, 5, 6));
    frames.Step();
    EXPECT_EQ(stars->transform()->position(), Vector3(4, 5, 6));
    // The component fills the empty mesh filter with the shared hemisphere, which must therefore
    // not be destroyed along with the stars.
    EXPECT_EQ(stars->GetComponent<Zemble::MeshFilter>()->sharedMesh.get(), QzProceduralMesh::GetHemisphere());
}

} // namespace
