/*
 * Tests the actor and effect render modules from the outside, through visibility flags, quality
 * levels, returned costs and culling entries. The fixture installs a pipeline asset and a context,
 * then builds game objects with fake render lists or culling lists and steps a frame so that their
 * components start. A test then either calls the component directly or runs the module singleton's
 * Execute for a camera step, which visits registered components and creates or drops their culling
 * entries. The singletons are shared by the whole process, so they are reset before and after each
 * test. The exact cost numbers are part of what is tested, because the actor module spends them
 * against a budget per frame.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/animation/ParticleSystem.h"
#include "platform/engine/core/FrameStepper.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Object.h"
#include "platform/engine/core/ScriptBehaviour.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/math/Bounds.h"
#include "platform/engine/render/GraphicsSettings.h"
#include "platform/engine/render/MeshRenderer.h"
#include "render/modules/AssetMaskFlag.h"
#include "render/modules/BoundsCullings.h"
#include "render/modules/Effects.h"
#include "render/modules/ISRPActorRender.h"
#include "render/modules/SRPActor.h"
#include "render/modules/SRPActors.h"
#include "render/modules/SRPEffect.h"
#include "render/modules/SceneObjBoundsCullings.h"
#include "render/pipeline/settings/ModulesSetting.h"
#include "render/pipeline/frame/PipelineContext.h"
#include "render/pipeline/settings/PipelineEnums.h"
#include "render/pipeline/driver/PipelineReset.h"
#include "render/pipeline/driver/QualitySettingOverride.h"
#include "render/pipeline/driver/VeskRenderPipelineAsset.h"

using namespace Vesk::Rendering::SRP;
using namespace Vesk::Rendering::SRP::Modules;
using Zemble::Ref;
using Zemble::Vector3;

// The actor's render component as the actor module sees it.
class FakeActorRender : public Zemble::ScriptBehaviour, public ISRPActorRender {
    ZEMBLE_COMPONENT(FakeActorRender, Zemble::ScriptBehaviour)
public:
    bool hasList = true;
    std::vector<Ref<Zemble::Renderer>> list;
    // Logs the levels in the order they arrive, one entry per renderer evaluated, so {2, 2} means
    // two renderers at level 2 and an empty log means that nothing was shown or re-evaluated.
    std::vector<int32_t> levels;
    bool HasRenderList() const override { return hasList; }
    int32_t RenderListCount() const override { return int32_t(list.size()); }
    // Gives null for an element without a renderer. The index isn't checked, so callers must stay
    // below RenderListCount().
    Zemble::Renderer* RenderListRenderer(int32_t i) const override { return list[size_t(i)].get(); }
    void SetSRPQualityLevel(int32_t level) override { levels.push_back(level); }
};
ZEMBLE_REGISTER_COMPONENT(FakeActorRender)

namespace {

// Bits that are or'ed into a renderer's layer mask to limit the quality levels at which an effect
// shows it.
constexpr int32_t kPQ = int32_t(RenderingLayerMask::DefaultLimitInPQ);
constexpr int32_t kGQ = int32_t(RenderingLayerMask::DefaultLimitInGQ);
constexpr int32_t kNQ = int32_t(RenderingLayerMask::DefaultLimitInNQ);

// Owns the settings and the context that the tests hand to the modules. Tests change
// modules->actor and modules->effect in place, and the next Execute reads them through the
// context.
class ModulesTest : public ::testing::Test {
protected:
    // Resets come first so that nothing registered earlier is carried into the new asset. The
    // context is made the main camera's because the actor module doesn't advance its cursor for
    // other cameras.
    ModulesTest() {
        PipelineReset::All();
        ResetModules();
        asset = Zemble::Object::Create<VeskRenderPipelineAsset>();
        modules = Zemble::Object::Create<ModulesSetting>();
        asset->modulesSetting = modules;
        Zemble::GraphicsSettings::SetRenderPipelineAsset(asset.get());
        context = std::make_unique<PipelineContext>(asset.get());
        context->modulesSetting = modules.get();
        context->isMainCamera = true;
    }
    // The context goes first, while the asset and the settings that it was given as raw pointers
    // still exist. The global pipeline asset is cleared before the members are destroyed, which
    // happens only after this body.
    ~ModulesTest() override {
        context.reset();
        Zemble::GraphicsSettings::SetRenderPipelineAsset(nullptr);
        QualitySettingOverride::ResetOverrides();
        ResetModules();
        PipelineReset::All();
    }
    // Tests compare absolute sizes and indices, such as three registered actors or two free
    // entries, so each module and each culling store has to start empty.
    static void ResetModules() {
        SRPActors::ResetInstance();
        Effects::ResetInstance();
        SceneObjBoundsCullings::ResetInstance();
        BoundsCullings::ResetInstance();
    }

    // A child renderer with a unit box scaled to `size`, optionally with a particle system.
    Ref<Zemble::MeshRenderer> MakeRenderer(Zemble::GameObject* parent, float size, uint32_t layers = 1) {
        auto* go = Zemble::GameObject::Create("R");
        go->transform()->SetParent(parent->transform(), false);
        auto* r = go->AddComponent<Zemble::MeshRenderer>();
        // The second vector is the full size and not the half size: a size of 3 shows up as
        // extents of 1.5 in the culling entry.
        r->SetLocalBounds(Zemble::Bounds(Vector3(0, 0, 0), Vector3(size, size, size)));
        r->renderingLayerMask = layers;
        return Ref<Zemble::MeshRenderer>(r);
    }

    // An actor with one renderer per size; a size of 0 stands for an element without renderer.
    Ref<SRPActor> MakeActor(const std::vector<float>& sizes, int32_t assetMask = 1, const std::string& name = "Actor") {
        auto* go = Zemble::GameObject::Create(name);
        auto* render = go->AddComponent<FakeActorRender>();
        // An empty reference is pushed for size 0 instead of skipping it, so that the later
        // renderers keep their list index. The pairing tests depend on this gap.
        for (float s : sizes) render->list.push_back(s > 0 ? Ref<Zemble::Renderer>(MakeRenderer(go, s).get()) : Ref<Zemble::Renderer>());
        auto* actor = go->AddComponent<SRPActor>();
        // Must be set before the frame step, because registration happens there and depends on the
        // mask: an actor with bit 2 stays out of the module.
        actor->assetMask = assetMask;
        frames.Step();  // Start: quality level and registration
        return Ref<SRPActor>(actor);
    }

    // Builds an effect with one culling item per layer mask; a mask of 0 leaves the item without a
    // renderer. With active set to false the object stays disabled and no frame is stepped, so the
    // caller can work on an effect that hasn't started.
    Ref<SRPEffect> MakeEffect(const std::vector<uint32_t>& layers, int32_t assetMask = 1, const std::string& name = "Fx",
                              bool active = true) {
        auto* go = Zemble::GameObject::Create(name);
        // Kept inactive while the mask and the list are filled in, so that the effect is complete
        // when it is enabled and registers.
        go->SetActive(false);
        auto* effect = go->AddComponent<SRPEffect>();
        effect->assetMask = assetMask;
        for (uint32_t l : layers) {
            RenderCullingItem item;
            if (l != 0) item.renderer = Ref<Zemble::Renderer>(MakeRenderer(go, 1.0f, l).get());
            item.size = 2.0f;
            effect->cullingRendererList.push_back(item);
        }
        if (active) {
            go->SetActive(true);
            frames.Step();
        }
        return Ref<SRPEffect>(effect);
    }

    static FakeActorRender* RenderOf(SRPActor* a) { return a->gameObject()->GetComponent<FakeActorRender>(); }

    Zemble::FrameStepper frames;
    Ref<VeskRenderPipelineAsset> asset;
    Ref<ModulesSetting> modules;
    std::unique_ptr<PipelineContext> context;
};

// Checks how the flag word becomes on or off plus a level. Bit 1 applies the base level, 2 hides
// when out of view, 4 applies the distance level and 8 hides outright. An override of -1 means
// none; any other value replaces the calculated flags. The renderer's own flags then mask the
// result: calc 1 with flags ~1 leaves 0, so the renderer is shown at level 0. With calc 5 both
// level bits are set and the base level 1 is taken, not the distance level 3.
TEST_F(ModulesTest, ActorApplyRendererFollowsFlagsOverrideForceAndLevels) {
    struct Case {
        // A level of -1 marks the rows where the renderer is hidden, for which no level may be
        // sent at all.
        int32_t calc, override, flags;
        bool visible;
        int32_t assetMask;
        bool shown;
        int32_t level;
    } cases[] = {
        {0, -1, -1, true, 1, true, 0},
        {1, -1, -1, true, 1, true, 1},          // base level
        {4, -1, -1, true, 1, true, 3},          // level by distance
        {5, -1, -1, true, 1, true, 1},          // quality wins over distance
        {1, -1, ~1, true, 1, true, 0},          // the renderer takes no part in quality
        {2, -1, -1, false, 1, false, -1},       // out of view
        {2, -1, ~2, false, 1, true, 0},         // renderer not culled by view
        {2, -1, -1, false, 2, true, 0},         // UI actors are never culled
        {8, -1, -1, true, 1, false, -1},        // forced off
        {8, 0, -1, true, 1, true, 0},           // the override carries no force bit
        {0, 8, -1, true, 1, false, -1},         // the override's force bit
        {8, 2, ~2, false, 1, true, 0},          // override without the force bit, renderer not culled
    };
    for (const Case& c : cases) {
        Ref<SRPActor> a = MakeActor({1.0f}, c.assetMask);
        // The two levels differ so that the recorded number tells which of them was used.
        a->qualityLevel = 1;
        a->qualityLodLevel = 3;
        a->calcRenderingFlags = c.calc;
        a->overrideCalcRenderingFlag = c.override;
        // One flag word per element of the render list, here a single one.
        a->rendererFlags = std::vector<int32_t>{c.flags};
        a->isVisible = c.visible;
        // Drops what the actor sent while starting, so that only the update below is measured.
        RenderOf(a.get())->levels.clear();
        a->TryUpdateAllRenderersActive();
        Zemble::Renderer* r = RenderOf(a.get())->list[0].get();
        const std::string what = "calc " + std::to_string(c.calc) + " override " + std::to_string(c.override);
        EXPECT_EQ(!r->forceRenderingOff, c.shown) << what;
        EXPECT_EQ(a->IsRenderActive(), c.shown) << what;
        if (c.shown) EXPECT_EQ(RenderOf(a.get())->levels, std::vector<int32_t>{c.level}) << what;
        else EXPECT_TRUE(RenderOf(a.get())->levels.empty()) << what;
        Zemble::Object::DestroyImmediate(a->gameObject());
    }
}

// The mask changes as a whole or not at all. Adding needs all the given bits to be absent: 33
// already has 32, so adding 32 | 64 leaves 33. Removing needs at least one of them: 97 has 32 but
// not 128, so removing 32 | 128 gives 65, while 1 has neither 32 nor 64 and stays 1.
TEST_F(ModulesTest, ActorSetAssetMaskChangesOnlyWhenNoneOrSomeBitsAreSet) {
    struct Case {
        int32_t start, bits;
        bool add;
        int32_t after;
    } cases[] = {
        {1, 32, true, 33}, {33, 32 | 64, true, 33},  // one bit already there: nothing
        {33, 32, false, 1}, {1, 32 | 64, false, 1}, {97, 32 | 128, false, 65},
    };
    Ref<SRPActor> a = MakeActor({1.0f});
    for (const Case& c : cases) {
        a->assetMask = c.start;
        // One actor serves all the rows, so the dirty mark of the row before has to be cleared.
        a->isCullingDirty = false;
        a->SetAssetMask(c.bits, c.add);
        EXPECT_EQ(a->assetMask, c.after) << c.start << " " << c.bits;
        // Culling is marked for a rebuild only by a real change. A call that leaves the mask alone
        // must not cost a rebuild.
        EXPECT_EQ(a->isCullingDirty, c.after != c.start);
    }
}

TEST_F(ModulesTest, ActorOverrideQualityRules) {
    Ref<SRPActor> a = MakeActor({1.0f, 1.0f});
    FakeActorRender* render = RenderOf(a.get());
    render->levels.clear();
    // The return value is the work done, 10 for each renderer evaluated, so two renderers give 20.
    EXPECT_EQ(a->SetQualityLevel(2), 20) << "two renderers evaluated and shown";
    EXPECT_EQ(render->levels, (std::vector<int32_t>{2, 2}));
    EXPECT_EQ(a->SetQualityLevel(2), 0) << "unchanged";
    a->SetOverrideQualityLevel(3);
    EXPECT_EQ(render->levels.back(), 3);
    render->levels.clear();
    // The new base level is stored, but the level in force remains 3. Nothing is evaluated, hence
    // no cost and an empty log.
    EXPECT_EQ(a->SetQualityLevel(1), 0) << "the override stays in force";
    EXPECT_TRUE(render->levels.empty());
    EXPECT_EQ(a->qualityLevel, 1);
    // -1 lifts the override, and the base level 1 stored meanwhile now reaches both renderers. If
    // the earlier call had been dropped, they would go back to 2.
    a->SetOverrideQualityLevel(-1);
    EXPECT_EQ(render->levels, (std::vector<int32_t>{1, 1})) << "back to the base level";
}

// Rows are tried in list order, and a row counts only if its mask matches the actor, its distance
// is less than the actor's and its level is above the one passed in. At distance 50 with level 1
// the fourth row is taken. The row behind it isn't reached, so the order of the settings matters.
TEST_F(ModulesTest, ActorQualityLodTakesTheFirstRaisingRow) {
    Ref<SRPActor> a = MakeActor({1.0f});
    a->transform()->SetPosition(Vector3(0, 0, 50));
    ActorSetting s;
    s.qualityLods = {
        {32, 10.0f, SRPQualityLevel::Low},    // other asset class
        {1, 10.0f, SRPQualityLevel::Good},    // not above the level passed
        {1, 60.0f, SRPQualityLevel::Low},     // not nearer than the actor
        {1, 20.0f, SRPQualityLevel::Normal},  // the first that raises
        {1, 30.0f, SRPQualityLevel::Low},
    };
    // 1 for the check plus 10 for the one renderer evaluated. The second call finds the same row
    // and costs only the check.
    EXPECT_EQ(a->UpdateQualityLod(s, Vector3(0, 0, 0), 1), 1 + 10);
    EXPECT_EQ(a->qualityLodLevel, 2);
    EXPECT_EQ(a->UpdateQualityLod(s, Vector3(0, 0, 0), 1), 1) << "unchanged";
    EXPECT_EQ(RenderOf(a.get())->levels.back(), 2);
    a->TryDisableQualityLod();
    EXPECT_EQ(a->qualityLodLevel, 0);
    EXPECT_EQ(RenderOf(a.get())->levels.back(), 0);
    // With this flag the actor is left out before the check is charged, which is why the result is
    // 0 and not 1.
    a->cullingFlag = 1;
    EXPECT_EQ(a->UpdateQualityLod(s, Vector3(0, 0, 0), 1), 0) << "not taking part";
}

TEST_F(ModulesTest, ActorCullingCostsAndRendererPairing) {
    // Element 1 has no renderer: the entries belong to elements 0 and 2.
    Ref<SRPActor> a = MakeActor({1.0f, 0.0f, 3.0f});
    // The ids are packed while the render list has a gap: cullingIDs[0] belongs to element 0 and
    // cullingIDs[1] to element 2. Code that used the id's position as a list index would land on
    // the empty element.
    FakeActorRender* render = RenderOf(a.get());
    SceneObjBoundsCullings& bounds = SceneObjBoundsCullings::Instance();
    ActorSetting s;
    EXPECT_EQ(a->TryEnableCulling(s), 1 + 100 + 1 + 100);
    ASSERT_TRUE(a->cullingIDs);
    ASSERT_EQ(a->cullingIDs->size(), 2u);
    // The id is an index into the shared entry store. Half of size 3 is 1.5, which proves that the
    // entry came from element 2 and not from element 0, whose extents would be 0.5.
    EXPECT_EQ(bounds.entries[size_t((*a->cullingIDs)[1])].extents, Vector3(1.5f, 1.5f, 1.5f));
    EXPECT_EQ(bounds.entries[size_t((*a->cullingIDs)[1])].maxDistance, 100.0f) << "the default for the class";
    // A second call is free until something marks the culling dirty again, so the module can call
    // this on each visit.
    EXPECT_EQ(a->TryEnableCulling(s), 0) << "not dirty";
    EXPECT_EQ(a->TryCalcBounds(s), 10 + 200) << "first bounds";
    EXPECT_EQ(a->TryCalcBounds(s), 5) << "unmoved";
    // Changing the transforms makes the next calculation cost the full 210 again instead of the 5
    // for an actor that hasn't moved.
    render->list[2]->transform()->SetLocalScale(Vector3(2, 2, 2));
    a->transform()->SetPosition(Vector3(1, 0, 0));
    EXPECT_EQ(a->TryCalcBounds(s), 210);
    EXPECT_EQ(bounds.entries[size_t((*a->cullingIDs)[1])].extents, Vector3(6, 6, 6)) << "the third element's box";
    EXPECT_EQ(bounds.entries[size_t((*a->cullingIDs)[1])].center, Vector3(1, 0, 0));
    a->OutVisible();
    EXPECT_TRUE(render->list[2]->forceRenderingOff);
    EXPECT_FALSE(a->IsRenderActive());
    // Disabling must also undo the hiding done by OutVisible. Otherwise the renderers would stay
    // off with no entry left to turn them on.
    EXPECT_EQ(a->TryDisableCulling(true), 10 + 10 + 1) << "both renderers shown again";
    EXPECT_FALSE(render->list[0]->forceRenderingOff);
    EXPECT_FALSE(render->list[2]->forceRenderingOff);
    // Both entries go back to the store's free list.
    EXPECT_EQ(bounds.freeIndices.size(), 2u);
    // Index 1 is inside the list but empty, and 7 is past its three elements. Both return the
    // small cost of 1 instead of touching a renderer.
    EXPECT_EQ(a->SetRendererCullingVisible(1, true), 1) << "no renderer";
    EXPECT_EQ(a->SetRendererCullingVisible(7, true), 1) << "outside the list";
}

// The actor's render list grows after its flags were made (a weapon or mount part attached):
// every entry point that walks the list reaches the new renderers within the flags.
TEST_F(ModulesTest, ActorFlagsFollowARenderListThatGrew) {
    Ref<SRPActor> a = MakeActor({1.0f});
    FakeActorRender* render = RenderOf(a.get());
    ActorSetting s;
    // The actor has one renderer at this point; the three pushed below come after its culling was
    // enabled.
    a->TryEnableCulling(s);
    a->InVisible();
    for (int i = 0; i < 3; ++i) render->list.push_back(Ref<Zemble::Renderer>(MakeRenderer(a->gameObject(), 1.0f).get()));
    a->OutVisible();
    for (const auto& r : render->list) EXPECT_TRUE(r->forceRenderingOff) << "out of view";
    a->InVisible();
    for (const auto& r : render->list) EXPECT_FALSE(r->forceRenderingOff);
    // Index 3 is the last of the appended renderers. A cost of 10 instead of 1 shows that it is
    // found and evaluated.
    EXPECT_EQ(a->SetRendererCullingVisible(3, false), 10) << "no longer culled by view";
    // The list grows once more, so that SetQualityLevel and TryDisableCulling also meet a renderer
    // that joined since the last call.
    render->list.push_back(Ref<Zemble::Renderer>(MakeRenderer(a->gameObject(), 1.0f).get()));
    a->SetQualityLevel(2);
    a->TryDisableCulling(true);
    for (const auto& r : render->list) EXPECT_FALSE(r->forceRenderingOff);
}

TEST_F(ModulesTest, ActorModuleBudgetsVisitsAndKeepsUIActorsOut) {
    modules->actor.useCulling = true;
    modules->actor.budgetPerFrame = 0;
    // Bit 2 marks a UI actor, and it keeps the actor out of the module whatever other bits are
    // set.
    Ref<SRPActor> ui = MakeActor({1.0f}, 2 | 1);
    std::vector<Ref<SRPActor>> actors;
    for (int i = 0; i < 3; ++i) actors.push_back(MakeActor({1.0f}));
    SRPActors& m = SRPActors::Instance();
    EXPECT_EQ(m.actors.size(), 3u) << "the UI actor never registers";
    // The cursor goes round the three slots as 1, 2, 0. Each step gives the visited actor its
    // entries, and even an empty budget can't starve the module.
    for (int i = 0; i < 3; ++i) {
        m.Execute(ProcessStep::CameraRenderBegin, *context);
        EXPECT_EQ(m.cursor, (i + 1) % 3) << "budget 0 still visits one actor";
        EXPECT_TRUE(actors[size_t(i)]->cullingIDs);
    }
    // The UI actor's quality and force-off still apply.
    ui->SetForceRendereringOff(true);
    EXPECT_TRUE(RenderOf(ui.get())->list[0]->forceRenderingOff);
    // Neither the end step nor a camera other than the main one moves the cursor, so it still
    // stands at 0 where the loop left it.
    m.Execute(ProcessStep::CamerRenderEnd, *context);
    context->isMainCamera = false;
    m.Execute(ProcessStep::CameraRenderBegin, *context);
    EXPECT_EQ(m.cursor, 0);
    // Destroyed actors free their slots; disabled ones lose their entries on the next visit.
    context->isMainCamera = true;
    // Large enough for one Execute to get round to the disabled actor as well, wherever the cursor
    // stands.
    modules->actor.budgetPerFrame = 10000;
    actors[1]->gameObject()->SetActive(false);
    m.Execute(ProcessStep::CameraRenderBegin, *context);
    EXPECT_FALSE(actors[1]->cullingIDs);
    Zemble::Object::DestroyImmediate(actors[0]->gameObject());
    // The slot number goes on the free list when the actor is destroyed, without waiting for the
    // next Execute.
    EXPECT_EQ(m.freeIndices, std::vector<int32_t>{0});
    // The global switch re-evaluates every actor and marks its culling for a rebuild.
    SRPActor::SetGlobalCullingEnabled(false);
    EXPECT_TRUE(actors[2]->isCullingDirty);
    EXPECT_FALSE(actors[2]->IsCullingActive());
}

TEST_F(ModulesTest, ActorsStartAtTheGlobalOrThePipelineQualityLevel) {
    // Has to be set before the actor is made, since the start level is read in the frame that
    // MakeActor steps.
    asset->quality.qualityLevel = SRPQualityLevel::Normal;
    EXPECT_EQ(MakeActor({1.0f})->qualityLevel, 2);
    // The global override wins over the asset, which still says Normal (2).
    SRPActor::SetGlobalOverrideQualityLevel(3);
    Ref<SRPActor> a = MakeActor({1.0f});
    EXPECT_EQ(a->qualityLevel, 3);
    EXPECT_EQ(RenderOf(a.get())->levels.back(), 3);
}

// A higher level number means lower quality. Level 1 cuts the kPQ renderer, 2 also kGQ and 3 also
// kNQ, while level 0 applies no limit. A renderer without limit bits is shown throughout.
TEST_F(ModulesTest, EffectQualityLimitsByLevel) {
    // Layers: none, limited to Perfect, up to Good, up to Normal.
    Ref<SRPEffect> e = MakeEffect({1, 1 | kPQ, 1 | kGQ, 1 | kNQ});
    struct Case {
        int32_t level;
        bool shown[4];
    } cases[] = {
        {1, {true, false, true, true}}, {2, {true, false, false, true}}, {3, {true, false, false, false}},
        {0, {true, true, true, true}},
    };
    // The rows run on the same effect, so the last one also proves that renderers hidden at level
    // 3 come back.
    for (const Case& c : cases) {
        e->SetQualityLevel(c.level);
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(!e->cullingRendererList[size_t(i)].renderer->forceRenderingOff, c.shown[i]) << c.level << " " << i;
    }
    // Hides three of the four renderers first, so that turning the global switch off has something
    // to bring back.
    e->SetQualityLevel(3);
    SRPEffect::SetGlobalCullingEnabled(false);
    for (int i = 0; i < 4; ++i) EXPECT_FALSE(e->cullingRendererList[size_t(i)].renderer->forceRenderingOff) << "switch off";
    e->SetForceRendereringOff(true);
    EXPECT_TRUE(e->cullingRendererList[0].renderer->forceRenderingOff) << "only the force bit still hides";
}

TEST_F(ModulesTest, EffectParticlesStopPauseOrPlay) {
    // All four renderers carry kPQ, so that a single change to level 1 later cuts them all.
    Ref<SRPEffect> e = MakeEffect({1 | kPQ, 1 | kPQ, 1 | kPQ, 1 | kPQ});
    using Mode = Zemble::ParticleSystemCullingMode;
    // An Automatic system follows culling only when it loops, Pause does so even without looping,
    // and AlwaysSimulate doesn't even when it loops.
    struct Setup {
        Mode mode;
        bool loop;
        bool follows;  // paused when hidden, played when shown
    } setups[] = {{Mode::Automatic, true, true}, {Mode::Automatic, false, false}, {Mode::Pause, false, true},
                  {Mode::AlwaysSimulate, true, false}};
    std::vector<Zemble::ParticleSystem*> ps;
    for (size_t i = 0; i < 4; ++i) {
        auto* p = e->cullingRendererList[i].renderer->gameObject()->AddComponent<Zemble::ParticleSystem>();
        p->cullingMode = setups[i].mode;
        p->loop = setups[i].loop;
        p->Play(false);
        // The three live particles tell a pause from a stop: pausing keeps them, while the cut by
        // quality clears them.
        p->Emit(3);
        ps.push_back(p);
    }
    // Hidden by force-off: paused when it follows culling, else left alone.
    e->SetForceRendereringOff(true);
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(ps[i]->isPaused(), setups[i].follows) << i;
        EXPECT_EQ(ps[i]->particleCount(), 3) << i;
    }
    e->SetForceRendereringOff(false);
    for (size_t i = 0; i < 4; ++i) EXPECT_TRUE(ps[i]->isPlaying()) << i;
    // Cut by quality: stopped and cleared, whatever the mode, at no cost.
    EXPECT_EQ(e->SetQualityLevel(1), 0);
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_TRUE(ps[i]->isStopped()) << i;
        EXPECT_EQ(ps[i]->particleCount(), 0) << i;
    }
    // Showing them again costs 10 each. System 0 loops and is restarted, but system 1 doesn't loop
    // and stays stopped, since its particles were cleared and playing it would repeat the burst.
    EXPECT_EQ(e->SetQualityLevel(0), 40) << "10 for each renderer with a particle system";
    EXPECT_TRUE(ps[0]->isPlaying());
    EXPECT_TRUE(ps[1]->isStopped()) << "a one-shot system is not played again by the module";
}

// A script's offset moves each renderer's order once, stopping at the int range's ends.
TEST_F(ModulesTest, AnEffectsOrderOffsetStopsAtTheIntRangesEnds) {
    struct Case {
        int order, offset, expected;
    };
    // The sum has to be limited rather than added as plain int: 5 + INT32_MAX would overflow,
    // which is undefined for signed integers.
    const Case cases[] = {
        {3, 4, 7}, {5, INT32_MAX, INT32_MAX}, {INT32_MAX, 10, INT32_MAX}, {-5, INT32_MIN, INT32_MIN}, {INT32_MIN, -1, INT32_MIN},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.order) + " + " + std::to_string(c.offset));
        // Left inactive so that the call below is the first order change this effect sees; an
        // offset is applied only once per effect.
        Ref<SRPEffect> e = MakeEffect({1}, 1, "Order", false);
        e->cullingRendererList[0].renderer->sortingOrder = c.order;
        EXPECT_EQ(e->UpdateRendererOrder(c.offset), 1);
        EXPECT_EQ(e->cullingRendererList[0].renderer->sortingOrder, c.expected);
        Zemble::Object::DestroyImmediate(e->gameObject());
    }
}

// Effects of one name share an offset. The first "Fire" takes 0 and moves the counter by its two
// renderers. The second reuses 0 and moves it by two more, as its empty item doesn't count, so
// "Smoke" gets 4. Bit 4 in the mask of "Lake" keeps it out of the ordering.
TEST_F(ModulesTest, EffectOrderOffsetsPerNameWithWrap) {
    modules->effect.useOrder = true;
    Ref<SRPEffect> a = MakeEffect({1, 1}, 1, "Fire");
    Ref<SRPEffect> b = MakeEffect({1, 0, 1}, 1, "Fire");
    Ref<SRPEffect> c = MakeEffect({1}, 1, "Smoke");
    Ref<SRPEffect> scene = MakeEffect({1}, 1 | 4, "Lake");
    Effects& m = Effects::Instance();
    EXPECT_EQ(m.orderByName.at("Fire"), 0);
    EXPECT_EQ(m.orderByName.at("Smoke"), 4) << "the counter moved by the renderers changed";
    EXPECT_EQ(m.orderByName.count("Lake"), 0u);
    EXPECT_EQ(c->cullingRendererList[0].renderer->sortingOrder, 4);
    EXPECT_EQ(c->UpdateRendererOrder(7), 0) << "once per effect";
    // Registering again must not add the offset a second time; the order stays 4 instead of
    // becoming 8.
    m.Register(c.get());
    EXPECT_EQ(c->cullingRendererList[0].renderer->sortingOrder, 4);
    // Two renderers move the counter from 29998 to 30000, where it wraps to -30000. Both renderers
    // of "Spark" still get the same 29998, and the next name starts at the low end.
    m.nextOrder = 29998;
    Ref<SRPEffect> d = MakeEffect({1, 1}, 1, "Spark");
    EXPECT_EQ(d->cullingRendererList[1].renderer->sortingOrder, 29998);
    EXPECT_EQ(m.nextOrder, -30000);
    Ref<SRPEffect> f = MakeEffect({1}, 1, "Dust");
    EXPECT_EQ(f->cullingRendererList[0].renderer->sortingOrder, -30000);
}

// Bit 8 marks soft particles. The module counts the enabled effects that have it and asks for a
// depth map while the count is above zero. Each effect has to take back exactly what it added, or
// the count would drift as masks change.
TEST_F(ModulesTest, SoftParticlesAskForADepthMapAndUndoExactlyTheirCount) {
    Effects& m = Effects::Instance();
    EXPECT_EQ(m.GetAttributeFlag(*context), AttributeFlag::None);
    Ref<SRPEffect> ui = MakeEffect({1}, 2 | 8, "UiSoft");
    EXPECT_EQ(m.effects.size(), 0u) << "a UI effect never registers";
    EXPECT_EQ(m.GetAttributeFlag(*context), AttributeFlag::DepthMap) << "its soft particles still count";
    Ref<SRPEffect> e = MakeEffect({1}, 1, "Plain");
    e->gameObject()->SetActive(false);
    e->assetMask = 8;  // gained the bit while disabled: counted when enabled
    e->gameObject()->SetActive(true);
    EXPECT_EQ(m.softParticleCount, 2);
    // The decision to subtract can't be read from the mask at this point, since the bit is gone.
    // Disabling still brings the count from 2 to 1.
    e->assetMask = 1;  // lost it while enabled: still undoes what it added
    e->gameObject()->SetActive(false);
    EXPECT_EQ(m.softParticleCount, 1);
    Zemble::Object::DestroyImmediate(ui->gameObject());
    EXPECT_EQ(m.softParticleCount, 0);
    EXPECT_EQ(m.GetAttributeFlag(*context), AttributeFlag::None);
}

TEST_F(ModulesTest, EffectScreenSizeCullingPairsEntriesWithTheirRenderers) {
    modules->effect.useCulling = true;
    Ref<SRPEffect> e = MakeEffect({1, 0, 1});
    Effects& m = Effects::Instance();
    m.Execute(ProcessStep::CameraRenderBegin, *context);
    ASSERT_TRUE(e->cullingIDs);
    ASSERT_EQ(e->cullingIDs->size(), 2u);
    BoundsCullings& bounds = BoundsCullings::Instance();
    // The second id belongs to list item 2, because item 1 has no renderer and gets no entry.
    const auto& entry = bounds.entries[size_t((*e->cullingIDs)[1])];
    EXPECT_EQ(entry.observerIndex, 2) << "the observer index is the list index";
    EXPECT_EQ(entry.cullingNear, 100.0f);
    EXPECT_FLOAT_EQ(entry.screenSizeCulling, 0.01f);
    // The callback takes the observer index stored in the entry, which is the list index. Passing
    // the id's position 1 would hit the item without a renderer.
    EXPECT_EQ(e->OnCullingInvoke(false, 2), 1) << "hidden, without a particle system";
    EXPECT_TRUE(e->cullingRendererList[2].renderer->forceRenderingOff);
    EXPECT_FALSE(e->cullingRendererList[0].renderer->forceRenderingOff);
    modules->effect.useCulling = false;
    // Marks the settings as changed, so that the next Execute takes up the switch, drops the
    // entries and shows what culling had hidden.
    modules->effect.isDirty = true;
    m.Execute(ProcessStep::CameraRenderBegin, *context);
    EXPECT_FALSE(e->cullingIDs);
    EXPECT_FALSE(e->cullingRendererList[2].renderer->forceRenderingOff) << "the third renderer is shown again";
    EXPECT_EQ(bounds.freeIndices.size(), 2u);
}

} // namespace
