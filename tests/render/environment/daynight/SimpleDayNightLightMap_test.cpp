/*
 * Checks two components that change a renderer's materials with the day and night state. One puts
 * copies of the shared materials on the renderer and sets keywords and a second light map on them,
 * the other swaps in a whole night material. Both listen to the SimpleDayNightManager singleton
 * while enabled and put the original materials back when disabled. Because the manager outlives a
 * test, its flags are reset around each one.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/engine/assets/Material.h"
#include "platform/engine/assets/Shader.h"
#include "platform/engine/assets/Texture2D.h"
#include "platform/engine/core/FrameStepper.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Object.h"
#include "platform/engine/render/MeshRenderer.h"
#include "render/environment/daynight/SimpleDayNightConstantsBuffer.h"
#include "render/environment/daynight/SimpleDayNightLightMap.h"
#include "render/environment/daynight/SimpleDayNightManager.h"
#include "render/environment/daynight/SimpleDayNightMaterial.h"
#include "render/modules/lod/ILodLevelListener.h"

using namespace Vesk::Rendering::SimpleDayNight;
using Zemble::GameObject;
using Zemble::Material;
using Zemble::Ref;
using Zemble::Texture2D;
using Zemble::Vector2;
using Constants = SimpleDayNightConstantsBuffer;

namespace {

// Leaves the object inactive after SetUp, so that each test can choose the manager's state and the
// component's fields before enabling it.
class LightMapTest : public ::testing::Test {
protected:
    void SetUp() override {
        Reset();
        auto* shader = Zemble::Shader::Create("Test/Lit");
        a = Material::Create(shader);
        b = Material::Create(shader);
        go = GameObject::Create("rock");
        renderer = go->AddComponent<Zemble::MeshRenderer>();
        renderer->SetSharedMaterials({a, b});
        // Deactivated before the component is added, so that it is not enabled until its light
        // map, scale and offset are filled in.
        go->SetActive(false);
        lightMap = go->AddComponent<SimpleDayNightLightMap>();
        night = Zemble::Object::Create<Texture2D>(4, 4);
        lod1 = Zemble::Object::Create<Texture2D>(2, 2);
        lightMap->lightMap = night;
        lightMap->scale = Vector2(0.5f, 0.25f);
        lightMap->offset = Vector2(0.1f, 0.2f);
    }
    // Destroy takes effect in the frame step, so the component is gone before Reset changes the
    // flags it listens to.
    void TearDown() override {
        Zemble::Object::Destroy(go);
        frames.Step(1);
        Reset();
    }
    static void Reset() {
        auto& m = SimpleDayNightManager::Instance();
        m.SetIsNight(false);
        m.SetIsActive(false);
        m.SetIsTransition(false);
    }
    // Active is set last, so that when it goes from off to on, listeners already find the new
    // night and transition flags.
    static void State(bool active, bool night, bool transition) {
        auto& m = SimpleDayNightManager::Instance();
        m.SetIsNight(night);
        m.SetIsTransition(transition);
        m.SetIsActive(active);
    }
    // Plain pointers without ownership: they must not be used after the component is disabled,
    // which destroys the copies.
    std::vector<Material*> Instances() const {
        std::vector<Material*> out;
        for (auto& m : lightMap->instanceMaterials()) out.push_back(m.get());
        return out;
    }

    Zemble::FrameStepper frames;
    Ref<Material> a, b;
    Ref<GameObject> go;
    Ref<Zemble::MeshRenderer> renderer;
    Ref<SimpleDayNightLightMap> lightMap;
    Ref<Texture2D> night, lod1;
};

TEST_F(LightMapTest, KeywordsFollowTheStateOnTheRenderersOwnCopies) {
    go->SetActive(true);
    ASSERT_EQ(Instances().size(), 2u);
    EXPECT_NE(Instances()[0], a.get());
    EXPECT_EQ(renderer->sharedMaterials()[0].get(), Instances()[0]);
    EXPECT_EQ(Instances()[0]->GetTexture(Constants::SecondaryLightmap()), nullptr) << "no cycle yet: untouched";

    struct Case {
        bool night, transition, secondary, nightOnly;
    };
    // A transition sets only the transition keyword, by day or night. Settled night sets both
    // keywords and settled day neither. The day case runs last, yet the texture checks below still
    // find the night map on the copies, so clearing the keywords does not remove it.
    for (Case c : {Case{false, true, true, false}, Case{true, true, true, false}, Case{true, false, true, true},
                   Case{false, false, false, false}}) {
        State(true, c.night, c.transition);
        for (Material* m : Instances()) {
            EXPECT_EQ(m->IsKeywordEnabled(Constants::TransitionKeyword), c.secondary) << c.night << c.transition;
            EXPECT_EQ(m->IsKeywordEnabled(Constants::NightKeyword), c.nightOnly) << c.night << c.transition;
        }
    }
    for (Material* m : Instances()) {
        EXPECT_EQ(m->GetTexture(Constants::SecondaryLightmap()), night.get());
        EXPECT_EQ(m->GetTextureScale(Constants::SecondaryLightmap()), Vector2(0.5f, 0.25f));
        EXPECT_EQ(m->GetTextureOffset(Constants::SecondaryLightmap()), Vector2(0.1f, 0.2f));
    }
    // The originals were never touched.
    EXPECT_FALSE(a->IsKeywordEnabled(Constants::TransitionKeyword));
    EXPECT_EQ(a->GetTexture(Constants::SecondaryLightmap()), nullptr);
}

TEST_F(LightMapTest, SetLodLevelSwitchesOnlyToALevelWithAnEntry) {
    // The first two numbers of the vector are the scale and the last two the offset, as the checks
    // for level 1 show.
    lightMap->lightMapLodInfoList = {{1, lod1, Zemble::Vector4(2, 3, 0.5f, 0.75f)}};
    State(true, true, false);
    go->SetActive(true);
    auto* listener = go->GetComponent<Vesk::Rendering::SRP::LOD::ILodLevelListener>();
    ASSERT_EQ(listener, static_cast<Vesk::Rendering::SRP::LOD::ILodLevelListener*>(lightMap.get()));

    lightMap->lightMap = nullptr;  // would show if the same level were applied again
    listener->SetLodLevel(0);
    EXPECT_EQ(lightMap->lightMap.get(), nullptr) << "the current level does nothing";
    lightMap->lightMap = night;

    // The level is recorded even without an entry, while map, scale and offset keep their values.
    listener->SetLodLevel(2);
    EXPECT_EQ(lightMap->lodLevel, 2);
    EXPECT_EQ(lightMap->lightMap.get(), night.get()) << "no entry: the maps stay";

    listener->SetLodLevel(1);
    EXPECT_EQ(lightMap->lightMap.get(), lod1.get());
    EXPECT_EQ(lightMap->scale, Vector2(2, 3));
    EXPECT_EQ(lightMap->offset, Vector2(0.5f, 0.75f));
    for (Material* m : Instances()) {
        EXPECT_EQ(m->GetTexture(Constants::SecondaryLightmap()), lod1.get());
        EXPECT_EQ(m->GetTextureScale(Constants::SecondaryLightmap()), Vector2(2, 3));
    }
}

TEST_F(LightMapTest, DisablingRestoresTheSharedMaterialsAndDestroysTheCopies) {
    State(true, false, true);
    go->SetActive(true);
    // Held as Refs because these read as empty once their object is destroyed, where plain
    // pointers would dangle.
    std::vector<Ref<Material>> copies(lightMap->instanceMaterials().begin(), lightMap->instanceMaterials().end());
    go->SetActive(false);
    ASSERT_EQ(renderer->sharedMaterials().size(), 2u);
    EXPECT_EQ(renderer->sharedMaterials()[0].get(), a.get());
    EXPECT_EQ(renderer->sharedMaterials()[1].get(), b.get());
    // The copies are destroyed with the frame step, not inside SetActive(false).
    frames.Step(1);
    for (auto& copy : copies) EXPECT_FALSE(copy) << "the copies are gone";
    // Unsubscribed: a later change reaches nothing (the destroyed copies would crash it).
    State(true, true, false);
}

TEST(SimpleDayNightMaterial, TheNightMaterialReplacesTheDayOneWhileItIsNight) {
    Zemble::FrameStepper frames;
    auto& m = SimpleDayNightManager::Instance();
    m.SetIsNight(false);
    m.SetIsActive(false);
    auto* shader = Zemble::Shader::Create("Test/Lit");
    Ref<Material> day = Material::Create(shader), nightMat = Material::Create(shader);
    auto* go = GameObject::Create("lamp");
    auto* renderer = go->AddComponent<Zemble::MeshRenderer>();
    renderer->SetSharedMaterial(day.get());
    go->SetActive(false);
    auto* swap = go->AddComponent<SimpleDayNightMaterial>();
    swap->nightMaterial = nightMat;
    go->SetActive(true);

    // The night flag alone does nothing. The swap happens when the cycle becomes active, and from
    // then on each change of the night flag moves the renderer between the two materials.
    m.SetIsNight(true);
    EXPECT_EQ(renderer->sharedMaterial(), day.get()) << "no cycle active";
    m.SetIsActive(true);
    EXPECT_EQ(renderer->sharedMaterial(), nightMat.get());
    m.SetIsNight(false);
    EXPECT_EQ(renderer->sharedMaterial(), day.get());
    m.SetIsNight(true);
    go->SetActive(false);
    EXPECT_EQ(renderer->sharedMaterial(), day.get()) << "disabling puts the day material back";
    // The flag goes off and on again because setting it to the value it already has would raise no
    // event and prove nothing.
    m.SetIsNight(false);
    m.SetIsNight(true);
    EXPECT_EQ(renderer->sharedMaterial(), day.get()) << "unsubscribed";
    m.SetIsNight(false);
    // The manager is shared by the whole process, so its flags are put back for the tests that
    // follow.
    m.SetIsActive(false);
    Zemble::Object::Destroy(go);
    frames.Step(1);
}

} // namespace
