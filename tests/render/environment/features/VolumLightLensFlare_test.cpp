/*
 * Drives the volumetric light, sun disc and lens flare features by hand, one Execute at a time,
 * and checks what they leave behind: counts of logged commands, values set on materials, mesh data
 * and, in one test, a pixel on the screen. VolumetricTest builds the scene objects and destroys
 * them at the end. LensFlareTest derives from it and adds a light, its flare data and a flare tied
 * to both. The command log, the camera render size and the screen are shared by the whole process,
 * so several tests clear, set or reset them around their own run.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/engine/assets/Material.h"
#include "platform/engine/assets/Shader.h"
#include "platform/engine/assets/ShaderPass.h"
#include "platform/engine/assets/Texture2D.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Object.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/input/Screen.h"
#include "platform/engine/physics/BoxCollider.h"
#include "platform/engine/render/MeshFilter.h"
#include "render/environment/features/SRPLensFlare.h"
#include "render/environment/features/Sun.h"
#include "render/environment/features/VolumLight.h"
#include "render/environment/sky/QzCreateMesh.h"
#include "render/environment/sky/QzVolumLightObject.h"
#include "render/pipeline/frame/Cameras.h"
#include "render/pipeline/settings/QzFeaturesSettings.h"
#include "tests/render/environment/features/FeatureTestSupport.h"
#include "support/LogCapture.h"

using namespace Vesk::Rendering::SRP;
using Vesk::Rendering::Environment::QzVolumLightObject;
using Vesk::Rendering::Environment::VLLevel;
using Zemble::GameObject;
using Zemble::Ref;
using Zemble::Vector3;

namespace {

// Two passes are declared so that pass indices 0 and 1 both exist on the material. The helper
// registers nothing for clean-up, so callers put the returned material into made.
Zemble::Material* TwoPassMaterial(const char* name) {
    Zemble::Shader* shader = Zemble::Shader::Create(name);
    shader->SetPasses({Zemble::ShaderPass{"P0", {}, 0, {}}, Zemble::ShaderPass{"P1", {}, 0, {}}});
    return Zemble::Material::Create(shader);
}

class VolumetricTest : public featurerun::FeatureTest {
protected:
    // The members of a derived fixture are already gone when this body runs, while made itself is
    // still alive. Objects are destroyed in the order in which they were added.
    ~VolumetricTest() override {
        for (auto& o : made) Zemble::Object::DestroyImmediate(o);
    }
    // Without blur, materialBlur keeps whatever the new component starts with; the tests use that
    // as the case in which the feature must draw nothing.
    QzVolumLightObject* MakeObject(bool withBlur) {
        GameObject* go = GameObject::Create("vl");
        made.emplace_back(go);
        auto* vl = go->AddComponent<QzVolumLightObject>();
        vl->materialFog = TwoPassMaterial("Fog");
        made.emplace_back(vl->materialFog.get());
        if (withBlur) {
            vl->materialBlur = TwoPassMaterial("Blur");
            made.emplace_back(vl->materialBlur.get());
        }
        return vl;
    }
    // Also takes assets that are reached through a component, such as a sun's shared mesh, since
    // the destructor goes through this list and nothing else.
    std::vector<Ref<Zemble::Object>> made;
    testsupport::LogCapture log;
};

TEST_F(VolumetricTest, MiddleUsesOneTemporaryHighBlursAndNoBlurDrawsNothing) {
    struct Case { VLLevel level; bool blur; int blits; int temporaries; float dst; };
    // Columns are level, blur material present, expected blits, expected temporaries and expected
    // destination blend. A dst of -1 marks a case that draws nothing, so the material checks below
    // are skipped for it.
    const Case cases[] = {{VLLevel::middle, true, 2, 1, 10}, {VLLevel::hight, true, 4, 2, 0}, {VLLevel::middle, false, 0, 0, -1},
                          {VLLevel::hight, false, 0, 0, -1}};
    for (const Case& c : cases) {
        // The log is shared by the four cases. Without the clear, the two blits of the first case
        // would be added to the four of the second.
        Zemble::FrameLog::instance().Clear();
        QzVolumLightObject* vl = MakeObject(c.blur);
        vl->vLLevel = c.level;
        VolumLight feature(vl);
        EXPECT_EQ(feature.GetAttributeFlag(context), AttributeFlag::DepthMap);
        // No fog profile: only that step is skipped, the light and scatter values still go in.
        feature.Execute(PassEvent::BeforeRenderingPostProcessing, context);
        EXPECT_EQ(Submitted("VolumLight", Zemble::CommandOp::Blit), c.blits);
        EXPECT_EQ(int(Zemble::FrameLog::instance().Filter("VolumLight", Zemble::CommandOp::GetTemporaryRT).size()), c.temporaries);
        if (c.dst >= 0) {
            EXPECT_EQ(vl->materialFog->GetFloat("_SrcBlendMode"), 1);
            EXPECT_EQ(vl->materialFog->GetFloat("_DstBlendMode"), c.dst);
            // This test sets no scatter intensity, so the 2 is a starting value that the check
            // pins down.
            EXPECT_EQ(vl->materialFog->GetFloat("_WeatherMakerFogDirectionalLightScatterIntensity"), 2);
        }
    }
}

// The fog pass reads the camera's colour: tinted by the fog material (an unlit red here) it
// comes back onto the screen, which then differs from the frame without the light.
TEST_F(VolumetricTest, TheFogPassReadsTheCameraColourAndTheScreenShowsIt) {
    Zemble::Screen::SetResolution(64, 36);
    Zemble::GraphicsDevice& device = Zemble::GraphicsDevice::current();
    device.SetRasterization(true);
    Zemble::RenderTexture* screen = device.backBuffer();
    ASSERT_NE(screen, nullptr);
    // The feature sizes its work from these shared values, so they are made to agree with the real
    // back buffer before anything runs.
    Cameras::renderWidth = screen->width();
    Cameras::renderHeight = screen->height();
    const Zemble::Color scene(0.8f, 0.6f, 0.4f, 1);
    QzVolumLightObject* vl = MakeObject(true);
    vl->vLLevel = VLLevel::middle;
    // The two passes stand for the fog draw and the composite, which the middle level issues as
    // two blits.
    Zemble::Shader* unlit = Zemble::Shader::Create("Zemble/Unlit");
    unlit->SetPasses({Zemble::ShaderPass{"Fog", {}, 0, {}}, Zemble::ShaderPass{"Composite", {}, 0, {}}});
    Zemble::Material* tint = Zemble::Material::Create(unlit);
    made.emplace_back(tint);
    tint->SetColor("_Color", Zemble::Color(1, 0, 0, 1));
    vl->materialFog = tint;
    VolumLight feature(vl);
    // The scene colour has to be on the screen before Execute, because it is the input that the
    // fog pass tints.
    screen->FillSlice(scene, 0, 0);
    feature.Execute(PassEvent::BeforeRenderingPostProcessing, context);
    // Execute queues its work, so the pixel can be read back after the submit and not earlier.
    renderContext.Submit();
    device.SetRasterization(false);
    EXPECT_EQ(log.Count(Zemble::LogType::Error), 0) << ::testing::PrintToString(log.Messages());
    const Zemble::Color shown = screen->LoadTexel(screen->width() / 2, screen->height() / 2);
    // The scene colour (0.8, 0.6, 0.4) times the red tint (1, 0, 0) gives (0.8, 0, 0): red
    // survives and green drops from 0.6 to 0. An untouched screen would pass the red check but
    // fail the green one.
    EXPECT_NEAR(shown.r, scene.r, 0.02f);
    EXPECT_NEAR(shown.g, 0.0f, 0.02f) << "the frame without the light keeps its green";
    // The resolution is global, so the 64 by 36 size would otherwise carry over into later tests.
    Zemble::Screen::Reset();
}

TEST_F(VolumetricTest, SunDrawsItsDiscWithDirectionAndTint) {
    GameObject* go = GameObject::Create("sun");
    made.emplace_back(go);
    go->AddComponent<Zemble::MeshFilter>();
    auto* light = go->AddComponent<Zemble::Light>();
    light->intensity = 3;
    auto* sun = go->AddComponent<Vesk::Rendering::Environment::QzSunObject>();
    sun->Auto = false;
    sun->TintIntensity = 0.5f;
    Sun feature(sun);
    feature.Execute(PassEvent::BeforeRenderingPostProcessing, context);
    EXPECT_EQ(Submitted("DrawSun", Zemble::CommandOp::DrawMesh), 0);  // no material yet
    sun->material = TwoPassMaterial("SunDisc");
    made.emplace_back(sun->material.get());
    // Forward is set before the second Execute, which copies it to the material. Pointing straight
    // down gives y = -1, with a small tolerance for the trip through a rotation.
    go->transform()->SetForward(Vector3::down);
    feature.Execute(PassEvent::BeforeRenderingPostProcessing, context);
    EXPECT_EQ(Submitted("DrawSun", Zemble::CommandOp::DrawMesh), 1);
    EXPECT_NEAR(sun->material->GetVector("_WeatherMakerSunDirectionDown").y, -1, 1e-5f);
    // The w components carry strengths: 3 is the light's intensity and 0.5 is the sun's
    // TintIntensity.
    EXPECT_EQ(sun->material->GetVector("_WeatherMakerSunColor").w, 3);
    EXPECT_EQ(sun->material->GetVector("_WeatherMakerSunTintColor").w, 0.5f);
    // The test never made this mesh itself, but it still has to be handed over for destruction.
    made.emplace_back(sun->meshFilter()->sharedMesh.get());
}

// Reuses the clean-up list of VolumetricTest, which exists by the time this constructor runs.
class LensFlareTest : public VolumetricTest {
protected:
    LensFlareTest() {
        asset = Zemble::Object::Create<LensFlareAsset>();
        made.emplace_back(asset.get());
        asset->flareSprite = Zemble::Object::Create<Zemble::Texture2D>(64, 64);
        made.emplace_back(asset->flareSprite.get());
        data.asset = asset;
        lightObject = GameObject::Create("flare light");
        made.emplace_back(lightObject.get());
        flare.SetLight(lightObject->transform(), &data);
    }
    // The point on the camera's far side whose screen position is (x, y).
    Vector3 AtScreen(float x, float y, float depth = 50) { return camera->ScreenToWorldPoint(Vector3(x, y, depth)); }
    Ref<LensFlareAsset> asset;
    // The flare is given the address of this member, so a test can change a field after SetLight
    // and the next visibility check sees it. Being declared before flare, it is also destroyed
    // after it.
    FlareLightData data;
    Ref<GameObject> lightObject;
    SRPLensFlare flare;
};

TEST_F(LensFlareTest, BorderIsInsideAndNearLightsAreNot) {
    const Zemble::Rect r = camera->pixelRect();
    lightObject->transform()->SetPosition(AtScreen(r.xMax(), r.center().y));
    flare.screenPosition = camera->WorldToScreenPoint(lightObject->transform()->position());
    // Overwrites the projected x with the exact edge, so rounding in the trip from screen to world
    // and back cannot decide the result. The edge itself counts as inside; one pixel further does
    // not.
    flare.screenPosition.x = r.xMax();
    EXPECT_TRUE(flare.IsVisible(context));
    flare.screenPosition.x = r.xMax() + 1;
    EXPECT_FALSE(flare.IsVisible(context));

    // The light is now straight ahead, well within the screen, so its distance of 0.2 is what
    // hides it.
    lightObject->transform()->SetPosition(camera->transform()->position() + camera->transform()->forward() * 0.2f);
    flare.screenPosition = camera->WorldToScreenPoint(lightObject->transform()->position());
    EXPECT_FALSE(flare.IsVisible(context));
}

TEST_F(LensFlareTest, ColliderBeforeTheLightHidesItOnlyWhenHit) {
    lightObject->transform()->SetPosition(camera->transform()->position() + camera->transform()->forward() * 50);
    flare.screenPosition = camera->WorldToScreenPoint(lightObject->transform()->position());
    // In spite of the name, these are the layers that can hide the light: with 1 the wall blocks
    // it, with 0 the same wall does not.
    data.ignoreLayers = 1;
    EXPECT_TRUE(flare.IsVisible(context));  // nothing hit
    GameObject* wall = GameObject::Create("wall");
    made.emplace_back(wall);
    wall->transform()->SetPosition(camera->transform()->position() + camera->transform()->forward() * 20);
    wall->AddComponent<Zemble::BoxCollider>()->SetSize(Vector3(10, 10, 1));
    frames.Step();
    EXPECT_FALSE(flare.IsVisible(context));
    data.ignoreLayers = 0;  // the wall's layer is not tested
    EXPECT_TRUE(flare.IsVisible(context));
}

TEST_F(LensFlareTest, FadesOverATenthAndLaysElementsOnTheLine) {
    // Moved 5 to the right so that the light is off the screen centre and the elements have a line
    // to spread along.
    lightObject->transform()->SetPosition(camera->transform()->position() + camera->transform()->forward() * 50 +
                                          camera->transform()->right() * 5);
    asset->fadeWithScale = true;
    asset->fadeWithAlpha = false;
    SpriteData centre;
    centre.offset = -1;
    // Half of a 64 pixel sprite in each direction, so the element is 32 pixels wide at full size.
    centre.block = Zemble::Rect(0, 0, 0.5f, 0.5f);
    SpriteData far = centre;
    far.offset = 1.5f;
    SpriteData back = centre;
    back.offset = -1.5f;
    asset->spriteBlocks = {centre, far, back};

    // Half of the 0.1 second fade passes, which gives 0.05 / 0.1 = 0.5.
    frames.Step(1, 0.05);
    flare.Execute(PassEvent::BeforeRenderingPostProcessing, context);
    EXPECT_NEAR(flare.fade, 0.5f, 1e-4f);
    EXPECT_EQ(flare.fadeState, 1);
    const auto& colours = flare.mesh->colors();
    // Three elements with four corners each, so indices 0, 4 and 8 are the first corners of the
    // elements.
    ASSERT_EQ(colours.size(), 12u);
    EXPECT_NEAR(colours[0].a, 1.0f / 3.0f, 1e-5f);  // (1.5 - 1) / 1.5
    // Alpha depends on the size of the offset and not its sign: 1.5 and -1.5 are both the
    // furthest, so (1.5 - 1.5) / 1.5 = 0. The fade of 0.5 leaves these values alone because
    // fadeWithAlpha is off.
    EXPECT_NEAR(colours[4].a, 0.0f, 1e-6f);
    EXPECT_NEAR(colours[8].a, 0.0f, 1e-6f);
    // The first element sits on the screen centre; at fade 0.5 it is 75 % of its size.
    const Vector3 origin = camera->transform()->position() + camera->transform()->forward() * 0.1f;
    // Vertices are stored relative to a point 0.1 in front of the camera, so origin is added
    // before projecting. Corners 0 and 3 are opposite, which makes their midpoint the element's
    // centre.
    const auto& v = flare.mesh->vertices();
    const Vector3 a = camera->WorldToScreenPoint(v[0] + origin), d = camera->WorldToScreenPoint(v[3] + origin);
    EXPECT_NEAR((a.x + d.x) * 0.5f, flare.screenCenter.x, 0.01f);
    EXPECT_NEAR((a.y + d.y) * 0.5f, flare.screenCenter.y, 0.01f);
    // 32 pixels times 0.75 is 24 pixels.
    EXPECT_NEAR(d.x - a.x, 0.5f * 64 * 0.75f, 0.01f);

    frames.Step(1, 0.05);
    flare.Execute(PassEvent::BeforeRenderingPostProcessing, context);
    EXPECT_NEAR(flare.fade, 1.0f, 1e-4f);
    // Behind the camera: fades out over the same time, then rests hidden.
    lightObject->transform()->SetPosition(camera->transform()->position() - camera->transform()->forward() * 50);
    frames.Step(1, 0.1);
    flare.Execute(PassEvent::BeforeRenderingPostProcessing, context);
    EXPECT_EQ(flare.fadeState, 2);
    EXPECT_EQ(flare.fade, 0.0f);
    // State 2 is still reported by the run that reaches zero; it takes one more Execute to arrive
    // at 3.
    flare.Execute(PassEvent::BeforeRenderingPostProcessing, context);
    EXPECT_EQ(flare.fadeState, 3);
}

} // namespace

TEST_F(VolumetricTest, TheTemporaryTakesTheSettingsSizeAsAPercentageOfTheCamera) {
    auto* settings = Zemble::Object::Create<QzFeaturesSettings>();
    made.emplace_back(settings);
    settings->volumeLight->rtSize = RtDimensionSize::Percent30;
    context.featuresSetting = settings;
    QzVolumLightObject* vl = MakeObject(true);
    vl->vLLevel = VLLevel::middle;
    VolumLight feature(vl);
    Zemble::FrameLog::instance().Clear();
    feature.Execute(PassEvent::BeforeRenderingPostProcessing, context);
    ASSERT_EQ(Submitted("VolumLight", Zemble::CommandOp::GetTemporaryRT), 1);
    auto temporaries = Zemble::FrameLog::instance().Filter("VolumLight", Zemble::CommandOp::GetTemporaryRT);
    ASSERT_EQ(temporaries.size(), 1u);
    // The product is cut down, not rounded: a width of 64 would give 19.2 and so 19.
    EXPECT_EQ(temporaries[0]->width, int(0.3 * Cameras::renderWidth));
    EXPECT_EQ(temporaries[0]->height, int(0.3 * Cameras::renderHeight));
    // The context belongs to the base fixture and outlives the settings, which the destructor
    // destroys through made.
    context.featuresSetting = nullptr;
}
