// The actor render, controller and effect-component bindings from Lua against real components.
#include <gmock/gmock.h>

#include <memory>
#include <string>
#include <vector>

#include "BindingsFixture.h"
#include "actors/render/ActorRenderWorld.h"
#include "actors/components/ActorBlinker.h"
#include "actors/components/ActorFadeout.h"
#include "actors/components/AnimatorCull.h"
#include "actors/render/CharacterGhost.h"
#include "actors/triggers/ActorController.h"
#include "platform/engine/core/GameObject.h"
#include "render/modules/SRPActor.h"
#include "render/pipeline/settings/PipelineEnums.h"

namespace BindingsTest {
namespace {

using ::testing::HasSubstr;
using List = std::vector<std::string>;

// These tests run Lua snippets against an actor with real renderers, which a world helper builds
// for each test and which Lua sees as the global actor. The world also supplies the frame stepper
// and the log, so a test can start a fade or a series of hits from Lua, step frames and read the
// outcome from Lua, from the C++ component or from the log. Components that the actor lacks are
// made on objects of their own. The world is built after the base fixture is set up and destroyed
// before it is torn down.
class ActorRenderBindings : public BindingsFixture {
protected:
    // The order matters: SetGlobal writes into the Lua state that the base fixture looks after, so
    // the base has to be set up first.
    void SetUp() override {
        BindingsFixture::SetUp();
        world = std::make_unique<ActorRenderTests::ActorRenderWorld>();
        SetGlobal("actor", world->actor);
    }
    // This reverses SetUp: the actor and its components go while the base fixture is still in
    // place.
    void TearDown() override {
        world.reset();
        BindingsFixture::TearDown();
    }
    // The object carries the name of the Lua global and gets only the component asked for, so the
    // tests also show how that component behaves without a full actor around it.
    template <class C>
    C* Make(const char* global) {
        auto* go = Zemble::GameObject::Create(global);
        C* c = go->AddComponent<C>();
        SetGlobal(global, c);
        return c;
    }
    // Held by pointer so that TearDown decides when it ends; a plain member would outlive the base
    // fixture's teardown.
    std::unique_ptr<ActorRenderTests::ActorRenderWorld> world;
};

TEST_F(ActorRenderBindings, LiveTablesMatchTheGoldenLists) {
    // Order within a list is free, as each one is sorted before comparing, but ActorRender must
    // stay the first entry because the size check below reads index 0. ActorFadeout has an empty
    // list: its table exists and adds no members.
    const std::vector<std::pair<const char*, List>> tables = {
        {"ActorRender",
         {"SetRootBone()", "SetRenderList()", "GetRenderList()", "GetRenderers()", "GetMeshRenderers()", "GetAnimator()",
          "GetAnimatorCull()", "GetSkinnedMeshRenderers()", "SetSRPQualityLevel()", "GetMaterialQuality()", "SetMaterialQuality()",
          "SetRenderOverrideMaterial()", "SetMaterialKeyword()", "SetPostEffect()", "SetIsLowQuality()", "SetIsHdTexture()",
          "SetActorGray()", "SetIsGray()", "SetIsMultiColor()", "SetIsCastShadow()", "SetIsDisableAllAttachEffects()",
          "SetAttachEffectsQualityOverrideFlag()", "StopAllRenderEffects()", "PlayDissolveEffect()", "ResetDissolveEffect()",
          "PlayFadeEffect()", "PlayGhostShadowEffect()", "PlayGhostShadowEffectColor()", "StopGhostShadowEffect()", "PlayBlinkEffect()",
          "SetDyeingColor()", "SetIsCulled()", "SetActorClipRect()", "SetOutlineEnable()", "ResetActorAlpha()", "SetActorAlpha()",
          "SetOutlineWidth()", "SetLayer()", "SetRenderingLayerMask()", "SetRimLightEffect()", "SetPlanarShadowPlane()",
          "SetPlanarShadowLightDir()", "UpdateRendererMaterials()", "ChangePart()", "SetRunTimeAnimatorController()",
          "SetMainTexture()", "ChangeEyeColor()", "TransitionEyeColor()", "DisableTransitionEyeColor()", "ChangeHairColor()",
          "TransitionHairColor()", "TransitionExtraHairColor()", "DisableTransitionHairColor()", "ChangeHairShadowColor()"}},
        {"ActorController",
         {"EnableEffect()", "EnableHalt()", "EnableCameraShake()", "EnableCameraFOV()", "EnableSceneFade()", "EnableFootsteps()",
          "StopEffects()", "Blink()", "PlayProjectile()", "PlayHurtShow()", "PlayHurt()", "PlayBeHurt()", "beHurtEffecct",
          "beHurtPosition", "beHurtAttach", "Projectiles [r]", "Hurts [r]", "Target", "IsMainRole"}},
        {"ActorBlinker", {"Blink()", "FadeIn [r]", "FadeHold [r]", "FadeOut [r]"}},
        {"ActorFadeout", {}},
        {"AnimatorCull", {"TryInitAnimator()", "ResumeAnimatorData()", "SetIsCulled()"}},
        {"CharacterGhost", {"SetMaxGhostTypeNum()", "SetSkinnedMeshRenderer()", "SetSpeedFactor()", "ShowGhost()", "Stop()", "Bind()",
                            "Material", "Root"}},
    };
    for (const auto& [path, members] : tables) {
        List expected = members;
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(Members(path), expected) << path;
    }
    // A fixed count guards the longest list against an entry lost or added while editing it.
    EXPECT_EQ(tables[0].second.size(), 54u);
    // Components belong to game objects, so their tables offer no constructor, and asking for New
    // gives nil and not an error.
    for (const char* name : {"ActorRender", "ActorController", "ActorBlinker", "ActorFadeout", "AnimatorCull", "CharacterGhost"})
        EXPECT_EQ(Eval(std::string(name) + ".New"), "nil") << name;
}

// These methods choose a signature by the number of arguments and fill in what the caller left
// out. When no signature fits, the error carries the type and method name.
TEST_F(ActorRenderBindings, CountOverloadsSupplyTheirConstantsAndNameThemselves) {
    struct Case {
        const char* call;
        const char* error;  // "" when the call is accepted
    };
    // PlayGhostShadowEffect accepts zero, one or two arguments and refuses three; SetDyeingColor
    // accepts two or three and refuses one and four. So both ends of the range are covered there.
    // C is the colour global set just below.
    const std::vector<Case> cases = {
        {"actor:PlayGhostShadowEffect()", ""},
        {"actor:PlayGhostShadowEffect(2)", ""},
        {"actor:PlayGhostShadowEffect(2, 0.1)", ""},
        {"actor:PlayGhostShadowEffect(2, 0.1, 3)", "invalid arguments to method: ActorRender.PlayGhostShadowEffect"},
        {"actor:PlayGhostShadowEffectColor(0, 1, C, C, C)", ""},
        {"actor:PlayGhostShadowEffectColor(0, 1, C, C)",
         "invalid arguments to method: ActorRender.PlayGhostShadowEffectColor"},
        {"actor:PlayDissolveEffect(C, 0.5)", ""},
        {"actor:PlayDissolveEffect()", "invalid arguments to method: ActorRender.PlayDissolveEffect"},
        {"actor:SetDyeingColor(true, C)", ""},
        {"actor:SetDyeingColor(true, C, 'x')", ""},
        {"actor:SetDyeingColor(true)", "invalid arguments to method: ActorRender.SetDyeingColor"},
        {"actor:SetDyeingColor(true, C, 'x', 1)", "invalid arguments to method: ActorRender.SetDyeingColor"},
        {"actor:SetIsDisableAllAttachEffects(true)", ""},
        {"actor:SetIsDisableAllAttachEffects(true, 2)", ""},
        {"actor:SetIsDisableAllAttachEffects()", "invalid arguments to method: ActorRender.SetIsDisableAllAttachEffects"},
    };
    ASSERT_EQ(Run("C = Color.New(1, 0, 0, 1)"), "");
    for (const Case& c : cases) {
        // An accepted call returns nothing, which reads back as nil, so one evaluation serves both
        // kinds of case.
        const std::string result = EvalFirstLine(c.call);
        if (*c.error) EXPECT_EQ(result, std::string("error: ") + c.error) << c.call;
        else EXPECT_EQ(result, "nil") << c.call;
    }
    // Several effects were started above and are still active; stopping them together must also
    // pass without an error.
    ASSERT_EQ(Run("actor:StopAllRenderEffects()"), "");
}

TEST_F(ActorRenderBindings, ConversionsListsAndCallbacks) {
    // Negative masks cross as their 32-bit pattern.
    ASSERT_EQ(Run("actor:SetRenderingLayerMask(-1)"), "");
    // -1 has all 32 bits set, so the unsigned mask becomes 0xFFFFFFFF; clamping negatives to 0
    // would hide the renderer from each layer.
    EXPECT_EQ(world->RendererAt(0)->renderingLayerMask, 0xFFFFFFFFu);
    ASSERT_EQ(Run("actor:SetRenderingLayerMask(5)"), "");
    EXPECT_EQ(world->RendererAt(0)->renderingLayerMask, 5u);

    // Qualities are truncated; 2 acts as high. The getter pushes the enum value.
    ASSERT_EQ(Run("actor:SetMaterialQuality(2.9)"), "");
    // 2.9 is cut to 2, and 2 counts as High.
    EXPECT_EQ(world->actor->materialQualityValue(), ActorMaterialQuality::High);
    // The enum has no Lua table: the value is a boxed enum, not a number, shown by its name.
    EXPECT_EQ(Eval("type(actor:GetMaterialQuality()) .. tostring(actor:GetMaterialQuality())"), "userdataHigh");
    // SetSRPQualityLevel wants the enum value and refuses a plain number, while SetMaterialQuality
    // above takes numbers.
    EXPECT_THAT(Eval("actor:SetSRPQualityLevel(1)"), HasSubstr("expected"));
    // A value the host pushed passes, though the enum has no Lua table.
    ZLua::StackTraits<Vesk::Rendering::SRP::SRPQualityLevel>::Push(L(), Vesk::Rendering::SRP::SRPQualityLevel::Normal);
    // lua_setglobal pops the value that was just pushed, so the stack is left as it was.
    lua_setglobal(L(), "normal");
    ASSERT_EQ(Run("actor:SetSRPQualityLevel(normal)"), "");
    EXPECT_EQ(world->actor->GetSRPQualityLevel(), 2);
    EXPECT_THAT(Eval("actor:SetMaterialQuality()"), HasSubstr("no overload for method takes '1' arguments"));

    // The list handle is the component's own list.
    const size_t items = world->actor->GetRenderList().size();
    EXPECT_EQ(Eval("actor:GetRenderList() == actor:GetRenderList()"), "true");
    ASSERT_EQ(Run("actor:SetRenderList(actor:GetRenderList())"), "");
    EXPECT_EQ(world->actor->GetRenderList().size(), items);
    EXPECT_EQ(Eval("actor:GetRenderers().Length"), std::to_string(items));

    // A fade's callback runs once when it ends; nil gives none.
    ASSERT_EQ(Run("fades = 0 actor:PlayFadeEffect(false, 0, function() fades = fades + 1 end)"), "");
    // A fade of length 0 ends within these frames. Three of them run, so a callback repeated on
    // each frame would count higher than 1.
    for (int i = 0; i < 3; ++i) world->frames.Step(1, 1.0 / 30);
    EXPECT_EQ(Eval("fades"), "1");
    ASSERT_EQ(Run("actor:PlayFadeEffect(true, 0.5, nil)"), "");
    // Thirty frames make one second, twice the length of the second fade. The count stays at 1, so
    // the callback of the earlier fade was not kept and used again.
    for (int i = 0; i < 30; ++i) world->frames.Step(1, 1.0 / 30);
    EXPECT_EQ(Eval("fades"), "1");

    // Parts cross as numbers; others are ignored by the host.
    ASSERT_EQ(Run("actor:SetMainTexture(7, nil) actor:ChangeHairColor(0.1, 0.2, 0.3) actor:SetLayer(3)"), "");
    // SetLayer comes last in the snippet, so layer 3 also shows that the unknown part 7 did not
    // stop the calls after it.
    EXPECT_EQ(world->RendererAt(0)->gameObject()->layer(), 3);
    // With a dot call nil becomes the receiver and gives the null-reference error.
    EXPECT_THAT(Eval("ActorRender.SetLayer(nil, 3)"), HasSubstr("Object reference not set"));
}

TEST_F(ActorRenderBindings, TheCullingListOfTheActorIsItsRenderListOfRecords) {
    // The component sits on the same object as the actor's render component and takes its culling
    // list from there.
    auto* srp = world->actor->gameObject()->AddComponent<Vesk::Rendering::SRP::Modules::SRPActor>();
    SetGlobal("srp", srp);
    const auto& items = world->actor->GetRenderList();
    ASSERT_FALSE(items.empty());
    EXPECT_EQ(Eval("srp.cullingRendererList.Length"), std::to_string(items.size()));
    // rawequal bypasses any equality function, so this holds only if both paths return the very
    // same handle and not two wrappers around one list.
    EXPECT_EQ(Eval("rawequal(srp.cullingRendererList, actor:GetRenderList())"), "true") << "the host list itself";
    EXPECT_EQ(Eval("tostring(srp.cullingRendererList)"), "ActorRender.RenderItem[]");
    // Each record's materials and flags, as the actor holds them.
    const auto& first = items[0];
    // Host lists count from 0 in Lua as they do in C++, so [0] is the first record.
    EXPECT_EQ(Eval("srp.cullingRendererList[0].highMaterial.name"), first.highMaterial->name());
    EXPECT_EQ(Eval("srp.cullingRendererList[0].uiMaterial.name"), first.uiMaterial->name());
    EXPECT_EQ(Eval("srp.cullingRendererList[0].cjMaterial.name"), first.cjMaterial->name());
    EXPECT_EQ(Eval("srp.cullingRendererList[0].renderer == actor:GetRenderers()[0]"), "true");
    EXPECT_EQ(Eval("srp.cullingRendererList[0].needCjMaterial"), first.needCjMaterial ? "true" : "false");
    EXPECT_EQ(Eval("srp.cullingRendererList[0].notCastShadow"), first.notCastShadow ? "true" : "false");
    // The length used as an index lies one past the last record. It raises an error, whereas a Lua
    // table would give nil.
    EXPECT_THAT(Eval("srp.cullingRendererList[" + std::to_string(items.size()) + "]"), HasSubstr("outside the bounds"));
}

// A script that keeps the list handles past the actor's render component meets the
// null-reference error, never the component's freed list.
TEST_F(ActorRenderBindings, AListKeptPastItsComponentIsANullReference) {
    auto* srp = world->actor->gameObject()->AddComponent<Vesk::Rendering::SRP::Modules::SRPActor>();
    SetGlobal("srp", srp);
    ASSERT_EQ(Run("kept = actor:GetRenderList() culled = srp.cullingRendererList"), "");
    // The list must hold something and both names must be one handle; otherwise the uses below
    // could fail for another reason, such as an index out of bounds.
    ASSERT_EQ(Eval("kept.Length > 0 and rawequal(kept, culled)"), "true");
    // Only the render component is destroyed. Its game object stays, so srp is still valid and a
    // new component can be added later.
    Zemble::Object::DestroyImmediate(world->actor);
    // Cleared so that nothing reached through the world, its teardown included, uses the destroyed
    // component.
    world->actor = nullptr;
    // The uses cover reading an element, both ways of asking the length, a field of a record and a
    // write, since each of them has to notice that the owner is gone.
    for (const char* use : {"local x = kept[0]", "local x = kept.Length", "local x = #kept", "local x = culled[0].highMaterial",
                            "kept[0] = nil"}) {
        EXPECT_THAT(Run(use), HasSubstr("Object reference not set to an instance of an object")) << use;
    }
    EXPECT_EQ(Eval("srp.cullingRendererList"), "nil") << "no render component, no list";
    // A new component's list is a handle of its own, even where the old list lay.
    auto* again = world->actorObject->AddComponent<ActorRender>();
    SetGlobal("again", again);
    // If handles were found by list address alone, a new list at the old address would bring the
    // kept handle back to life.
    EXPECT_EQ(Eval("rawequal(again:GetRenderList(), kept)"), "false");
    EXPECT_EQ(Eval("again:GetRenderList().Length"), std::to_string(again->GetRenderList().size()));
}

TEST_F(ActorRenderBindings, ControllerValuesAndHurtCallbacks) {
    auto* controller = Make<Takrel::ActorController>("controller");
    // No setup is needed for this: a new controller counts as the main role until told otherwise.
    EXPECT_EQ(Eval("controller.IsMainRole"), "true");
    ASSERT_EQ(Run("controller.IsMainRole = true controller.beHurtAttach = true"), "");
    EXPECT_TRUE(controller->beHurtAttach);

    // The asset id is a copy until assigned back.
    ASSERT_EQ(Run("controller.beHurtEffecct = AssetID.New('fx/hurt', 'Hit') local id = controller.beHurtEffecct id.AssetName = 'X'"), "");
    // Setting AssetName on the local id changed that copy only, so the controller still has Hit.
    // To change it, a script assigns the whole id back.
    EXPECT_EQ(Eval("controller.beHurtEffecct.AssetName"), "Hit");
    EXPECT_EQ(controller->beHurtEffecct.AssetName(), "Hit");

    ASSERT_EQ(Run("controller.Target = controller.transform"), "");
    EXPECT_EQ(controller->Target(), controller->transform());
    // A controller without projectiles gives an empty list and not nil, so scripts can loop over
    // it directly.
    EXPECT_EQ(Eval("controller.Projectiles.Length"), "0");
    EXPECT_THAT(Run("controller.Hurts = nil"), HasSubstr("read-only"));

    // No hurt entry: one call with the whole share; no projectile: the callback at once.
    ASSERT_EQ(Run("shares = {} controller:PlayHurt('none', function(s) shares[#shares + 1] = s end)"), "");
    // The text joins the number of calls and the first share: one call, with share 1.
    EXPECT_EQ(Eval("#shares .. ':' .. shares[1]"), "1:1");
    ASSERT_EQ(Run("hits = 0 controller:PlayProjectile('none', controller.transform, controller.transform, function() hits = hits + 1 end)"),
              "");
    // The callback has already run when PlayProjectile returns, and no frame was stepped.
    EXPECT_EQ(Eval("hits"), "1");
    // With no matching projectile, nil transforms and a nil callback are accepted too.
    ASSERT_EQ(Run("controller:PlayProjectile('none', nil, nil, nil) controller:Blink() controller:EnableEffect(false) "
                  "controller:StopEffects()"),
              "");
    EXPECT_THAT(Eval("controller:Blink(1)"), HasSubstr("no overload for method takes '2' arguments"));
    // IsMainRole belongs to instances; read on the class table it is an error, unlike the missing
    // New above, which gives nil.
    EXPECT_EQ(Eval("ActorController.IsMainRole"), "error: attempt to index IsMainRole on a nil value");
}

TEST_F(ActorRenderBindings, EffectComponents) {
    auto* blinker = Make<ActorBlinker>("blinker");
    // 0.01 is stored as a float, and Lua prints the nearest double with 14 significant digits,
    // hence 0.0099999997764826. 0.25 is a power of two and prints exactly.
    EXPECT_EQ(Eval("blinker.FadeIn .. ' ' .. blinker.FadeOut"), "0.0099999997764826 0.25");
    EXPECT_THAT(Run("blinker.FadeHold = 1"), HasSubstr("read-only"));
    ASSERT_EQ(Run("blinker:Blink(0.1, 0.1, 0.1)"), "");
    EXPECT_TRUE(blinker->IsBlinking());

    auto* fadeout = Make<ActorFadeout>("fadeout");
    // Having no members of its own, the component can still be passed around and compared, and
    // reading an unknown name on it gives nil.
    EXPECT_EQ(Eval("fadeout == fadeout and fadeout.Fadeout == nil"), "true");
    (void)fadeout;

    SetGlobal("actorCull", world->actor->GetAnimatorCull());
    EXPECT_EQ(Eval("actor:GetAnimatorCull() == actorCull"), "true");
    auto* cull = Make<AnimatorCull>("cull");
    // Nothing here adds an animator to this object, so these calls also show that culling can be
    // switched without one.
    ASSERT_EQ(Run("cull:TryInitAnimator() cull:SetIsCulled(true)"), "");
    EXPECT_TRUE(cull->IsCulled());
    ASSERT_EQ(Run("cull:SetIsCulled(false) cull:ResumeAnimatorData()"), "");
    EXPECT_FALSE(cull->IsCulled());
    // Called with a dot, the method takes any first argument, so the binding must check its type:
    // a blinker is a component, but not an AnimatorCull.
    EXPECT_THAT(Eval("AnimatorCull.SetIsCulled(blinker, true)"), HasSubstr("AnimatorCull expected"));
}

// Hits after the first come from the controller's frames: a failing Lua callback is logged for
// its component while the next one still gets its hits, and callbacks held past the Lua
// state's disposal do nothing.
TEST_F(ActorRenderBindings, ControllerCallbacksAcrossFramesErrorsAndARestart) {
    Takrel::ActorController::HurtData row;
    row.Action = "Slash";
    row.HitCount = 3;
    // One interval for each of the three hits, in seconds and separated by bars.
    row.HitInterval = "0.2|0.2|0.2";
    auto* failing = Make<Takrel::ActorController>("failing");
    auto* counting = Make<Takrel::ActorController>("counting");
    failing->hurts = {row};
    counting->hurts = {row};
    // The first hit is delivered inside PlayHurt. The failing callback therefore looks at calls,
    // which is still 0 at that moment, and lets the first hit pass; otherwise Run itself would
    // report the error. Its later hits come from frames, when calls is already 1 or more.
    ASSERT_EQ(Run("calls = 0 failing:PlayHurt('Slash', function(s) if calls > 0 then error('boom') end end) "
                  "counting:PlayHurt('Slash', function(s) calls = calls + 1 end)"),
              "");
    EXPECT_EQ(Eval("calls"), "1");
    // 0.3 seconds is past the second hit at 0.2 but short of the third at 0.4, so exactly one more
    // call is due and one is left for after the restart.
    world->frames.StepSeconds(0.3, 0.05);
    EXPECT_EQ(Eval("calls"), "2");
    EXPECT_GE(world->log.Count("boom"), 1);

    ASSERT_EQ(Run("shows = 0 counting:PlayHurtShow('Slash', counting.transform, counting.transform, function() shows = shows + 1 end)"), "");
    EXPECT_EQ(Eval("shows"), "1");
    // The state is closed while the third hit of both controllers is still to come.
    state->Dispose();
    state.reset();
    world->frames.StepSeconds(1.0, 0.05);  // the remaining hits reach a closed state
    // The refused calls leave a message in the log, which shows that the hits did come due and
    // were turned away.
    EXPECT_GE(world->log.Count("disposed"), 1);
}

TEST_F(ActorRenderBindings, GhostsBindOnceAndTakeTheirSettings) {
    auto* go = Zemble::GameObject::Create("ghosted");
    SetGlobal("ghosted", go);
    ASSERT_EQ(Run("ghost = CharacterGhost.Bind(ghosted)"), "");
    // Bind adds the component on the first call and returns the existing one on the second, so
    // calling it again does not stack ghosts on an object.
    EXPECT_EQ(Eval("CharacterGhost.Bind(ghosted) == ghost"), "true");
    auto* ghost = go->GetComponent<CharacterGhost>();
    ASSERT_NE(ghost, nullptr);
    // The cast is not checked at run time, so the world's first renderer has to be a skinned one.
    SetGlobal("skinned", static_cast<Zemble::SkinnedMeshRenderer*>(world->RendererAt(0)));
    // The number of ghost types accepts a fraction, like the other numeric arguments here. The
    // calls run from settings to show to stop, with no frame in between.
    ASSERT_EQ(Run("ghost.Root = ghosted.transform ghost:SetSkinnedMeshRenderer(skinned) ghost:SetSpeedFactor(4) "
                  "ghost:SetMaxGhostTypeNum(3.9) ghost:ShowGhost(1, 2, 0, 0.1) ghost:Stop(0.5)"),
              "");
    EXPECT_EQ(ghost->Root(), go->transform());
    EXPECT_EQ(Eval("ghost.Root == ghosted.transform and ghost.Material == nil"), "true");
    // Three values and the receiver make the '4' in the message. Bind below is called without a
    // receiver, so its count is '0'.
    EXPECT_THAT(Eval("ghost:ShowGhost(1, 2, 0)"), HasSubstr("no overload for method takes '4' arguments"));
    EXPECT_THAT(Eval("CharacterGhost.Bind()"), HasSubstr("no overload for method takes '0' arguments"));
}

} // namespace
} // namespace BindingsTest
