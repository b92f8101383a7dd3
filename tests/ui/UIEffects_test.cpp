// UI effects on real canvases, renderers and materials: order slots, clip rectangles, canvas
// group alpha, bloom counting and stencil writes through a material service over the renderers'
// own copies; real-time particles while paused; the clear-mask graphic under a mask; the
// particle graphic's quads and UVs.
#include <gtest/gtest.h>

#include <climits>
#include <map>
#include <string>
#include <vector>

#include "platform/engine/animation/ParticleSystem.h"
#include "platform/engine/assets/Material.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Time.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/render/MeshRenderer.h"
#include "platform/engine/render/ParticleSystemRenderer.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/ui/Mask.h"
#include "platform/ui/StencilMaterial.h"
#include "platform/ui/VertexHelper.h"
#include "tests/support/UITestSupport.h"
#include "ui/ClearMaskGraphic.h"
#include "ui/GameUIServices.h"
#include "ui/Glintfield.h"
#include "ui/OverrideOrderGroupMgr.h"
#include "ui/UIEffect.h"
#include "ui/UIEffectStencil.h"
#include "ui/UIGrey.h"
#include "ui/UIOverrideOrder.h"

using namespace Zemble;

namespace {

// The material service the tests install: the renderer's own copy, remembering the shared
// material it replaced, and that material given back on resume.
struct OwnCopies {
    // Keyed by renderer, with an entry just while that renderer uses its own copy. The Ref keeps
    // hold of the replaced material until it is given back.
    std::map<const Renderer*, Ref<Material>> shared;
    int resumed = 0;
    void Install() {
        // Both lambdas capture this object, so it has to outlive their use; the fixture's TearDown
        // resets the services while its members still exist.
        GameUIServices::Get().clonedMaterialQuery = [this](Renderer* r) -> Material* {
            // The shared material is recorded on the first request alone. After that the
            // renderer's shared material is its own copy, and recording again would lose the one
            // to give back.
            if (!shared.count(r)) shared[r] = r->sharedMaterial();
            return r->material();
        };
        GameUIServices::Get().resumeSharedMaterialsCall = [this](Renderer* r) {
            auto it = shared.find(r);
            if (it == shared.end()) return;
            r->SetSharedMaterial(it->second.get());
            // Erasing the entry lets a later request record the shared material afresh. A second
            // resume for the same renderer then finds nothing and is not counted.
            shared.erase(it);
            ++resumed;
        };
    }
};

// Gives each test a canvas at order 100, a base material with known stencil values and a material
// service. Effects built on it can be checked for writing to copies while the base stays as it
// was.
class UIEffects : public ::testing::Test {
protected:
    UITests::UIScene scene;
    OwnCopies copies;
    Ref<Material> baseMaterial;

    void SetUp() override {
        scene.canvas->gameObject()->AddComponent<UI::CanvasScaler>();
        scene.canvas->SetSortingOrder(100);
        baseMaterial = Material::Create(static_cast<Shader*>(nullptr));
        // Start values for the stencil properties, so a later change on a copy can be told from
        // the default.
        for (const auto& p : UIEffect::kStencilProperties) baseMaterial->SetFloat(p.name, static_cast<float>(p.defaultValue));
        copies.Install();
    }
    // The order manager, the services and the time scale are process-wide. Left as they are, they
    // would carry this test's groups, callbacks or pause into the next one.
    void TearDown() override {
        OverrideOrderGroupMgr::Instance().OnGameStop();
        GameUIServices::Reset();
        Time::SetTimeScale(1.0f);
    }

    // An effect object under `parent` with one child renderer per initial order.
    UIEffect* MakeEffect(const std::vector<int>& orders, Transform* parent = nullptr) {
        GameObject* go = GameObject::Create("Effect");
        go->AddComponent<RectTransform>()->SetParent(parent ? parent : scene.root, false);
        for (int order : orders) {
            GameObject* child = GameObject::Create("Part");
            child->transform()->SetParent(go->transform(), false);
            auto* r = child->AddComponent<MeshRenderer>();
            r->sortingOrder = order;
            r->SetSharedMaterial(baseMaterial.get());
        }
        // The effect is added after its child renderers exist with their orders and materials, as
        // it keeps a list of renderers and the orders they began with.
        return go->AddComponent<UIEffect>();
    }
    // The list follows the order in which MakeEffect created the children, so index i matches the
    // i-th initial order.
    static Renderer* RendererOf(UIEffect* e, int i) { return e->rendererOrders()[i].first.get(); }
};

} // namespace

TEST_F(UIEffects, OrdersTakeConsecutiveSlotsAndShareLikeOrders) {
    // The distinct orders 0, 5 and 7 become slots 101, 102 and 103, and the two renderers at 0
    // share 101.
    UIEffect* effect = MakeEffect({5, 0, 7, 0});
    int used = -1;
    effect->SetOverrideOrder(101, 60, 159, used);
    // The count is the distance from the first slot to the last, 103 - 101 = 2, not the number of
    // slots.
    EXPECT_EQ(used, 2);
    const int expected[] = {102, 101, 103, 101};  // for initial orders 5, 0, 7, 0
    for (int i = 0; i < 4; ++i) EXPECT_EQ(RendererOf(effect, i)->sortingOrder, expected[i]) << i;

    effect->orderOffset = 3;
    // The upper bound of 120 is exclusive and is applied before the offset. Orders 0, 5 and 7
    // would go to 118, 119 and 120; the last is held at 119, and then 3 is added to each.
    effect->SetOverrideOrder(118, 60, 120, used);
    for (int i = 0; i < 4; ++i) EXPECT_LE(RendererOf(effect, i)->sortingOrder, 119 + 3) << i;
    EXPECT_EQ(RendererOf(effect, 2)->sortingOrder, 119 + 3);
    EXPECT_EQ(RendererOf(effect, 1)->sortingOrder, 118 + 3);

    // A destroyed renderer is skipped and takes no slot.
    Object::DestroyImmediate(RendererOf(effect, 0));
    effect->orderOffset = 0;
    effect->SetOverrideOrder(101, 60, 159, used);
    // With the renderer of order 5 gone, 0 and 7 take 101 and 102, so the last slot is one above
    // the first.
    EXPECT_EQ(used, 1);
    EXPECT_EQ(RendererOf(effect, 2)->sortingOrder, 102);
}

// The group's order, the interval and the offset are script numbers: at the int range's ends
// the orders stop there instead of wrapping round.
TEST_F(UIEffects, OrdersAtTheIntRangesEndsStopThere) {
    auto& mgr = OverrideOrderGroupMgr::Instance();
    struct Case {
        int canvasOrder, interval, offset;
        int first, second;  // the orders of the renderers first ordered 0 and 5
    };
    // In the third row 101 + INT_MIN still fits in an int, so it is not clamped. In the fourth the
    // exclusive upper bound stops at INT_MAX, which leaves INT_MAX - 1 as the highest slot. An
    // interval of 1 has no room above the canvas order, so both renderers end on INT_MIN.
    const Case cases[] = {
        {100, INT_MAX, 0, 101, 102},
        {100, 60, INT_MAX, INT_MAX, INT_MAX},
        {100, 60, INT_MIN, 101 + INT_MIN, 102 + INT_MIN},
        {INT_MAX, 60, 0, INT_MAX - 1, INT_MAX - 1},
        {INT_MAX, INT_MAX, INT_MAX, INT_MAX, INT_MAX},
        {INT_MIN, 1, 0, INT_MIN, INT_MIN},
        {INT_MIN, 1, INT_MIN, INT_MIN, INT_MIN},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.canvasOrder) + " / " + std::to_string(c.interval) + " / " + std::to_string(c.offset));
        scene.canvas->SetSortingOrder(c.canvasOrder);
        mgr.SetGroupCanvasOrderInterval(c.interval);
        UIEffect* effect = MakeEffect({0, 5});
        effect->orderOffset = c.offset;
        // Marking the canvas dirty just requests new orders; they are handed out in Update.
        // Several updates are run so the check does not depend on which one does the work.
        mgr.SetGroupCanvasDirty(scene.canvas);
        for (int i = 0; i < 8; ++i) mgr.Update();
        EXPECT_EQ(RendererOf(effect, 0)->sortingOrder, c.first);
        EXPECT_EQ(RendererOf(effect, 1)->sortingOrder, c.second);
        // Removed at once, so this effect's renderers take no slots in the next case.
        Object::DestroyImmediate(effect->gameObject());
    }
    // The interval belongs to the shared manager, so it is put back for later tests.
    mgr.SetGroupCanvasOrderInterval(60);
}

TEST_F(UIEffects, JoinsTheGroupAndPutsRenderersOnTheEffectLayer) {
    UIEffect* effect = MakeEffect({0});
    EXPECT_EQ(effect->groupCanvas(), scene.canvas);
    EXPECT_EQ(effect->rootTransform(), scene.root);
    EXPECT_FALSE(effect->raycastTarget());
    // The group was not marked dirty by the test: joining it must be enough to get an order at the
    // next update.
    OverrideOrderGroupMgr::Instance().Update();
    EXPECT_GT(RendererOf(effect, 0)->sortingOrder, 100);
}

TEST_F(UIEffects, ClipRectInWorldAndScreenSpace) {
    UIEffect* effect = MakeEffect({0, 1});
    // The corners are (-50, -20) and (-50 + 100, -20 + 40) = (50, 20) in the root's space. The
    // shader property holds them as min x, min y, max x, max y after conversion.
    const Rect clip(-50, -20, 100, 40);
    effect->SetClipRect(clip, true);
    EXPECT_TRUE(effect->clipEnabled());
    const Vector3 a = scene.root->TransformPoint(Vector3(-50, -20, 0));
    const Vector3 b = scene.root->TransformPoint(Vector3(50, 20, 0));
    for (int i = 0; i < 2; ++i) {
        Renderer* r = RendererOf(effect, i);
        // Asserted before looking at the values: writing the clip must have given this renderer a
        // copy of its own.
        ASSERT_TRUE(r->ownsMaterial(0));
        Material* m = r->sharedMaterial();
        EXPECT_EQ(m->GetFloat("_EnableClipRect"), 1.0f);
        EXPECT_EQ(m->GetFloat("_ClipSpaceClipRect"), 0.0f);
        EXPECT_EQ(m->GetVector("_ClipRect"), Vector4(a.x, a.y, b.x, b.y));
    }
    EXPECT_EQ(baseMaterial->GetFloat("_EnableClipRect"), 0.0f);  // the shared one untouched

    // Screen space through the group canvas's camera.
    GameObject* camGo = GameObject::Create("UICamera");
    camGo->transform()->SetPosition(Vector3(200, 150, -500));
    auto* cam = camGo->AddComponent<Camera>();
    scene.canvas->SetWorldCamera(cam);
    // Setting the flag is followed by another SetClipRect call, which works out the corners again,
    // this time through the camera.
    effect->useScreenSpaceClip = true;
    effect->SetClipRect(clip, true);
    const Vector3 sa = cam->WorldToScreenPoint(a);
    const Vector3 sb = cam->WorldToScreenPoint(b);
    Material* m = RendererOf(effect, 0)->sharedMaterial();
    EXPECT_EQ(m->GetFloat("_ClipSpaceClipRect"), 1.0f);
    EXPECT_EQ(m->GetVector("_ClipRect"), Vector4(sa.x, sa.y, sb.x, sb.y));

    // The clip goes: the copies are switched off and given back.
    effect->SetClipRect(Rect(), false);
    EXPECT_FALSE(effect->clipEnabled());
    EXPECT_EQ(RendererOf(effect, 0)->sharedMaterial(), baseMaterial.get());
    // One resume for each of the two renderers.
    EXPECT_EQ(copies.resumed, 2);
}

TEST_F(UIEffects, ClipRectBeforeARootCanvasDoesNothing) {
    GameObject* loose = GameObject::Create("Loose");
    loose->AddComponent<RectTransform>();
    GameObject* child = GameObject::Create("Part");
    child->transform()->SetParent(loose->transform(), false);
    child->AddComponent<MeshRenderer>()->SetSharedMaterial(baseMaterial.get());
    // The object has no parent and no canvas above it, so the effect has no root to convert the
    // clip rectangle with. The call must neither turn clipping on nor ask for any material copy.
    auto* effect = loose->AddComponent<UIEffect>();
    effect->SetClipRect(Rect(0, 0, 10, 10), true);
    EXPECT_FALSE(effect->clipEnabled());
    EXPECT_TRUE(copies.shared.empty());
}

TEST_F(UIEffects, CanvasGroupAlphaSetsTheMultiplierAndOneGivesMaterialsBack) {
    // The group sits on the canvas, above the effect, so its alpha has to reach the effect through
    // the hierarchy.
    auto* group = scene.canvas->gameObject()->AddComponent<CanvasGroup>();
    UIEffect* effect = MakeEffect({0});
    group->SetAlpha(0.5f);
    EXPECT_FLOAT_EQ(effect->alphaMultiplier(), 0.5f);
    Renderer* r = RendererOf(effect, 0);
    ASSERT_TRUE(r->ownsMaterial(0));
    EXPECT_FLOAT_EQ(r->sharedMaterial()->GetFloat("_AlphaMultiplier"), 0.5f);
    // At full alpha a copy is no longer needed, so the shared material must be back on the
    // renderer.
    group->SetAlpha(1.0f);
    EXPECT_EQ(r->sharedMaterial(), baseMaterial.get());

    // Something else holding the copies (an off z test) keeps them.
    effect->isOffZTest = true;
    group->SetAlpha(0.5f);
    group->SetAlpha(1.0f);
    EXPECT_TRUE(r->ownsMaterial(0));
}

TEST_F(UIEffects, WithoutAMaterialServiceMaterialsAreLeftAlone) {
    // Takes away the service that SetUp installed, before the effect is made.
    GameUIServices::Get().clonedMaterialQuery = nullptr;
    GameUIServices::Get().resumeSharedMaterialsCall = nullptr;
    auto* group = scene.canvas->gameObject()->AddComponent<CanvasGroup>();
    UIEffect* effect = MakeEffect({0});
    group->SetAlpha(0.5f);
    effect->SetClipRect(Rect(0, 0, 10, 10), true);
    EXPECT_FALSE(RendererOf(effect, 0)->ownsMaterial(0));
    // The property was not set on the base material, so zero shows that the effect did not fall
    // back to writing into the shared one.
    EXPECT_EQ(baseMaterial->GetFloat("_AlphaMultiplier"), 0.0f);
}

TEST_F(UIEffects, BloomCountAndStencilOnTheTwentiethFrame) {
    int count = 0;
    // The counter adds up the changes reported by effects: +1 when one is enabled and -1 when it
    // is disabled.
    GameUIServices::Get().uiEffectCounter = [&count](int delta) { count += delta; };
    UIEffect* effect = MakeEffect({0});
    EXPECT_EQ(count, 1);
    // Clipping holds the renderer's copy in place, so the pointer taken below stays the material
    // the effect writes to.
    effect->SetClipRect(Rect(0, 0, 10, 10), true);  // keeps copies to look at
    Material* m = RendererOf(effect, 0)->sharedMaterial();
    // Stops one frame short, to show that nothing is written early; the single step after it is
    // the one that must apply the values.
    scene.frames.Step(UIEffect::kBloomFrames - 1);
    EXPECT_FALSE(effect->bloomStencilApplied());
    EXPECT_EQ(m->GetFloat("_Stencil"), 0.0f);
    scene.frames.Step();
    EXPECT_TRUE(effect->bloomStencilApplied());
    for (const auto& p : UIEffect::kStencilProperties) EXPECT_EQ(m->GetFloat(p.name), p.bloomValue) << p.name;
    // A value of the test's own marks the property. If the effect wrote again in the next five
    // frames, the 7 would be overwritten.
    m->SetFloat("_Stencil", 7.0f);
    scene.frames.Step(5);
    EXPECT_EQ(m->GetFloat("_Stencil"), 7.0f);  // once only

    effect->SetEnabled(false);
    EXPECT_EQ(count, 0);
    // The flag is set while the effect is disabled. From then on enabling must not add to the
    // count, and disabling must not subtract, or it would drop to -1.
    effect->isCloseBloom = true;
    effect->SetEnabled(true);
    EXPECT_EQ(count, 0);
    effect->SetEnabled(false);
    EXPECT_EQ(count, 0);
}

TEST_F(UIEffects, EffectStencilWritesForTwentyFrames) {
    UIEffect* effect = MakeEffect({0});
    // Keeps the effect's own bloom write out of this test, as it touches the same stencil
    // properties.
    effect->isCloseBloom = true;
    effect->SetClipRect(Rect(0, 0, 10, 10), true);
    Material* m = RendererOf(effect, 0)->sharedMaterial();
    auto* stencil = effect->gameObject()->AddComponent<UIEffectStencil>();
    stencil->stencil = 3;
    stencil->stencilComp = 3;
    // Adding the component has already enabled it with its default values. Switching it off and on
    // starts the run over with the values just set, and the first write comes at once.
    stencil->SetEnabled(false);
    stencil->SetEnabled(true);
    EXPECT_EQ(m->GetFloat("_Stencil"), 3.0f);
    EXPECT_EQ(m->GetFloat("_StencilComp"), 3.0f);
    EXPECT_EQ(m->GetFloat("_StencilWriteMask"), 255.0f);
    for (int frame = 1; frame <= UIEffectStencil::kRepeatFrames; ++frame) {
        // The property is zeroed before each step, so finding 3 afterwards proves that this very
        // frame wrote it again.
        m->SetFloat("_Stencil", 0.0f);
        scene.frames.Step();
        EXPECT_EQ(m->GetFloat("_Stencil"), 3.0f) << frame;
    }
    EXPECT_TRUE(stencil->done());
    // After the last repeat the same zero must stay, as the component has stopped writing.
    m->SetFloat("_Stencil", 0.0f);
    scene.frames.Step();
    EXPECT_EQ(m->GetFloat("_Stencil"), 0.0f);
}

TEST_F(UIEffects, CullingSwitchesRenderersUnlessIgnored) {
    UIEffect* effect = MakeEffect({0});
    // The scene is updated before culling, so the rectangles being compared are laid out.
    scene.Update();
    // The clip rectangle is far from the effect, so there is no overlap and the renderer goes off.
    // The next call surrounds it and must turn it on again.
    effect->Cull(Rect(5000, 5000, 10, 10), true);
    EXPECT_FALSE(RendererOf(effect, 0)->enabled());
    effect->Cull(Rect(-1000, -1000, 2000, 2000), true);
    EXPECT_TRUE(RendererOf(effect, 0)->enabled());
    effect->isIgnoreCulling = true;
    // The same far rectangle that switched the renderer off before now has no effect.
    effect->Cull(Rect(5000, 5000, 10, 10), true);
    EXPECT_TRUE(RendererOf(effect, 0)->enabled());
}

TEST_F(UIEffects, ParticlesRunInRealTimeWhilePaused) {
    GameObject* go = GameObject::Create("Effect");
    go->AddComponent<RectTransform>()->SetParent(scene.root, false);
    GameObject* child = GameObject::Create("Sparks");
    child->transform()->SetParent(go->transform(), false);
    auto* system = child->AddComponent<ParticleSystem>();
    // No automatic emission, so the one particle from Emit is the only one and index 0 keeps
    // meaning the same particle.
    system->emissionRate = 0.0f;
    system->startSpeed = 1.0f;
    system->Emit(1);
    auto* effect = go->AddComponent<UIEffect>();
    effect->IsIgnoreTimeScale = true;
    // Held through a Ref, so later checks go through a handle that can tell if the system has been
    // destroyed.
    Ref<ParticleSystem> held(system);
    Time::SetTimeScale(0.0f);
    scene.frames.Step();  // the first frame takes the real clock's start
    const float before = held->particles()[0].position.y;
    // Five steps of 0.1 seconds at a speed of 1 move the particle up by 0.5, although game time
    // stands still.
    scene.frames.Step(5, 0.1);
    EXPECT_NEAR(held->particles()[0].position.y - before, 0.5f, 1e-3f);
    EXPECT_TRUE(held->isPlaying());

    // With the flag off the system follows game time again. The scale is still 0, so the distance
    // must stay at 0.5 through the next half second.
    effect->IsIgnoreTimeScale = false;
    scene.frames.Step(5, 0.1);
    EXPECT_NEAR(held->particles()[0].position.y - before, 0.5f, 1e-3f);
}

TEST_F(UIEffects, SupportMaskPlacesOneClearMaskUnderTheMask) {
    auto* maskImage = scene.Add<UI::Image>("Masked", {200, 200});
    auto* mask = maskImage->gameObject()->AddComponent<UI::Mask>();
    UIEffect* first = MakeEffect({0}, mask->transform());
    UIEffect* second = MakeEffect({0}, mask->transform());
    // Turning support on places a clear-mask object directly under the mask, next to the effects
    // and not inside one of them.
    first->SetIsSupportMask(true);
    ASSERT_NE(first->clearMask(), nullptr);
    Ref<ClearMaskGraphic> clear(first->clearMask());
    EXPECT_EQ(clear->gameObject()->name(), "ClearMask");
    EXPECT_EQ(clear->transform()->parent(), mask->transform());
    EXPECT_NE(clear->GetComponent<UIOverrideOrder>(), nullptr);
    second->SetIsSupportMask(true);
    // The second effect finds the clear mask that is there and shares it. Inactive children are
    // searched too, so a hidden duplicate would be counted.
    EXPECT_EQ(mask->gameObject()->GetComponentsInChildren<ClearMaskGraphic>(true).size(), 1u);

    // While another effect under the mask still needs it, it stays.
    first->SetIsSupportMask(false);
    // Destruction may wait for the end of the frame, so a frame is stepped before checking that
    // the object is still there.
    scene.frames.Step();
    EXPECT_TRUE(clear);
    // Support goes back on for the first effect and then off for both. When the last one lets go,
    // the clear mask is destroyed and the Ref held here turns empty.
    first->SetIsSupportMask(true);
    second->SetIsSupportMask(false);
    first->SetIsSupportMask(false);
    scene.frames.Step();
    EXPECT_FALSE(clear);
    EXPECT_EQ(first->clearMask(), nullptr);
}

TEST(ClearMaskGraphicTest, StencilVariantZeroesAndIsGivenBack) {
    UITests::UIScene scene;
    auto* clear = scene.Add<ClearMaskGraphic>("ClearMask", {10, 10});
    Material* first = clear->materialForRendering();
    // Rendering uses a stencil variant, not the graphic's own material.
    EXPECT_NE(first, clear->material());
    EXPECT_EQ(StencilMaterial::UseCount(first), 1);
    EXPECT_EQ(clear->materialForRendering(), first);  // the same variant, one use
    // Asking twice must not take a second use: disabling gives back just one, and the variant
    // would then be left in the cache.
    EXPECT_EQ(StencilMaterial::UseCount(first), 1);
    clear->SetEnabled(false);
    EXPECT_EQ(clear->stencilMaterial(), nullptr);
    // The count for the variant falls to zero once the graphic drops it.
    EXPECT_EQ(StencilMaterial::UseCount(first), 0);
}

TEST(UIGreyEffects, EffectGraphicsKeepTheirMaterial) {
    UITests::UIScene scene;
    scene.canvas->gameObject()->AddComponent<UI::CanvasScaler>();
    auto* panel = scene.Add<UI::Image>("Panel", {100, 100});
    auto* grey = panel->gameObject()->AddComponent<UIGrey>();
    GameObject* fx = GameObject::Create("Fx");
    fx->AddComponent<RectTransform>()->SetParent(panel->transform(), false);
    // The effect is itself a graphic in the panel's subtree, so greying would reach it. It has
    // neither the effect tag nor a layer set by this test.
    auto* effect = fx->AddComponent<UIEffect>();
    Ref<Material> greyMaterial(Material::Create(static_cast<Shader*>(nullptr)));
    grey->SetIsGrey(true, greyMaterial.get());
    EXPECT_EQ(panel->material(), greyMaterial.get());
    EXPECT_NE(effect->material(), greyMaterial.get());
    // There is no fixture here to clean up, so the group that the effect joined is cleared from
    // the shared manager by hand.
    OverrideOrderGroupMgr::Instance().OnGameStop();
}

namespace {

// Builds a particle system, its renderer and the graphic on one object. The tests then read the
// generated vertices directly.
class GlintfieldTest : public ::testing::Test {
protected:
    UITests::UIScene scene;
    Ref<Material> particleMaterial;
    Glintfield::Glintfield* graphic = nullptr;
    ParticleSystem* system = nullptr;
    ParticleSystemRenderer* renderer = nullptr;

    void Make(ParticleSystemRenderMode mode = ParticleSystemRenderMode::Billboard) {
        particleMaterial = Material::Create(static_cast<Shader*>(nullptr));
        GameObject* go = GameObject::Create("Glint");
        go->AddComponent<RectTransform>()->SetParent(scene.root, false);
        system = go->AddComponent<ParticleSystem>();
        // Without emission and speed, particles appear only through Emit and stay at the origin,
        // so corner positions follow from size and rotation alone.
        system->emissionRate = 0.0f;
        system->startSpeed = 0.0f;
        // Width and height differ, which makes a swapped axis visible in the results.
        system->startSize3D = Vector3(4, 2, 1);
        system->startLifetime = 2.0f;
        renderer = go->AddComponent<ParticleSystemRenderer>();
        renderer->renderMode = mode;
        renderer->SetSharedMaterial(particleMaterial.get());
        // The graphic is added last: it takes its material and render mode from the renderer, so
        // both must be set by then.
        graphic = go->AddComponent<Glintfield::Glintfield>();
    }
    std::vector<UIVertex> Quads() {
        // Returns the raw vertex list, with four vertices per particle quad, unlike a triangle
        // stream with six.
        VertexHelper vh;
        graphic->PopulateMesh(vh);
        return vh.vertices();
    }
};

} // namespace

TEST_F(GlintfieldTest, TakesTheRendererMaterialAndSwitchesTheRendererOff) {
    Make(ParticleSystemRenderMode::Stretch);
    EXPECT_EQ(graphic->material(), particleMaterial.get());
    // The renderer's stretch mode is translated into the graphic's own mode without SetRenderMode
    // being called.
    EXPECT_EQ(graphic->RenderMode(), Glintfield::UiParticleRenderMode::StreachedBillboard);
    scene.frames.Step();
    // The graphic draws the particles itself. If the renderer stayed on, they would be drawn
    // twice.
    EXPECT_FALSE(renderer->enabled());
}

TEST_F(GlintfieldTest, BillboardQuadsAroundEachParticle) {
    Make();
    system->startRotation3D = Vector3(0, 0, 90);
    system->Emit(2);
    std::vector<UIVertex> v = Quads();
    ASSERT_EQ(v.size(), 8u);
    // Turned a quarter: the (-w/2, -h/2) corner lands at (h/2, -w/2).
    EXPECT_NEAR(v[0].position.x, 1.0f, 1e-4f);
    // The size is 4 x 2, so the first corner starts at (-2, -1). A quarter turn maps (x, y) to
    // (-y, x), which gives (1, -2).
    EXPECT_NEAR(v[0].position.y, -2.0f, 1e-4f);
    // The corners run bottom left, top left, top right, bottom right, so index 1 has UV (0, 1) and
    // index 3 has (1, 0).
    EXPECT_EQ(v[1].uv0, Vector4(0, 1, 0, 0));
    EXPECT_EQ(v[3].uv0, Vector4(1, 0, 0, 0));
    // The shared buffer is sized for the system's maximum, not for the two particles alive now.
    EXPECT_GE(Glintfield::Glintfield::sharedBufferSize(), static_cast<std::size_t>(system->maxParticles));
}

TEST_F(GlintfieldTest, StretchedAlongTheVelocity) {
    Make();
    // Make set up a plain billboard, so the mode is changed on the graphic and not on the
    // renderer.
    graphic->SetRenderMode(Glintfield::UiParticleRenderMode::StreachedBillboard);
    graphic->m_StretchedSpeedScale = 0.5f;
    graphic->m_StretchedLenghScale = 2.0f;
    system->startSpeed = 4.0f;  // straight up: no turn
    system->Emit(1);
    std::vector<UIVertex> v = Quads();
    ASSERT_EQ(v.size(), 4u);
    // height 2 x 2 + 0.5 x 4 = 6
    EXPECT_NEAR(v[1].position.y - v[0].position.y, 6.0f, 1e-4f);
    // Stretching changes the length along the velocity alone; the width keeps its start size of 4.
    EXPECT_NEAR(v[2].position.x - v[1].position.x, 4.0f, 1e-4f);
}

TEST_F(GlintfieldTest, TextureSheetFrames) {
    struct Case {
        ParticleSystemAnimationType type;
        int row;
        float value;
        Vector2 start;
    };
    // The sheet has 4 x 2 tiles, so a tile measures 0.25 x 0.5. Frames count from the top left
    // while v counts from the bottom. A value of 0.5 gives frame 0.5 x 8 = 4, which is column 0 of
    // the lower row, so it starts at (0, 0). In the single-row case 0.5 x 4 = 2, plus 4 for row 1,
    // is frame 6: column 2, so u = 0.5.
    const Case cases[] = {
        {ParticleSystemAnimationType::WholeSheet, 0, 0.5f, {0.0f, 0.0f}},    // frame 4 of 8
        {ParticleSystemAnimationType::WholeSheet, 0, 0.0f, {0.0f, 0.5f}},    // frame 0: top row
        {ParticleSystemAnimationType::WholeSheet, 0, 1.0f, {0.75f, 0.0f}},   // clamped to frame 7
        {ParticleSystemAnimationType::SingleRow, 1, 0.5f, {0.5f, 0.0f}},     // frame 2 + 4
    };
    Make();
    system->Emit(1);
    auto& sheet = system->textureSheetAnimation;
    sheet.enabled = true;
    sheet.numTilesX = 4;
    sheet.numTilesY = 2;
    for (const Case& c : cases) {
        sheet.animation = c.type;
        sheet.rowIndex = c.row;
        // A constant curve makes the frame independent of the particle's age.
        sheet.frameOverTime = AnimationCurve::Constant(0.0f, 1.0f, c.value);
        std::vector<UIVertex> v = Quads();
        ASSERT_EQ(v.size(), 4u);
        // Vertex 0 is the tile's lower left corner and vertex 2 its upper right, one tile size
        // further along both axes.
        EXPECT_NEAR(v[0].uv0.x, c.start.x, 1e-5f) << c.value;
        EXPECT_NEAR(v[0].uv0.y, c.start.y, 1e-5f) << c.value;
        EXPECT_NEAR(v[2].uv0.x, c.start.x + 0.25f, 1e-5f);
        EXPECT_NEAR(v[2].uv0.y, c.start.y + 0.5f, 1e-5f);
    }
    // A random row is one row of the sheet, the same each rebuild.
    sheet.animation = ParticleSystemAnimationType::SingleRow;
    sheet.rowMode = ParticleSystemAnimationRowMode::Random;
    // Either row is acceptable, since the pick is random. What matters is that a rebuild picks the
    // same one, or the image would flicker between rows.
    const float v0 = Quads()[0].uv0.y;
    EXPECT_TRUE(v0 == 0.0f || v0 == 0.5f);
    EXPECT_EQ(Quads()[0].uv0.y, v0);
}

TEST_F(GlintfieldTest, ModifiedMaterialWithClipReplacesItsPreviousCopy) {
    Make();
    // With no clip support there is nothing to change, so the given material is passed through
    // without a copy.
    EXPECT_EQ(graphic->GetModifiedMaterial(particleMaterial.get()), particleMaterial.get());
    graphic->m_SupportClip = true;
    // The Ref lets the test see when the copy is destroyed.
    Ref<Material> first(graphic->GetModifiedMaterial(particleMaterial.get()));
    ASSERT_TRUE(first);
    EXPECT_TRUE(first->IsKeywordEnabled("ENABLE_CLIP_RECT_OLD_UIPARTICLE"));
    EXPECT_EQ(first->hideFlags(), 52);
    // A second request makes a new copy and gives up the first. The frame stepped after it lets
    // the destruction take place before the check.
    Ref<Material> second(graphic->GetModifiedMaterial(particleMaterial.get()));
    scene.frames.Step();
    EXPECT_FALSE(first);
    // The canvas rebuild of that frame made its own copy in turn; the one it holds lives.
    Ref<Material> held(graphic->modifiedMaterial());
    EXPECT_TRUE(held);
    EXPECT_EQ(held->hideFlags(), 52);
}

TEST_F(GlintfieldTest, IgnoringTimeScaleMovesParticlesWhilePaused) {
    Make();
    system->startSpeed = 1.0f;
    system->Emit(1);
    graphic->m_IgnoreTimescale = true;
    Time::SetTimeScale(0.0f);
    // Four steps of 0.25 seconds make one second, so at speed 1 the particle rises by 1. The first
    // step counts in full as well.
    scene.frames.Step(4, 0.25);
    EXPECT_NEAR(system->particles()[0].position.y, 1.0f, 1e-3f);
    // This fixture has no TearDown of its own, so the time scale is restored here.
    Time::SetTimeScale(1.0f);
}
