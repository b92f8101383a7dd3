/*
 * Covers a projected shadow, the UI shadow that configures such a projector below its own object,
 * and a decal that drops onto the ground. Enabling the projected shadow registers a feature with
 * the shared feature list and turns the projector along the light; after that it follows its
 * target frame by frame. The components act as soon as they are enabled, so the tests put lights,
 * layer names and fields in place first.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/engine/assets/Material.h"
#include "platform/engine/assets/Shader.h"
#include "platform/engine/assets/Texture2D.h"
#include "platform/engine/core/FrameStepper.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Object.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/math/Quaternion.h"
#include "platform/engine/physics/BoxCollider.h"
#include "platform/engine/physics/LayerMask.h"
#include "platform/engine/physics/Physics.h"
#include "platform/engine/render/Light.h"
#include "platform/engine/render/MeshRenderer.h"
#include "platform/engine/render/Projector.h"
#include "render/environment/scene/DecalTexture.h"
#include "render/environment/scene/ShadowProjector.h"
#include "render/environment/scene/UI3DShadow.h"
#include "render/pipeline/frame/Features.h"
#include "support/LogCapture.h"

using namespace Vesk::Rendering;
using namespace Vesk::Rendering::SRP;
using Zemble::GameObject;
using Zemble::Material;
using Zemble::Ref;
using Zemble::Vector3;

namespace {

bool Near(const Vector3& a, const Vector3& b) { return (a - b).magnitude() < 1e-4f; }

// Makes a chain in which each name is the child of the one before, and returns the innermost
// object, or null for an empty list.
GameObject* Path(const std::vector<const char*>& names) {
    GameObject* parent = nullptr;
    for (const char* name : names) {
        auto* go = GameObject::Create(name);
        if (parent) go->transform()->SetParent(parent->transform());
        parent = go;
    }
    return parent;
}

class ShadowProjectorTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Features and layer names are shared state that outlives a test, so both are reset here
        // and in TearDown.
        Features::ResetInstance();
        Zemble::LayerMask::ResetNames();
        // The masks in the tests are bits at these numbers: CastShadow is 1 << 9, or 512, and UI3D
        // is 1 << 10, or 1024.
        Zemble::LayerMask::SetLayerName(9, "CastShadow");
        Zemble::LayerMask::SetLayerName(10, "UI3D");
        shader = Zemble::Shader::Create("Test/Shadow");
        caster = Material::Create(shader);
        receive = Material::Create(shader);
    }
    void TearDown() override {
        // The step comes first so that objects queued by Destroy are gone before the shared state
        // is reset.
        frames.Step(1);
        Features::ResetInstance();
        Zemble::LayerMask::ResetNames();
    }
    ShadowProjector* Make(bool ui, GameObject* parent = nullptr) {
        auto* go = GameObject::Create("shadow");
        if (parent) go->transform()->SetParent(parent->transform());
        // Kept inactive while it is filled in, because enabling is what registers the feature and
        // uses the materials and the UI flag. SetActive(true) then starts it with all of them set.
        go->SetActive(false);
        go->AddComponent<Zemble::Projector>();
        auto* p = go->AddComponent<ShadowProjector>();
        p->shadowCaster = caster;
        p->shadowReceive = receive;
        p->isUIProjector = ui;
        go->SetActive(true);
        return p;
    }

    Zemble::FrameStepper frames;
    testsupport::LogCapture log;
    Zemble::Shader* shader = nullptr;
    Ref<Material> caster, receive;
};

TEST_F(ShadowProjectorTest, EnablingRegistersTheShadowForTheMainOrTheUICamera) {
    for (bool ui : {false, true}) {
        // The Destroy at the end of a round takes effect with a frame, and none is stepped here,
        // so this reset is what makes the count of one hold in the second round.
        Features::ResetInstance();
        ShadowProjector* p = Make(ui);
        const auto& items = Features::Instance().items();
        ASSERT_EQ(items.size(), 1u);
        EXPECT_EQ(items[0].cameraTags, ui ? CameraTagFlag::UICamera : CameraTagFlag::MainCamera);
        EXPECT_EQ(items[0].passEvent, PassEvent::BeforeEarlyDrawPass);
        EXPECT_EQ(items[0].featureName, "SceneShadowProjector");
        EXPECT_FALSE(items[0].includeSceneCamera);
        ShadowProject* s = p->shadowProject();
        EXPECT_EQ(s->isDrawReceiver, !ui);
        EXPECT_EQ(s->isTransparentQueue, ui);
        EXPECT_EQ(s->rtDimensionSize, ui ? RtDimensionSize::Full : RtDimensionSize::Percent50);
        EXPECT_EQ(s->casterLayers, 1 << 9) << "\"CastShadow\" by default";
        EXPECT_EQ(s->casterMaterial.get(), caster.get());
        EXPECT_EQ(p->GetComponent<Zemble::Projector>()->material.get(), receive.get());
        EXPECT_TRUE(log.Contains("not found Hero light"));

        p->gameObject()->SetActive(false);
        EXPECT_TRUE(Features::Instance().items().empty());
        p->gameObject()->SetActive(true);
        EXPECT_EQ(Features::Instance().items()[0].feature, s) << "the same feature again";
        Zemble::Object::Destroy(p->gameObject());
    }
}

TEST_F(ShadowProjectorTest, TheLightIsLookedUpBySunThenMainSunThenHeroLight) {
    GameObject* hero = Path({"Main", "Hero light"});
    // Set before the projector exists, since it takes its direction while it is being enabled.
    hero->transform()->SetForward(Vector3(1, 0, 0));
    ShadowProjector* p = Make(false);
    EXPECT_TRUE(Near(p->transform()->forward(), Vector3(1, 0, 0)));
    EXPECT_FALSE(log.Contains("not found Hero light"));

    // The hero light stays in the scene, so this also shows that weath/sun is preferred to it.
    GameObject* sun = Path({"weath", "sun"});
    sun->transform()->SetForward(Vector3(0, -1, 0));
    EXPECT_EQ(ShadowProjector::FindLightObject(), sun);
    // A zero direction falls back to the light object's.
    p->SetLightForward(0, 0, 0);
    EXPECT_TRUE(Near(p->lightForward(), Vector3(0, -1, 0)));
    EXPECT_TRUE(Near(p->transform()->forward(), Vector3(0, -1, 0)));
    p->SetLightForward(0, 0, 1);
    EXPECT_TRUE(Near(p->transform()->forward(), Vector3(0, 0, 1)));
}

TEST_F(ShadowProjectorTest, TheReplaceFlagWaitsForTheNextSetUp) {
    ShadowProjector* p = Make(false);
    p->SetIsReplaceShadow(false);
    EXPECT_EQ(p->shadowProject()->casterMaterial.get(), caster.get()) << "nothing changes yet";
    // Setting the layers runs the set-up again, which is when the flag stored above is applied.
    // The order of the names has no effect, and the unknown one adds no bit: 512 + 1024 = 1536.
    p->SetCullingMasks({"UI3D", "CastShadow", "NoSuchLayer"});
    EXPECT_EQ(p->shadowProject()->casterMaterial.get(), nullptr) << "casters draw with their own materials";
    EXPECT_EQ(p->shadowProject()->casterLayers, (1 << 9) | (1 << 10));
}

TEST_F(ShadowProjectorTest, EveryFrameItFollowsTheTargetAlongItsForward) {
    ShadowProjector* p = Make(false);
    auto* target = GameObject::Create("hero")->transform();
    target->SetPosition(Vector3(1, 2, 3));
    p->SetTarget(target);
    p->offset = -5.0f;
    p->SetLightForward(0, -1, 0);
    frames.Step(1);
    // The position is the target plus forward times offset: (1, 2, 3) + (0, -1, 0) * -5 = (1, 7,
    // 3). A negative offset thus puts the projector on the side the light comes from.
    EXPECT_TRUE(Near(p->transform()->position(), Vector3(1, 7, 3))) << p->transform()->position();
    EXPECT_TRUE(Near(p->transform()->forward(), Vector3(0, -1, 0)));
}

TEST_F(ShadowProjectorTest, TheUIShadowSetsUpTheProjectorBelowIt) {
    auto* model = GameObject::Create("model");
    auto* lightObject = GameObject::Create("light");
    lightObject->transform()->SetParent(model->transform());
    lightObject->transform()->SetForward(Vector3(0, 0, -1));
    lightObject->AddComponent<Zemble::Light>();
    lightObject->SetActive(false);  // inactive lights count
    ShadowProjector* p = Make(true, model);
    // Turned off first, so that the true found below must have been set by the UI shadow.
    p->SetIsReplaceShadow(false);
    // Added last, because it looks for the projector and the light below it while it is being
    // added.
    auto* ui = model->AddComponent<UI3DShadow>();
    ASSERT_EQ(ui->shadowProjector(), p);
    EXPECT_TRUE(p->isReplaceShadow());
    EXPECT_TRUE(Near(p->transform()->forward(), Vector3(0, 0, -1)));
    EXPECT_EQ(p->shadowProject()->casterLayers, 1 << 10);
    auto* target = GameObject::Create("t")->transform();
    ui->SetTarget(target);
    EXPECT_EQ(p->target.get(), target);

    // Nothing below: nothing happens, and a target is ignored.
    auto* lonely = GameObject::Create("lonely")->AddComponent<UI3DShadow>();
    EXPECT_EQ(lonely->shadowProjector(), nullptr);
    lonely->SetTarget(target);
}

class DecalTest : public ::testing::Test {
protected:
    void SetUp() override {
        Zemble::LayerMask::ResetNames();
        Zemble::LayerMask::SetLayerName(8, "Walkable");
    }
    void TearDown() override {
        frames.Step(1);
        Zemble::LayerMask::ResetNames();
    }
    static void Ground(float top, int layer) {
        auto* go = GameObject::Create("ground");
        go->SetLayer(layer);
        // The box reaches 0.5 above its centre, so a top of 3 puts the centre at 2.5.
        go->transform()->SetPosition(Vector3(0, top - 0.5f, 0));
        go->AddComponent<Zemble::BoxCollider>();
    }
    Zemble::FrameStepper frames;
};

TEST_F(DecalTest, ItLandsOnTheHigherWalkableAndSnapsAgainOnlyPastATenth) {
    Ground(1.0f, 8);
    Ground(3.0f, 8);
    Ground(6.0f, 0);  // not walkable
    // The decal casts as soon as it is added, before any step, so the new collider positions have
    // to be handed to physics by an explicit call.
    Zemble::Physics::SyncTransforms();
    auto* go = GameObject::Create("decal");
    go->transform()->SetPosition(Vector3(0, 20, 0));
    auto* decal = go->AddComponent<DecalTexture>();
    EXPECT_TRUE(Near(go->transform()->position(), Vector3(0, 3, 0))) << go->transform()->position();
    EXPECT_TRUE(Near(decal->lastGroundPosition(), Vector3(0, 3, 0)));

    // The counter is static, so only its change is compared. The first move is sqrt(0.0081 +
    // 0.0016), about 0.098, long and causes no cast; the second also lifts the decal by 0.5, is
    // well past 0.1 and causes exactly one.
    const int casts = DecalTexture::castCount();
    go->transform()->SetPosition(Vector3(0.09f, 3, 0.04f));  // moved by less than 0.1
    frames.Step(1);
    EXPECT_EQ(DecalTexture::castCount(), casts);
    go->transform()->SetPosition(Vector3(0.2f, 3.5f, 0));
    frames.Step(1);
    EXPECT_EQ(DecalTexture::castCount(), casts + 1);
    EXPECT_TRUE(Near(go->transform()->position(), Vector3(0.2f, 3, 0)));

    // No ground below: the decal stays where it is.
    go->transform()->SetPosition(Vector3(50, 7, 0));
    frames.Step(1);
    EXPECT_TRUE(Near(go->transform()->position(), Vector3(50, 7, 0)));
}

TEST_F(DecalTest, TheTextureGoesOntoItsOwnMaterialOnlyWhenItChanges) {
    auto* go = GameObject::Create("decal");
    auto* renderer = go->AddComponent<Zemble::MeshRenderer>();
    Ref<Material> shared = Material::Create(Zemble::Shader::Create("Test/Decal"));
    renderer->SetSharedMaterial(shared.get());
    go->SetActive(false);
    auto* decal = go->AddComponent<DecalTexture>();
    decal->autoToGronud = false;
    Ref<Zemble::Texture2D> first = Zemble::Object::Create<Zemble::Texture2D>(2, 2);
    decal->mainTexture = first;
    go->SetActive(true);
    frames.Step(1);  // Start
    // Read after the step, by when the renderer holds the decal's own material in place of the
    // shared one.
    Material* own = renderer->sharedMaterial();
    EXPECT_NE(own, shared.get());
    EXPECT_EQ(own->GetTexture("_MainTex"), first.get());
    EXPECT_EQ(shared->GetTexture("_MainTex"), nullptr);

    // Cleared by hand as a probe: if setting the same texture wrote to the material, the texture
    // would show up here again.
    own->SetTexture("_MainTex", nullptr);
    decal->SetMainTexture(first.get());  // the same texture: the material is not touched
    EXPECT_EQ(own->GetTexture("_MainTex"), nullptr);
    Ref<Zemble::Texture2D> second = Zemble::Object::Create<Zemble::Texture2D>(2, 2);
    decal->SetMainTexture(second.get());
    EXPECT_EQ(own->GetTexture("_MainTex"), second.get());
    EXPECT_EQ(decal->MainTexture(), second.get());
}

} // namespace
