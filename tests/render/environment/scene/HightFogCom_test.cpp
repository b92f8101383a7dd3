/*
 * Checks how the fog component chooses the material its render feature draws with. The feature
 * starts with the assigned material; the first real rate change swaps in a private copy, so the
 * shared asset is never written. The feature exists while the component is active, and SetMaterial
 * depends on it. The last test lets HightFogController drive the rate from the main camera's
 * height.
 */
#include <gtest/gtest.h>

#include "platform/engine/assets/Material.h"
#include "platform/engine/assets/Shader.h"
#include "platform/engine/core/FrameStepper.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Object.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/render/Camera.h"
#include "render/environment/scene/HightFogCom.h"
#include "render/environment/scene/HightFogController.h"
#include "render/pipeline/frame/Features.h"

using Vesk::Rendering::HightFogCom;
using Vesk::Rendering::HightFogController;
using namespace Vesk::Rendering::SRP;
using Zemble::GameObject;
using Zemble::Material;
using Zemble::Ref;

namespace {

class HightFogTest : public ::testing::Test {
protected:
    // Gives the material a rate of 0.05, which differs from the rates the tests set, so a reset
    // can be told from a change. The component gets its material while the object is inactive,
    // because the feature picks it up on activation.
    void SetUp() override {
        Features::ResetInstance();
        fogMaterial = Material::Create(Zemble::Shader::Create("Test/HightFog"));
        fogMaterial->SetFloat(HightFogCom::fogRateID(), 0.05f);
        go = GameObject::Create("fog");
        go->SetActive(false);
        fog = go->AddComponent<HightFogCom>();
        fog->material = fogMaterial;
        go->SetActive(true);
    }
    // The frame step lets the destruction take effect before the Features instance is replaced.
    void TearDown() override {
        Zemble::Object::Destroy(go.get());
        frames.Step(1);
        Features::ResetInstance();
    }
    // Null while the component is disabled, as there is no feature then.
    Material* Drawn() const { return fog->hightFogFeature() ? fog->hightFogFeature()->material.get() : nullptr; }
    // Dereferences Drawn() unchecked, so call it only while the feature exists and has a material.
    float DrawnRate() const { return Drawn()->GetFloat(HightFogCom::fogRateID()); }

    Zemble::FrameStepper frames;
    Ref<Material> fogMaterial;
    Ref<GameObject> go;
    Ref<HightFogCom> fog;
};

TEST_F(HightFogTest, EnablingRegistersTheFeatureForTheMainCameraBeforePostProcessing) {
    const auto& items = Features::Instance().items();
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].feature, fog->hightFogFeature());
    EXPECT_EQ(items[0].featureName, "HightFog");
    EXPECT_EQ(items[0].cameraTags, CameraTagFlag::MainCamera);
    EXPECT_EQ(items[0].passEvent, PassEvent::BeforeRenderingPostProcessing);
    EXPECT_TRUE(items[0].includeSceneCamera);
    EXPECT_EQ(Drawn(), fogMaterial.get());
    go->SetActive(false);
    EXPECT_TRUE(Features::Instance().items().empty());
    EXPECT_EQ(fog->hightFogFeature(), nullptr);
}

TEST_F(HightFogTest, RatesGoThroughACopyOfTheMaterial) {
    // Setting the rate it already has returns without making a copy, so the feature keeps drawing
    // the assigned material with 0.05.
    fog->SetFogRate(0.0f);
    EXPECT_EQ(fog->fogMaterialInstance(), nullptr) << "0 is the current rate of a fresh component";
    EXPECT_EQ(Drawn(), fogMaterial.get());

    fog->SetFogRate(0.3f);
    ASSERT_NE(fog->fogMaterialInstance(), nullptr);
    EXPECT_EQ(Drawn(), fog->fogMaterialInstance());
    EXPECT_FLOAT_EQ(DrawnRate(), 0.3f);
    EXPECT_FLOAT_EQ(fogMaterial->GetFloat(HightFogCom::fogRateID()), 0.05f) << "the original stays";

    // The reset reads 0.05 back from the untouched original and writes it into the copy, which
    // works only because SetFogRate never wrote to the original.
    fog->ResetFogRate();
    EXPECT_EQ(Drawn(), fog->fogMaterialInstance()) << "the copy stays in use";
    EXPECT_FLOAT_EQ(DrawnRate(), 0.05f);

    // Picks a rate unlike both 0.05 and the 0.9 of the next material, so the check after
    // SetMaterial shows which of the three won.
    fog->SetFogRate(0.4f);
    Ref<Material> night = Material::Create(Zemble::Shader::Create("Test/NightFog"));
    night->SetFloat(HightFogCom::fogRateID(), 0.9f);
    // A Ref turns false once its object is destroyed and does not keep it alive, so it can watch
    // the old copy go.
    Ref<Material> oldCopy = fog->fogMaterialInstance();
    fog->SetMaterial(night.get());
    EXPECT_EQ(fog->material.get(), night.get());
    EXPECT_NE(Drawn(), night.get()) << "a copy of the new material";
    EXPECT_FLOAT_EQ(DrawnRate(), 0.4f) << "keeps the current rate";
    frames.Step(1);
    EXPECT_FALSE(oldCopy) << "the old copy is destroyed";
}

TEST_F(HightFogTest, SetMaterialWithoutACopyHandsTheMaterialItselfAndNeedsTheFeature) {
    Ref<Material> other = Material::Create(Zemble::Shader::Create("Test/Other"));
    fog->SetMaterial(other.get());
    EXPECT_EQ(Drawn(), other.get());
    go->SetActive(false);
    // The component is inactive and has no feature, so the call is dropped and does not take
    // effect on the next activation either.
    fog->SetMaterial(fogMaterial.get());
    EXPECT_EQ(fog->material.get(), other.get()) << "no feature: nothing stored";
}

TEST_F(HightFogTest, AfterARestartTheSameRateAppliesAgain) {
    fog->SetFogRate(0.2f);
    go->SetActive(false);
    // The remembered rate must be cleared by the restart. If 0.2 were still held as current, the
    // second SetFogRate(0.2f) would count as no change and the new feature would stay at 0.05.
    go->SetActive(true);
    EXPECT_EQ(Drawn(), fogMaterial.get()) << "a new feature with the serialised material";
    fog->SetFogRate(0.2f);
    ASSERT_NE(fog->fogMaterialInstance(), nullptr);
    EXPECT_FLOAT_EQ(DrawnRate(), 0.2f);
}

TEST_F(HightFogTest, TheControllerRaisesTheRateAtOrBelowItsHeight) {
    auto* cameraObject = GameObject::Create("main");
    cameraObject->SetTag("MainCamera");
    cameraObject->AddComponent<Zemble::Camera>();
    // The controller is added while the object is inactive so that height and fogRate are set
    // before it first runs.
    go->SetActive(false);
    auto* controller = go->AddComponent<HightFogController>();
    controller->height = 5.0f;
    controller->fogRate = 0.6f;
    go->SetActive(true);

    // The comparison includes the limit: y = 5 with height 5 gives 0.6, while 5.01 goes back to
    // the original 0.05, still through the copy.
    cameraObject->transform()->SetPosition(Zemble::Vector3(0, 5, 0));
    frames.Step(1);
    EXPECT_FLOAT_EQ(DrawnRate(), 0.6f) << "exactly at the height counts as below";
    cameraObject->transform()->SetPosition(Zemble::Vector3(0, 5.01f, 0));
    frames.Step(1);
    EXPECT_FLOAT_EQ(DrawnRate(), 0.05f);
    EXPECT_EQ(Drawn(), fog->fogMaterialInstance());
    // TearDown destroys only the fog object, so this test removes its own camera.
    Zemble::Object::Destroy(cameraObject);
}

} // namespace
