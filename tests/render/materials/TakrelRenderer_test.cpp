/*
 * Follows a wrapped renderer from its base materials to what the engine renderer finally draws
 * with. Applying materials gathers the wrapper's queue and keywords, lets effect managers add
 * more, and hands on either the base materials or variants shared through a cache. Further tests
 * cover the culling list that custom bounds enter, the camera that hides wrappers for its own
 * render, and the switcher that swaps material sets. Cache, culling manager and keyword names are
 * process-wide, so the fixture resets the cache and the culling tests compare with an earlier
 * count.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "render/materials/CullingCamera.h"
#include "render/materials/CullingManager.h"
#include "render/materials/MaterialSwitcher.h"
#include "render/materials/RenderEffect.h"
#include "render/materials/RenderEffectManager.h"
#include "render/materials/RendererMaterialCache.h"
#include "render/materials/ShaderKeywordExtensions.h"
#include "render/materials/TakrelRenderer.h"
#include "support/LogCapture.h"
#include "tests/render/materials/MaterialsTestSupport.h"

using namespace Takrel;
using Zemble::Bounds;
using Zemble::Material;
using Zemble::Ref;
using Zemble::Vector3;

namespace {

// Adds keyword 1 to every static wrapper, counting how often it was asked.
class TintEffect : public RenderEffect {
    ZEMBLE_COMPONENT(TintEffect, RenderEffect)
public:
    bool IsStatic() const override { return true; }
    RenderEffectManager* EffectManager() const override { return manager; }
    bool IsTakeEffect(TakrelRenderer*) const override {
        ++asked;
        return true;
    }
    // Static because AddComponent creates the effect without arguments. It has to be set before
    // the component is made, and cleared before the manager it points to goes out of scope.
    static inline RenderEffectManager* manager = nullptr;
    mutable int asked = 0;
};

} // namespace

ZEMBLE_REGISTER_COMPONENT(TintEffect)

namespace {

class TintManager : public RenderEffectManager {
protected:
    // Runs once for each pass of a wrapper through this manager, so the count shows how many
    // passes took place.
    void SetupRendererStart(TakrelRenderer*, ShaderKeywords&, Block&) override { ++starts; }
    void SetupRendererEffect(TakrelRenderer*, RenderEffect*, ShaderKeywords& keywords, Block&) override {
        // Adds to the set passed in for this pass, not to the one stored in the wrapper; the
        // effect test checks that the two stay apart.
        keywords.SetKeyword(ShaderKeywordExtensions::TintColor);
    }
    void SetupRendererEnd(TakrelRenderer*, ShaderKeywords&, Block&) override {}

public:
    int starts = 0;
};

class TakrelRendererTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Variants turn keyword indices into names, so the name table must be filled before a
        // variant is made.
        ShaderKeywordExtensions::Initialize();
        // Cleared before and after each test: entries must not outlive the materials they were
        // built for, and one test expects the cache to be empty.
        RendererMaterialCache::Instance().Clear();
        base = Material::Create(static_cast<Zemble::Shader*>(nullptr));
        base->SetName("Base");
    }
    void TearDown() override { RendererMaterialCache::Instance().Clear(); }
    TakrelRenderer* Wrap(Zemble::MeshRenderer* renderer, std::vector<Ref<Material>> materials) {
        auto* wrapper = renderer->gameObject()->AddComponent<TakrelRenderer>();
        // The materials arrive after the component was added, so a material choice made while
        // adding it has no base to work with yet.
        wrapper->SetMaterials(std::move(materials));
        return wrapper;
    }

    MaterialsTests::RenderedWorld world;
    testsupport::LogCapture log;
    Material* base = nullptr;
};

TEST_F(TakrelRendererTest, WithoutOverrideTheBaseMaterialsGoAsTheyAre) {
    auto* wrapper = Wrap(world.MakeRenderer("r", {0, 0, 5}), {base, nullptr});
    wrapper->ApplyMaterials();
    const auto& shared = wrapper->ZembleRenderer()->sharedMaterials();
    ASSERT_EQ(shared.size(), 2u);
    EXPECT_EQ(shared[0].get(), base);
    EXPECT_EQ(shared[1], nullptr);
    // With neither a queue nor a keyword set there is nothing to override, so the cache is not
    // filled and the null slot is passed on as null.
    EXPECT_EQ(RendererMaterialCache::Instance().size(), 0u) << "no variant is made";
}

TEST_F(TakrelRendererTest, RenderersShareVariantsByBaseQueueAndKeywords) {
    auto* one = Wrap(world.MakeRenderer("one", {0, 0, 5}), {base, nullptr});
    auto* two = Wrap(world.MakeRenderer("two", {1, 0, 5}), {base, nullptr});
    // Both wrappers end up with the same base, queue 3000 and the Rim keyword, hence the same key
    // and one shared material.
    for (TakrelRenderer* w : {one, two}) {
        w->SetRenderQueue(3000);
        w->SetKeyword(ShaderKeywordExtensions::Rim);
        w->ApplyMaterials();
    }
    Material* variant = one->ZembleRenderer()->sharedMaterials()[0].get();
    ASSERT_NE(variant, nullptr);
    EXPECT_NE(variant, base);
    EXPECT_EQ(two->ZembleRenderer()->sharedMaterials()[0].get(), variant);
    EXPECT_EQ(one->ZembleRenderer()->sharedMaterials()[1], nullptr) << "a null base stays null";
    EXPECT_EQ(variant->hideFlags(), Zemble::HideFlags::DontSave);
    EXPECT_EQ(variant->renderQueue(), 3000);
    EXPECT_TRUE(variant->IsKeywordEnabled("ENABLE_RIM"));

    // The queue is part of the key, so two gets a different variant, while the one that one still
    // uses must not be changed in place.
    two->SetRenderQueue(2000);
    two->ApplyMaterials();
    Material* other = two->ZembleRenderer()->sharedMaterials()[0].get();
    EXPECT_NE(other, variant);
    EXPECT_EQ(other->renderQueue(), 2000);

    // The variant's last user let it go: the same key makes a new one.
    Zemble::Object::DestroyImmediate(variant);
    // The cache still has to cope with a key whose material was destroyed. The new one is
    // recognised by its keyword, not by its address, since a fresh object may land where the old
    // one was.
    one->ApplyMaterials();
    Material* remade = one->ZembleRenderer()->sharedMaterials()[0].get();
    ASSERT_NE(remade, nullptr);
    EXPECT_TRUE(remade->IsKeywordEnabled("ENABLE_RIM"));
}

TEST_F(TakrelRendererTest, UnnamedKeywordIndicesAreSkippedByVariants) {
    auto* wrapper = Wrap(world.MakeRenderer("r", {0, 0, 5}), {base});
    // Bit 7 is set but contributes nothing to the variant, whose keyword list ends up holding just
    // the named one.
    wrapper->SetKeyword(7);  // no name
    wrapper->SetKeyword(ShaderKeywordExtensions::MainColor);
    wrapper->ApplyMaterials();
    Material* variant = wrapper->ZembleRenderer()->sharedMaterials()[0].get();
    EXPECT_EQ(variant->shaderKeywords(), std::vector<std::string>{"ENABLE_MAIN_COLOR"});
}

TEST_F(TakrelRendererTest, CacheKeyHashWrapsInThirtyTwoBits) {
    using Key = RendererMaterialCache::CacheKey;
    // Traced through: 0x7fffffff * 397 wraps to 0x7ffffe73, the xor with 0x7fffffff leaves 396,
    // 396 * 397 is 157212, and the xor with all ones gives 0xfffd99e3.
    Key big{0x7fffffff, 0x7fffffff, ShaderKeywords(0xffffffffu)};
    // Computed in unsigned integers because their overflow wraps by definition, while signed
    // overflow would be undefined. The last xor applies after the second multiplication.
    uint32_t expected = ((uint32_t(0x7fffffff) * 397u) ^ uint32_t(0x7fffffff)) * 397u ^ 0xffffffffu;
    EXPECT_EQ(RendererMaterialCache::CacheKeyComparer::Hash(big), expected);
    // Negative parts are taken as their 32-bit patterns: -5 * 397 is -1985, xor -1 gives 1984,
    // times 397 is 787648, and xor 3 gives 787651.
    Key negative{-5, -1, ShaderKeywords(3u)};
    EXPECT_EQ(RendererMaterialCache::CacheKeyComparer::Hash(negative), ((uint32_t(-5) * 397u) ^ uint32_t(-1)) * 397u ^ 3u);
}

TEST_F(TakrelRendererTest, PropertyBlockIsHandedOnWithTheMaterials) {
    auto* wrapper = Wrap(world.MakeRenderer("r", {0, 0, 5}), {base});
    int colorId = Zemble::Shader::PropertyToID("_TintColor");
    // Writing to the wrapper's block does not need a material change; the values reach the engine
    // renderer with the next ApplyMaterials.
    wrapper->PropertyBlock()->SetFloat(colorId, 0.5f);
    wrapper->ApplyMaterials();
    ASSERT_NE(wrapper->ZembleRenderer()->propertyBlock(), nullptr);
    EXPECT_FLOAT_EQ(wrapper->ZembleRenderer()->propertyBlock()->GetFloat(colorId), 0.5f);
    wrapper->ClearPropertyBlock();
    wrapper->ApplyMaterials();
    EXPECT_NE(wrapper->ZembleRenderer()->propertyBlock(), nullptr) << "the engine renderer keeps its last block";
}

TEST_F(TakrelRendererTest, EffectManagersAddKeywordsAndStaticWrappersRememberTheirEffects) {
    TintManager manager;
    TintEffect::manager = &manager;
    auto* effect = Zemble::GameObject::Create("fx")->AddComponent<TintEffect>();
    // The effect has to have found its manager by now, otherwise the keyword checks below would
    // fail for an unrelated reason.
    ASSERT_TRUE(effect->registered());
    auto* wrapper = Wrap(world.MakeRenderer("r", {0, 0, 5}), {base});
    // A static wrapper remembers the static effects found for it, so later passes reuse that list.
    // This is what makes the destroyed effect further down a case of its own.
    wrapper->SetIsStatic(true);
    wrapper->ApplyMaterials();
    Material* variant = wrapper->ZembleRenderer()->sharedMaterials()[0].get();
    EXPECT_TRUE(variant->IsKeywordEnabled("ENABLE_TINT_COLOR"));
    EXPECT_FALSE(wrapper->Keywords().HasKeyword(ShaderKeywordExtensions::TintColor)) << "the wrapper's own set is untouched";
    wrapper->ApplyMaterials();
    // Two passes, two starts: remembering the effects does not skip the manager's own setup.
    EXPECT_EQ(manager.starts, 2);

    // An effect destroyed after it was remembered is skipped, not called.
    Zemble::Object::DestroyImmediate(effect->gameObject());
    wrapper->ApplyMaterials();
    // Without the effect no keyword is left, so the wrapper falls back to the base material
    // itself, not to a variant without keywords.
    EXPECT_EQ(wrapper->ZembleRenderer()->sharedMaterials()[0].get(), base);
    // The manager is a local of this test, so the static pointer would dangle after it.
    TintEffect::manager = nullptr;
}

TEST_F(TakrelRendererTest, CustomBoundsRegisterOnceAndFollowTheEnabledState) {
    auto& culling = CullingManager::Instance();
    size_t before = culling.renderers().size();
    auto* wrapper = Wrap(world.MakeRenderer("r", {0, 0, 5}), {base});
    wrapper->ClearCustomBounds();  // not registered: only clears
    EXPECT_EQ(culling.renderers().size(), before);
    wrapper->SetCustomBounds({Bounds({0, 0, 5}, {1, 1, 1})});
    // A second call while already registered must not add another entry, or one later removal
    // would leave a stale one in the list.
    wrapper->SetCustomBounds({Bounds({0, 0, 6}, {1, 1, 1})});
    EXPECT_EQ(culling.renderers().size(), before + 1);
    wrapper->SetEnabled(false);
    EXPECT_EQ(culling.renderers().size(), before);
    // Enabling registers again without new bounds being set, so disabling must keep the boxes and
    // only leave the list.
    wrapper->SetEnabled(true);
    EXPECT_EQ(culling.renderers().size(), before + 1);
    wrapper->ClearCustomBounds();
    EXPECT_EQ(culling.renderers().size(), before);
    EXPECT_TRUE(wrapper->CustomBounds().empty());
}

TEST_F(TakrelRendererTest, CullingCameraHidesWrappersWhoseBoxesAreAllOutOfViewForItsRenderOnly) {
    Zemble::Camera* camera = world.MakeCamera("cam");
    camera->gameObject()->AddComponent<CullingCamera>();
    auto* far = Wrap(world.MakeRenderer("three boxes", {0, 0, 5}), {base});
    // One box behind the camera, one far to the side and one in view: a single visible box is
    // enough to keep the whole renderer.
    far->SetCustomBounds({Bounds({0, 0, -50}, {1, 1, 1}), Bounds({500, 0, 5}, {1, 1, 1}), Bounds({0, 0, 10}, {1, 1, 1})});
    auto* hidden = Wrap(world.MakeRenderer("hidden", {1, 0, 5}), {base});
    hidden->SetCustomBounds({Bounds({0, 0, -50}, {1, 1, 1})});
    // Without custom bounds the wrapper is not in the culling list, so this camera has nothing to
    // judge it by and leaves it on.
    auto* noBoxes = Wrap(world.MakeRenderer("no boxes", {-1, 0, 5}), {base});

    std::vector<bool> enabledDuring;
    // Sampled while the camera renders, because the hidden renderer is switched on again before
    // Step returns and a later look would show nothing.
    world.asset.probe = [&](Zemble::Camera*) {
        for (TakrelRenderer* w : {far, hidden, noBoxes}) enabledDuring.push_back(w->ZembleRenderer()->enabled());
    };
    world.frames.Step();
    ASSERT_NE(world.pipeline(), nullptr);
    // In the order of the probe's loop: far, hidden, noBoxes. Three entries also mean the probe
    // ran for a single camera render.
    EXPECT_EQ(enabledDuring, (std::vector<bool>{true, false, true}));
    const auto& seen = world.pipeline()->seen[camera];
    EXPECT_EQ(std::count(seen.begin(), seen.end(), hidden->ZembleRenderer()), 0);
    EXPECT_EQ(std::count(seen.begin(), seen.end(), far->ZembleRenderer()), 1);
    EXPECT_TRUE(hidden->ZembleRenderer()->enabled()) << "shown again after the camera rendered";
    // The list of wrappers hidden for a camera must be emptied after its render, or they would
    // carry over into the next one.
    EXPECT_TRUE(CullingManager::Instance().culling().empty());
    EXPECT_EQ(log.Count(Zemble::LogType::Assert), 0);
}

TEST_F(TakrelRendererTest, MaterialsAreChosenWhenTheCameraIsAboutToDrawTheObject) {
    world.MakeCamera("cam");
    auto* wrapper = Wrap(world.MakeRenderer("r", {0, 0, 5}), {base});
    wrapper->SetKeyword(ShaderKeywordExtensions::Rim);
    EXPECT_EQ(wrapper->ZembleRenderer()->sharedMaterial(), nullptr) << "chosen when made, but the base was set after";
    // No ApplyMaterials call here: rendering the frame has to trigger the choice, and by then both
    // the base and the Rim keyword are in place.
    world.frames.Step();
    Material* drawn = wrapper->ZembleRenderer()->sharedMaterial();
    ASSERT_NE(drawn, nullptr);
    EXPECT_TRUE(drawn->IsKeywordEnabled("ENABLE_RIM"));
}

TEST_F(TakrelRendererTest, MaterialSwitcherGoesThroughTheWrapperWhenThereIsOne) {
    Material* red = Material::Create(static_cast<Zemble::Shader*>(nullptr));
    auto* plainRenderer = world.MakeRenderer("plain", {0, 0, 5});
    auto* switcher = plainRenderer->gameObject()->AddComponent<MaterialSwitcher>();
    switcher->renderer = plainRenderer;
    switcher->materials = {{"base", {base}}, {"red", {red}}};
    switcher->Switch("red");
    EXPECT_EQ(plainRenderer->sharedMaterial(), red);
    // An unknown name and indices outside 0..1 are ignored, so red stays.
    switcher->Switch("none");
    switcher->Switch(5);
    switcher->Switch(-1);
    EXPECT_EQ(plainRenderer->sharedMaterial(), red);

    auto* wrapped = world.MakeRenderer("wrapped", {0, 0, 5});
    auto* wrapper = Wrap(wrapped, {base});
    auto* second = wrapped->gameObject()->AddComponent<MaterialSwitcher>();
    second->renderer = wrapped;
    second->materials = {{"base", {base}}, {"red", {red}}};
    second->Switch(1);
    // With a wrapper the switch has to replace its base materials. Setting them on the engine
    // renderer alone would be undone by the wrapper's next apply.
    ASSERT_TRUE(wrapper->Materials().has_value());
    EXPECT_EQ((*wrapper->Materials())[0].get(), red);
}

} // namespace

namespace {

TEST_F(TakrelRendererTest, AWrapperThatNeverWokeLeavesTheCullingListWhenDestroyed) {
    auto& culling = CullingManager::Instance();
    size_t before = culling.renderers().size();
    auto* go = Zemble::GameObject::Create("asleep");
    // Switched off before the wrapper is added, so its wake and enable steps do not run.
    go->SetActive(false);
    go->AddComponent<Zemble::MeshRenderer>();
    auto* wrapper = go->AddComponent<TakrelRenderer>();
    wrapper->SetCustomBounds({Bounds({0, 0, 5}, {1, 1, 1})});
    // Setting bounds registers even a sleeping wrapper. Its destruction must then take it off the
    // list without relying on a disable step, or the manager would keep a pointer to a dead
    // object.
    EXPECT_EQ(culling.renderers().size(), before + 1);
    Zemble::Object::DestroyImmediate(go);
    EXPECT_EQ(culling.renderers().size(), before);
}

} // namespace
