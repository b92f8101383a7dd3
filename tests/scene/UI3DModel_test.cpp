// 3D models in the UI: layers, materials, grey mode, clipping, sorting orders and the late
// arrival of attached effects, on real UI objects, renderers and materials.
#include <gtest/gtest.h>

#include "actors/components/GameObjectAttach.h"
#include "render/materials/MaterialMgr.h"
#include "render/materials/OptimizeShaderKeywordAsset.h"
#include "render/materials/ShaderProperty.h"
#include "platform/engine/animation/ParticleSystem.h"
#include "platform/engine/assets/Material.h"
#include "platform/engine/assets/Shader.h"
#include "platform/engine/core/FrameStepper.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/physics/LayerMask.h"
#include "platform/engine/render/MeshRenderer.h"
#include "platform/engine/render/ParticleSystemRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/RectTransform.h"
#include "render/modules/SRPEffect.h"
#include "scene/UI3DModel.h"
#include "framework/core/GameLayers.h"
#include "ui/OverrideOrderGroupMgr.h"

using namespace Zemble;
using Takrel::UI3DModel;

namespace {

// Holds a canvas panel with an inactive "Stage" that carries the model under test. Pieces placed
// under the stage before it is activated are picked up by the activation. Objects parented later
// have to be handed over with OnAddGameobject, unless they arrive under an attachment that the
// model scans.
class UI3DModelTest : public ::testing::Test {
protected:
    FrameStepper frames;
    Ref<GameObject> stage;
    Ref<UI3DModel> model;

    void SetUp() override {
        LayerMask::SetLayerName(24, "UI3D");
        LayerMask::SetLayerName(25, "UI3DEffect");
        LayerMask::SetLayerName(26, "UI3DTerrain");
        GameObject* root = Node("Panel", nullptr);
        root->AddComponent<Canvas>();
        root->AddComponent<UI::CanvasScaler>();
        stage = Node("Stage", root);
        stage->SetActive(false);
        model = stage->AddComponent<UI3DModel>();
    }
    // The order manager is a shared instance, so it is told of a game stop after each test and the
    // next one does not start with this test's state.
    void TearDown() override { OverrideOrderGroupMgr::Instance().OnGameStop(); }

    static GameObject* Node(const std::string& name, GameObject* parent) {
        GameObject* go = GameObject::Create(name);
        go->AddComponent<RectTransform>();
        if (parent) go->transform()->SetParent(parent->transform(), false);
        return go;
    }
    // Every piece gets a material of its own with queue 2000 and the keyword RIM. These are known
    // starting values: a test can see that the model raised the queue to 3000 and later put 2000
    // back, and that RIM outlasts the model's own keyword changes.
    template <class R = MeshRenderer>
    static R* Piece(const std::string& name, GameObject* parent, int order) {
        GameObject* go = GameObject::Create(name);
        go->transform()->SetParent(parent->transform(), false);
        auto* r = go->AddComponent<R>();
        r->sortingOrder = order;
        Material* m = Material::Create(Shader::Create("Takrel/Model"));
        m->SetRenderQueue(2000);
        m->EnableKeyword("RIM");
        r->SetSharedMaterial(m);
        return r;
    }
    // The model works on clones and not on the shared material, so its effects have to be read
    // here. Gives the clone of the first material slot, as a pointer the caller does not own.
    static Material* Cloned(Renderer* r) { return MaterialMgr::Instance().GetClonedMaterials(r)[0].get(); }
};

} // namespace

// Equal recorded orders share a new order and a gap closes: 5, 5, 7 from base 100 become 100, 100,
// 101. `used` returns the highest offset handed out, here 1, and not the number of orders.
TEST_F(UI3DModelTest, RecordedOrdersBecomeConsecutiveOrdersWithParticlesLastAndCappedBelowTheLastOrder) {
    auto* a = Piece("A", stage.get(), 5);
    auto* b = Piece("B", stage.get(), 5);
    auto* c = Piece("C", stage.get(), 7);
    stage->SetActive(true);
    int used = -1;
    model->SetOverrideOrder(100, 60, 160, used);
    EXPECT_EQ(used, 1);
    EXPECT_EQ(a->sortingOrder, 100);
    EXPECT_EQ(b->sortingOrder, 100);
    EXPECT_EQ(c->sortingOrder, 101);

    GameObject* fx = GameObject::Create("Fx");
    fx->transform()->SetParent(stage->transform(), false);
    fx->AddComponent<ParticleSystem>();
    auto* p = fx->AddComponent<ParticleSystemRenderer>();
    // Order 0 is lower than those of the three meshes, so sorting by the recorded order alone
    // would put the particles first. They get 102 because they come after the meshes whatever
    // their own order is.
    p->sortingOrder = 0;
    model->OnAddGameobject(fx);
    EXPECT_EQ(fx->layer(), GameLayers::UI3DEffect());
    EXPECT_EQ(a->gameObject()->layer(), GameLayers::UI3D());
    model->SetOverrideOrder(100, 60, 160, used);
    EXPECT_EQ(used, 2);
    EXPECT_EQ(p->sortingOrder, 102);

    // From base 158 the meshes take 158 and 159, and the particles would get 160. That is the last
    // order passed in, so they are held at 159 and share it with C.
    model->SetOverrideOrder(158, 60, 160, used);
    for (Renderer* r : std::initializer_list<Renderer*>{a, b, c, p}) EXPECT_LE(r->sortingOrder, 159);
    EXPECT_EQ(a->sortingOrder, 158);
}

// Runs a terrain renderer through each operation that changes other renderers. The shared material
// is checked directly: the same pointer on the renderer means no clone took its place, and the
// missing clip property means nothing was written to the shared one.
TEST_F(UI3DModelTest, ATerrainRendererKeepsLayerAndMaterialsThroughAddGreyClipAndRemove) {
    GameObject* ground = GameObject::Create("Ground");
    ground->SetLayer(GameLayers::UI3DTerrain());
    ground->transform()->SetParent(stage->transform(), false);
    auto* r = ground->AddComponent<MeshRenderer>();
    Material* shared = Material::Create(Shader::Create("Takrel/Terrain"));
    shared->SetRenderQueue(2000);
    r->SetSharedMaterial(shared);
    stage->SetActive(true);
    model->OnAddGameobject(ground);
    model->SetIsGrey(true);
    model->SetIsSupportClip(true);
    model->SetClipRect(Rect(0, 0, 10, 10), true);
    model->OnRemoveGameObject(ground);
    EXPECT_EQ(ground->layer(), GameLayers::UI3DTerrain());
    EXPECT_EQ(r->sharedMaterial(), shared);
    EXPECT_EQ(shared->renderQueue(), 2000);
    EXPECT_FALSE(shared->HasProperty("_EnableClipRect"));
}

TEST_F(UI3DModelTest, GreyAppliesOnceAndDoesNotSurviveADisable) {
    // Gives the grey effect the number 4, which the material must then carry as its
    // _PostEffectType.
    OptimizeShaderKeywordAsset::SetInstance(OptimizeShaderKeywordAsset::Create({{4, "NormalGray"}}));
    auto* r = Piece("A", stage.get(), 0);
    stage->SetActive(true);
    model->SetIsGrey(true);
    Material* m = Cloned(r);
    EXPECT_TRUE(m->IsKeywordEnabled("ENABLE_POST_EFFECT"));
    EXPECT_EQ(m->GetFloat("_PostEffectType"), 4.0f);
    // The keyword is taken off behind the model's back. Setting grey to the value it already has
    // must not write to the material again, so the keyword stays off.
    m->DisableKeyword("ENABLE_POST_EFFECT");
    model->SetIsGrey(true);
    EXPECT_FALSE(m->IsKeywordEnabled("ENABLE_POST_EFFECT"));
    // Disabling clears the grey flag, and enabling does not bring it back. A caller that wants
    // grey after that has to set it anew.
    model->SetEnabled(false);
    model->SetEnabled(true);
    EXPECT_FALSE(model->isGrey);
    // The asset is global, so it is removed again for the tests that follow.
    OptimizeShaderKeywordAsset::SetInstance(nullptr);
}

// The model remembers the child count of an attachment and compares it on timed scans. A higher
// count means that the effect has arrived: its renderers are then taken over and the attachment
// leaves the list.
TEST_F(UI3DModelTest, AnAttachmentIsTakenOverWhenItsEffectArrivesOnAScanAtLeastATenthOfASecondLater) {
    GameObject* holder = GameObject::Create("Holder");
    holder->transform()->SetParent(stage->transform(), false);
    Ref<Game::GameObjectAttach> attach(holder->AddComponent<Game::GameObjectAttach>());
    GameObject::Create("c1")->transform()->SetParent(holder->transform(), false);
    GameObject::Create("c2")->transform()->SetParent(holder->transform(), false);
    stage->SetActive(true);
    ASSERT_EQ(model->attachChildCounts.size(), 1u);
    EXPECT_EQ(model->attachChildCounts[0].childCount, 2);
    EXPECT_EQ(attach->UIModel(), model.get());

    frames.Step(1, 0.2);  // scanned: nothing new yet
    // The effect is put together while detached and joins the holder in a single step, so the
    // count goes from 2 to 3 with the renderer already inside.
    GameObject* effect = GameObject::Create("Effect");
    Ref<Vesk::Rendering::SRP::Modules::SRPEffect> srp(effect->AddComponent<Vesk::Rendering::SRP::Modules::SRPEffect>());
    auto* r = Piece("Spark", effect, 3);
    effect->transform()->SetParent(holder->transform(), false);
    frames.Step(1, 0.05);  // too soon after the last scan
    EXPECT_EQ(model->attachChildCounts.size(), 1u);
    EXPECT_FALSE(model->Manages(r));
    // 0.05 + 0.06 = 0.11 seconds have passed since the last scan, which is past the tenth of a
    // second, so this frame scans again.
    frames.Step(1, 0.06);
    EXPECT_TRUE(model->attachChildCounts.empty());
    EXPECT_TRUE(model->Manages(r));
    EXPECT_EQ(srp->overrideQualityLevel, 0);
    EXPECT_EQ(r->gameObject()->layer(), GameLayers::UI3D());
}

// Explicit removal gives layer and queue back, whereas a renderer found under another model on a
// scan is merely let go. It keeps the UI3D layer and queue 3000 instead of returning to 2000.
TEST_F(UI3DModelTest, ARendererMovedUnderAnotherModelIsDroppedUnrestored) {
    auto* r = Piece("A", stage.get(), 0);
    stage->SetActive(true);
    GameObject* other = Node("Other", stage->transform()->parent()->gameObject());
    Ref<UI3DModel> second(other->AddComponent<UI3DModel>());
    r->transform()->SetParent(other->transform(), false);
    Material* m = Cloned(r);
    frames.Step(1, 0.2);
    EXPECT_FALSE(model->Manages(r));
    EXPECT_EQ(r->gameObject()->layer(), GameLayers::UI3D());
    EXPECT_EQ(m->renderQueue(), 3000);
}

// The last argument says whether the rectangle is valid. Without it clipping goes off, even though
// the rectangle is the same as before.
TEST_F(UI3DModelTest, AnInvalidClipRectangleSwitchesClippingOffAndAnEqualOneTouchesNothing) {
    auto* r = Piece("A", stage.get(), 0);
    stage->SetActive(true);
    model->SetIsSupportClip(true);
    model->SetClipRect(Rect(0, 0, 10, 10), true);
    Material* m = Cloned(r);
    EXPECT_EQ(m->GetFloat("_EnableClipRect"), 1.0f);
    model->SetClipRect(Rect(0, 0, 10, 10), false);
    EXPECT_EQ(m->GetFloat("_EnableClipRect"), 0.0f);
    // 5 is a marker that the model itself would not write. The next call passes other numbers but
    // is invalid again, and two invalid rectangles count as equal, so the material is left alone.
    m->SetFloat("_EnableClipRect", 5.0f);
    model->SetClipRect(Rect(3, 3, 1, 1), false);
    EXPECT_EQ(m->GetFloat("_EnableClipRect"), 5.0f);
}

// A rectangle is in clip space only where a world camera projected it: a release forgets the
// mode, and a model that moves to a canvas without a camera sends world-space rectangles again.
TEST_F(UI3DModelTest, TheClipSpaceModeFollowsTheCanvasWorldCameraAndIsClearedOnRelease) {
    Camera* uiCamera = GameObject::Create("UICamera")->AddComponent<Camera>();
    stage->transform()->parent()->gameObject()->GetComponent<Canvas>()->SetWorldCamera(uiCamera);
    // A second canvas without a world camera, for the stage to move to later.
    GameObject* plain = Node("Plain", nullptr);
    plain->AddComponent<Canvas>();
    plain->AddComponent<UI::CanvasScaler>();
    auto* r = Piece("A", stage.get(), 0);
    stage->SetActive(true);
    model->SetIsSupportClip(true);
    model->SetClipRect(Rect(0, 0, 10, 10), true);
    EXPECT_TRUE(model->isClipSpaceClipRect);
    EXPECT_EQ(Cloned(r)->GetFloat(ShaderProperty::ClipSpaceClipRect()), 1.0f);

    stage->SetActive(false);
    EXPECT_FALSE(model->isClipSpaceClipRect) << "released";
    // Waking does not restore the mode. It comes back with the next rectangle, when the canvas and
    // its camera are looked at again.
    stage->SetActive(true);
    model->SetClipRect(Rect(0, 0, 10, 10), true);
    EXPECT_TRUE(model->isClipSpaceClipRect);

    stage->transform()->SetParent(plain->transform(), false);
    // The rectangle has the same numbers as the last one, but the mode behind it has changed.
    // Skipping it as equal would leave the material reading world-space values as clip space.
    model->SetClipRect(Rect(0, 0, 10, 10), true);
    EXPECT_FALSE(model->isClipSpaceClipRect);
    EXPECT_EQ(Cloned(r)->GetFloat(ShaderProperty::ClipSpaceClipRect()), 0.0f) << "a world-space rectangle in world-space mode";
}

// The hero joins the stage after its activation and after grey was set, so OnAddGameobject has to
// bring layer, queue and grey to it in one go.
TEST_F(UI3DModelTest, RemovalRestoresLayerQueueAndKeywords) {
    GameObject* hero = GameObject::Create("Hero");
    auto* r = Piece("Body", hero, 0);
    stage->SetActive(true);
    hero->transform()->SetParent(stage->transform(), false);
    OptimizeShaderKeywordAsset::SetInstance(OptimizeShaderKeywordAsset::Create({{4, "NormalGray"}}));
    model->SetIsGrey(true);
    model->OnAddGameobject(hero);
    Material* m = Cloned(r);
    EXPECT_EQ(m->renderQueue(), 3000);
    EXPECT_TRUE(m->IsKeywordEnabled("ENABLE_POST_EFFECT"));
    // `m` is the clone fetched before the removal, so the checks below show that the model
    // restores this very material. Only its own grey keyword goes, and RIM stays.
    model->OnRemoveGameObject(hero);
    EXPECT_FALSE(model->Manages(r));
    EXPECT_EQ(r->gameObject()->layer(), GameLayers::Default());
    EXPECT_EQ(m->renderQueue(), 2000);
    EXPECT_FALSE(m->IsKeywordEnabled("ENABLE_POST_EFFECT"));
    EXPECT_TRUE(m->IsKeywordEnabled("RIM"));
    OptimizeShaderKeywordAsset::SetInstance(nullptr);
}
