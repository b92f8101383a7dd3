// The projectile and attachment bindings from Lua against the real components, including the
// attachment's load round trip through the event channel.
#include <gmock/gmock.h>

#include <cctype>
#include <string>
#include <vector>

#include "BindingsFixture.h"
#include "actors/components/AttachObject.h"
#include "actors/components/AttachSkin.h"
#include "actors/components/AttachSkinObject.h"
#include "actors/components/GameObjectAttach.h"
#include "actors/components/ProjectileSingle.h"
#include "boot/events/EventDispatcher.h"
#include "platform/engine/core/FrameStepper.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/core/Transform.h"

namespace BindingsTest {
namespace {

using ::testing::HasSubstr;
using List = std::vector<std::string>;
using Zemble::Vector3;

// Creates real components, publishes them as Lua globals, runs snippets against them, and then
// checks both sides: what Eval reads back in Lua and what the C++ objects hold. Run returns an
// empty string on success, so the comparisons with "" stop a test at its first Lua error. Globals
// stay in the fixture's state during a test, so later snippets build on names and tables set by
// earlier ones. Engine time moves on when a test steps the frames, which is what drives flights,
// followers and the load event.
class ProjectileAttachBindings : public BindingsFixture {
protected:
    template <class C>
    C* Make(const char* global) {
        // One name serves both the GameObject and the Lua variable, and the variable refers to the
        // component, not to its object.
        auto* go = Zemble::GameObject::Create(global);
        C* c = go->AddComponent<C>();
        SetGlobal(global, c);
        return c;
    }
    Zemble::FrameStepper frames;
};

TEST_F(ProjectileAttachBindings, LiveTablesMatchTheGoldenLists) {
    const std::vector<std::pair<const char*, List>> tables = {
        {"Projectile", {"Play()"}},
        {"ProjectileSingle", {"Play()", "Play2()", "Update()"}},
        {"Game.GameObjectAttach",
         {"SetLoadCompleteCall()", "OnLoadComplete()", "SetIsDisableEffect()", "SetIsSceneOptimize()", "IsSceneOptimize()",
          "SetEffectQualityOverrideFlag()", "LoadCompleteDelegate()", "IsSyncLayer", "BundleName", "AssetName", "Asset"}},
        {"AttachSkin", {"AttachMesh()", "ClearMeshes()", "SetRootBone()", "ResetRootBone()", "AttachPrefab [r]", "AttachRootBone [r]"}},
        {"AttachSkinObject", {"ResetBone()"}},
        {"AttachObject", {"SetStopRotate()", "SetAttached()", "CleanAttached()", "SetTransform()"}},
    };
    for (const auto& [path, members] : tables) {
        // Members is compared as an exact sequence, so the list, written here in reading order, is
        // copied and sorted first. In an entry, "()" marks a function and "[r]" a read-only
        // property.
        List expected = members;
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(Members(path), expected) << path;
    }
    // The skin classes live in the host's Game namespace but are globals.
    EXPECT_EQ(Eval("Game.AttachSkin == nil and GameObjectAttach == nil"), "true");
    // A result of nil also shows that the class table exists, because indexing a missing table
    // would give an error text instead.
    for (const char* name : {"Projectile", "ProjectileSingle", "Game.GameObjectAttach", "AttachSkin", "AttachObject"})
        EXPECT_EQ(Eval(std::string(name) + ".New"), "nil") << name;
}

TEST_F(ProjectileAttachBindings, ProjectilesFlyToTheirTargetsAndCallBackOnce) {
    auto* projectile = Make<Takrel::ProjectileSingle>("shot");
    auto* target = Zemble::GameObject::Create("target");
    target->transform()->SetPosition(Vector3(2, 0, 0));
    SetGlobal("target", target);
    // Through the base class's binding: the component's own flight runs.
    ASSERT_EQ(Run("order = {} Projectile.Play(shot, Vector3.New(1, 1, 1), target.transform, 3.7, "
                  "function() order[#order + 1] = 'hit' end, function() order[#order + 1] = 'done' end)"),
              "");
    // Two seconds in steps of 0.05 make 40 frames, more than this flight needs, so a callback that
    // ran again after arrival would leave an extra entry in order.
    frames.StepSeconds(2.0, 0.05);
    EXPECT_EQ(Eval("table.concat(order, ',')"), "hit,done");
    EXPECT_EQ(projectile->transform()->position(), Vector3(2, 0, 0));

    // Play2 toward a point, stepped from Lua as well; with no callbacks nothing moves.
    ASSERT_EQ(Run("shot:Play2(Vector3.New(1, 1, 1), Vector3.New(2, 0, 3), 1, nil, nil) shot:Update()"), "");
    frames.StepSeconds(1.0, 0.05);
    // The position is still the end of the first flight: without callbacks even the new start
    // point (1, 1, 1) is not applied.
    EXPECT_EQ(projectile->transform()->position(), Vector3(2, 0, 0));
    ASSERT_EQ(Run("hits = 0 shot:Play2(Vector3.New(1, 1, 1), Vector3.New(2, 0, 3), 1, function() hits = hits + 1 end, nil)"), "");
    // The limit of 40 turns a projectile that does not arrive into a failed check below instead of
    // an endless loop. The flight is driven here by Lua's Update calls, with no frame step in
    // between.
    for (int i = 0; i < 40 && Eval("hits") == "0"; ++i) ASSERT_EQ(Run("shot:Update()"), "");
    EXPECT_EQ(Eval("hits"), "1");
    EXPECT_EQ(projectile->transform()->position(), Vector3(2, 0, 3));
    // The count includes self and a trailing nil: shot, two vectors, 1 and nil make five, one
    // short of the form used above.
    EXPECT_THAT(Eval("shot:Play2(Vector3.New(1, 1, 1), Vector3.New(1, 1, 1), 1, nil)"), HasSubstr("no overload for method takes '5' arguments"));
    EXPECT_THAT(Eval("ProjectileSingle.Update(target)"), HasSubstr("ProjectileSingle expected"));
}

TEST_F(ProjectileAttachBindings, AnEnabledAttachmentIsLoadedByLuaAndCallsBackOnce) {
    for (const char* name : {"Flame", "Again", "X", "Y"}) {
        std::string global(name);
        // The Lua variable takes the lower-case name while the object keeps its own, so the script
        // passes flame and the callback reports "Flame".
        global[0] = static_cast<char>(std::tolower(global[0]));
        SetGlobal(global.c_str(), Zemble::GameObject::Create(name));
    }
    Zemble::Ref<EventDispatcher> channel(Zemble::GameObject::Create("Events")->AddComponent<EventDispatcher>());
    ASSERT_EQ(Run(R"(
loaded = {}
owner = {name = 'owner'}
function EnableGameObjAttachEvent(list)
    for i = 0, list.Length - 1 do
        local attach = list[i]
        loaded[#loaded + 1] = attach.BundleName .. '/' .. attach.AssetName
        attach:SetLoadCompleteCall(Game.GameObjectAttach.LoadCompleteDelegate(function(self, go)
            loaded[#loaded + 1] = self.name .. ':' .. go.name
        end, owner))
        attach:OnLoadComplete(flame)
        attach:OnLoadComplete(again)
    end
end)"),
              "");
    channel->EnableGameObjAttachFunc = state->GetFunction("EnableGameObjAttachEvent");
    auto* go = Zemble::GameObject::Create("holder");
    // The holder stays inactive while its bundle and asset names are set, because enabling it is
    // what sends it to the Lua handler. The channel and its function have to be in place before
    // that too.
    go->SetActive(false);
    auto* attach = go->AddComponent<Game::GameObjectAttach>();
    SetGlobal("attach", attach);
    ASSERT_EQ(Run("attach.BundleName = 'fx/fire' attach.AssetName = 'Flame'"), "");
    go->SetActive(true);
    for (int i = 0; i < 3; ++i) frames.Step();
    // The handler reports two completions, flame and then again, yet one callback entry appears:
    // the first completion uses the callback up. The delegate's second argument, owner, arrives as
    // self.
    EXPECT_EQ(Eval("table.concat(loaded, ',')"), "fx/fire/Flame,owner:Flame");

    // A plain function works as the callback; nil clears it.
    ASSERT_EQ(Run("got = nil attach:SetLoadCompleteCall(function(o) got = o.name end) attach:OnLoadComplete(x)"), "");
    EXPECT_EQ(Eval("got"), "X");
    ASSERT_EQ(Run("got = nil attach:SetLoadCompleteCall(function(o) got = o.name end) attach:SetLoadCompleteCall(nil) "
                  "attach:OnLoadComplete(y)"),
              "");
    EXPECT_EQ(Eval("got"), "nil");
    EXPECT_EQ(Eval("Game.GameObjectAttach.LoadCompleteDelegate(function(o) got = o.name end) ~= nil"), "true");
}

TEST_F(ProjectileAttachBindings, AttachmentSettingsAndOverloads) {
    auto* attach = Make<Game::GameObjectAttach>("attach");
    EXPECT_EQ(Eval("attach.IsSyncLayer"), "true");
    ASSERT_EQ(Run("attach:SetIsDisableEffect(true)"), "");
    EXPECT_EQ(Eval("attach:IsSceneOptimize()"), "true");
    ASSERT_EQ(Run("attach:SetIsSceneOptimize(false, 2.9)"), "");
    EXPECT_EQ(Eval("attach:IsSceneOptimize()"), "false");
    // The number is truncated, so 2.9 is stored as 2. Leaving it out, as in the next call, puts
    // the level back to -1.
    EXPECT_EQ(attach->OverrideQualityLevel(), 2);
    ASSERT_EQ(Run("attach:SetIsSceneOptimize(true)"), "");
    EXPECT_EQ(attach->OverrideQualityLevel(), -1);
    EXPECT_EQ(EvalFirstLine("attach:SetIsSceneOptimize(false, 1, 2)"),
              "error: invalid arguments to method: Game.GameObjectAttach.SetIsSceneOptimize");
    // The refused call asked for false, so the value still being true shows that it failed before
    // changing anything.
    EXPECT_EQ(Eval("attach:IsSceneOptimize()"), "true");
    ASSERT_EQ(Run("attach:SetEffectQualityOverrideFlag(-3.7)"), "");
    // Truncation goes toward zero: -3.7 becomes -3, not -4.
    EXPECT_EQ(attach->OverrideCalcRenderingFlag(), -3);

    // The asset id is a copy; the same names keep the stored value.
    ASSERT_EQ(Run("attach.Asset = AssetID.New('fx/a', 'Spark') local id = attach.Asset id.AssetName = 'Other'"), "");
    EXPECT_EQ(attach->AssetName(), "Spark");
    EXPECT_EQ(Eval("attach.BundleName"), "fx/a");
    // Asset belongs to an instance, so reading it from the class table finds no component behind
    // it and reports a nil value.
    EXPECT_EQ(Eval("Game.GameObjectAttach.Asset"), "error: attempt to index Asset on a nil value");

    // Followers and skins.
    auto* follower = Make<Takrel::AttachObject>("follower");
    auto* leader = Zemble::GameObject::Create("leader");
    leader->transform()->SetPosition(Vector3(1, 2, 3));
    SetGlobal("leader", leader);
    ASSERT_EQ(Run("follower:SetStopRotate(true) follower:SetAttached(leader.transform) follower:SetTransform(99)"), "");
    frames.Step();
    EXPECT_EQ(follower->transform()->position(), Vector3(1, 2, 3));
    ASSERT_EQ(Run("follower:CleanAttached()"), "");
    leader->transform()->SetPosition(Vector3(5, 5, 5));
    frames.Step();
    // The leader has moved to (5, 5, 5), but after CleanAttached a further frame leaves the
    // follower where it was.
    EXPECT_EQ(follower->transform()->position(), Vector3(1, 2, 3));

    auto* skin = Make<Game::AttachSkin>("skin");
    Make<Game::AttachSkinObject>("skinObject");
    EXPECT_EQ(Eval("skin.AttachPrefab == nil and skin.AttachRootBone == nil"), "true");
    EXPECT_THAT(Run("skin.AttachPrefab = leader"), HasSubstr("read-only"));
    ASSERT_EQ(Run("skin:ClearMeshes(leader) skin:ResetRootBone() skinObject:ResetBone()"), "");
    EXPECT_THAT(Eval("AttachSkinObject.ResetBone(skin)"), HasSubstr("AttachSkinObject expected"));
    (void)skin;
}

} // namespace
} // namespace BindingsTest
