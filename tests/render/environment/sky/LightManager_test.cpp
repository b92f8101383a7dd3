/*
 * Checks how LightManager turns scene lights into per-slot arrays and writes them to a material.
 * RefreshLights collects the states, then ApplyLightsToMaterial drops states of destroyed lights,
 * fills slots from the usable ones and uploads the arrays, so the refresh has to come first. The
 * lights carry different intensities, which end up in lightColors.w and so tell which light sits
 * in which slot. Several tests apply twice to separate messages given once from those repeated on
 * each call.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/engine/assets/Material.h"
#include "platform/engine/assets/Shader.h"
#include "platform/engine/core/Application.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Object.h"
#include "platform/engine/core/Time.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/render/Light.h"
#include "render/environment/sky/LightManager.h"
#include "render/environment/sky/QzCelestialObject.h"
#include "support/LogCapture.h"

using namespace Vesk::Rendering::Environment;
using Zemble::GameObject;
using Zemble::Light;
using Zemble::Ref;
using Zemble::Vector3;
using Zemble::Vector4;

namespace {

class LightManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        Zemble::Application::SetIsPlaying(true);
        material = Zemble::Material::Create(Zemble::Shader::Create("Fog"));
    }
    void TearDown() override {
        // Immediate destruction, since no frame is stepped here; a light left over would be picked
        // up by the next test's refresh.
        for (auto& o : made) Zemble::Object::DestroyImmediate(o);
        Zemble::Object::DestroyImmediate(material);
    }
    // Makes a directional light pointing straight down. Its shadow strength of 0.7 comes back as
    // lightPowers.z, and celestial adds the component that supplies the multipliers.
    Light* MakeLight(const char* name, float intensity, bool celestial = false) {
        GameObject* go = GameObject::Create(name);
        made.emplace_back(go);
        auto* light = go->AddComponent<Light>();
        light->type = Zemble::LightType::Directional;
        light->intensity = intensity;
        light->shadowStrength = 0.7f;
        go->transform()->SetForward(Vector3::down);
        if (celestial) go->AddComponent<QzCelestialObject>();
        return light;
    }
    std::vector<Ref<GameObject>> made;
    Ref<Zemble::Material> material;
};

TEST_F(LightManagerTest, SlotsFollowUsableLights) {
    Light* a = MakeLight("a", 2);
    Light* b = MakeLight("b", 3);
    Light* point = MakeLight("point", 9);
    // Changed before the refresh, so the point light gets no state although it is the brightest;
    // two states remain of three lights.
    point->type = Zemble::LightType::Point;
    LightManager manager;
    manager.RefreshLights();
    ASSERT_EQ(manager.lightStates.size(), 2u);

    // Disabled after the refresh, so the manager has to notice at write time.
    a->SetEnabled(false);
    manager.ApplyLightsToMaterial(nullptr, material.get());
    // The disabled light keeps its state but the next one takes slot 0.
    EXPECT_EQ(manager.lightStates.size(), 2u);
    EXPECT_EQ(manager.lightColors[0].w, 3);
    // No celestial object: powers (1, 1, shadow, 1), vars z and w left at the cleared 0.
    EXPECT_EQ(manager.lightPowers[0], Vector4(1, 1, 0.7f, 1));
    EXPECT_EQ(manager.lightVars[0], Vector4::zero);
    // The slot stores the direction towards the light, the reverse of its forward: (0, -1, 0)
    // becomes (0, 1, 0), with w at -1.
    EXPECT_EQ(manager.lightPositions[0], Vector4(0, 1, 0, -1));
    const auto& colours = material->GetVectorArray("_WeatherMakerDirLightColor");
    // The full 16 slots are uploaded even with one light in use.
    ASSERT_EQ(colours.size(), 16u);
    EXPECT_EQ(colours[0].w, 3);

    // A destroyed light's state is dropped on the next write.
    Zemble::Object::DestroyImmediate(b->gameObject());
    manager.ApplyLightsToMaterial(nullptr, material.get());
    EXPECT_EQ(manager.lightStates.size(), 1u);
    EXPECT_EQ(manager.lightColors[0], Vector4::zero);  // nothing usable: slot 0 cleared
    (void)a;
}

TEST_F(LightManagerTest, CelestialMultipliersHorizonAndFirstMaterialOnly) {
    Light* sun = MakeLight("sun", 2, true);
    auto* c = sun->GetComponent<QzCelestialObject>();
    c->ShaftMultiplier = 3;
    c->LightPower = 4;
    c->LightMultiplier = 5;
    c->HorizonMultiplier = Vector3(10, 1.5f, 1);
    sun->transform()->SetForward(Vector3(1, -1, 0).normalized());
    LightManager manager;
    manager.RefreshLights();
    manager.ApplyLightsToMaterial(nullptr, material.get());
    EXPECT_EQ(manager.lightVars[0].z, 3);
    // 10 x 2 x (1 - 0.707) = 5.86, clamped to [2, 3.5].
    EXPECT_FLOAT_EQ(manager.lightVars[0].w, 3.5f);
    EXPECT_EQ(manager.lightPowers[0], Vector4(4, 5, 0.7f, 1));
    EXPECT_EQ(material->GetFloat("_WeatherMakerCloudGlobalShadow"), 1);

    auto* other = Zemble::Material::Create(Zemble::Shader::Create("Fog"));
    manager.ApplyLightsToMaterial(nullptr, other);
    EXPECT_EQ(other->GetFloat("_WeatherMakerCloudGlobalShadow2"), 0);
    Zemble::Object::DestroyImmediate(other);

    const Vector4 time = Zemble::Shader::GetGlobalVector("_WeatherMakerTime");
    EXPECT_FLOAT_EQ(time.y, Zemble::Time::timeSinceLevelLoad());
    // w holds the whole seconds of y: 12.7 would give 12. No frame passes between the write and
    // this read, so the clock still matches.
    EXPECT_FLOAT_EQ(time.w, std::trunc(time.y));
}

TEST_F(LightManagerTest, ANegativeHorizonAdditionGivesNoBoost) {
    testsupport::LogCapture log;
    Light* sun = MakeLight("sun", 2, true);
    auto* c = sun->GetComponent<QzCelestialObject>();
    // The upper bound becomes 2 - 1.5 = 0.5, below the lower bound of 2. The result has to fall
    // back to the intensity instead of clamping to a reversed range.
    c->HorizonMultiplier = Vector3(10, -1.5f, 1);
    sun->transform()->SetForward(Vector3(1, -1, 0).normalized());
    LightManager manager;
    manager.RefreshLights();
    manager.ApplyLightsToMaterial(nullptr, material.get());
    // The second write repeats the condition, yet the warning must appear once.
    manager.ApplyLightsToMaterial(nullptr, material.get());
    EXPECT_FLOAT_EQ(manager.lightVars[0].w, 2.0f) << "the intensity itself";
    EXPECT_EQ(log.Count("[LightManager] a negative HorizonMultiplier.y on \"sun\""), 1);
}

TEST_F(LightManagerTest, ViewportFadeAndEmptyListMessage) {
    GameObject* camObject = GameObject::Create("cam");
    made.emplace_back(camObject);
    auto* camera = camObject->AddComponent<Zemble::Camera>();
    Light* light = MakeLight("l", 2);
    light->transform()->SetPosition(Vector3(0, 0, 10));  // straight ahead: the centre
    LightManager manager;
    manager.RefreshLights();
    manager.ApplyLightsToMaterial(camera, material.get());
    EXPECT_NEAR(manager.lightViewportPositions[0].x, 0.5f, 1e-4f);
    // At the centre of the view the light keeps its full intensity of 2 in w.
    EXPECT_NEAR(manager.lightViewportPositions[0].w, 2.0f, 1e-4f);
    light->transform()->SetPosition(Vector3(0, 0, -10));  // behind: far from the centre
    light->transform()->SetPosition(Vector3(1000, 0, 10));
    manager.ApplyLightsToMaterial(camera, material.get());
    // With x at 1000 and a depth of 10 the light is far outside the view, so w fades from 2 to 0.
    EXPECT_NEAR(manager.lightViewportPositions[0].w, 0.0f, 1e-4f);

    testsupport::LogCapture log;
    LightManager empty;
    // This manager was never refreshed and so has no states, whatever lights the scene holds. Its
    // message comes on each call, unlike the single warnings in the neighbouring tests.
    empty.ApplyLightsToMaterial(camera, material.get());
    empty.ApplyLightsToMaterial(camera, material.get());
    EXPECT_EQ(log.Count("没有灯光，请检查"), 2);
}

TEST_F(LightManagerTest, SeventeenthLightGetsNoSlotAndOneWarning) {
    // Intensities run from 1 to 17 in creation order, so slot 15 must hold 16 and the light with
    // 17 is the one left out.
    for (int i = 0; i < 17; ++i) MakeLight("l", float(i + 1));
    LightManager manager;
    manager.RefreshLights();
    testsupport::LogCapture log;
    manager.ApplyLightsToMaterial(nullptr, material.get());
    manager.ApplyLightsToMaterial(nullptr, material.get());
    EXPECT_EQ(log.Count(Zemble::LogType::Warning), 1);
    EXPECT_EQ(manager.lightColors[15].w, 16);
}

} // namespace
