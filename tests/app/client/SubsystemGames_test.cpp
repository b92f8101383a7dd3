// Small games, packed by the bundle packer and run by the client as users get it, one per
// subsystem: each places its templates, plays some frames and prints what its Lua checks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ClientRun.h"

namespace {

// Starts the asset pipeline through the client's own check (--load-asset) and, once its
// template is placed, lets the game's Lua load more through the template loader.
const char* kLoaderLua = R"lua(
GameObject = Zemble.GameObject
function LoadTemplate(bundle, asset, done)
    local holder = GameObject.New("Loader " .. asset)
    holder:SetActive(false)
    local loader = holder:AddComponent("UIPrefabLoaderAsync")
    loader.Prefab = AssetID.New(bundle, asset)
    loader:Wait(done)
    holder:SetActive(true)
end
function EachFrame(step)
    local listener
    listener = Scheduler.AddFrameListener(function()
        if step() then Scheduler.RemoveFrameListener(listener) end
    end)
end
)lua";

struct Game {
    explicit Game(const std::string& name) : client(name) {}
    // The game's start file: the loader helpers, then the game's own checks.
    void Lua(const std::string& checks) { client.Write("Assets/Game/LuaBundle/lib/startup.lua", std::string(kLoaderLua) + checks); }
    std::string Play(const std::string& asset, int frames) {
        EXPECT_EQ(client.Pack(), 0) << client.Output("pack.txt");
        int status = client.Run("--frames " + std::to_string(frames) + " --fps 100 --development --load-asset " + asset);
        std::string out = client.Output();
        EXPECT_EQ(status, 0) << out;
        return out;
    }
    clienttest::ClientRun client;
};

} // namespace

// An additive scene follows its holder: enabling loads the scene from its bundle next to the
// running one, disabling hides its roots, enabling again shows them.
TEST(ClientGames, AnAdditiveSceneFollowsItsHolder) {
    Game game("client_additive");
    game.client.Write("Assets/Scenes/town.scene", R"({"roots": [{"name": "TownSquare", "children": [{"name": "Fountain"}]}]})");
    game.client.Write("Assets/Additive/holder.prefab", R"({"name": "Holder", "components": [{"type": "SceneAdditive",
        "fields": {"sceneAsset": {"bundleName": "game/scenes", "assetName": "town.scene"}}}]})");
    game.client.Write("bundles.json", R"({"bundles": {"game/scenes": ["Assets/Scenes/town.scene"],
        "game/additive": ["Assets/Additive/holder.prefab"]}})");
    game.Lua(R"lua(
local seen = 0
EachFrame(function()
    local holder = GameObject.Find("Holder(Clone)")
    local square = GameObject.Find("TownSquare")
    if not holder or not square then return false end
    -- The roots are there before the load's completion reaches the holder.
    seen = seen + 1
    if seen < 3 then return false end
    print_log("[additive] scene loaded: TownSquare active " .. tostring(square.activeSelf) .. ", " ..
              square.transform.childCount .. " child")
    holder:SetActive(false)
    print_log("[additive] holder off: TownSquare active " .. tostring(square.activeSelf))
    holder:SetActive(true)
    print_log("[additive] holder on: TownSquare active " .. tostring(square.activeSelf))
    return true
end)
)lua");
    std::string out = game.Play("game/additive:holder.prefab", 40);
    for (const char* line : {"[additive] scene loaded: TownSquare active true, 1 child", "[additive] holder off: TownSquare active false",
                             "[additive] holder on: TownSquare active true"})
        EXPECT_NE(out.find(line), std::string::npos) << line << "\n" << out;
}

// The scene drivers inside a running game: the developer driver asks start-up's loader for its
// templates from the development bundles (none here: it says which is missing), the one for
// scenes opened on their own removes itself.
TEST(ClientGames, TheSceneDriversInARunningGame) {
    Game game("client_drivers");
    game.client.Write("Assets/Drivers/runtime.prefab", R"({"name": "Driver", "components": [{"type": "RuntimeSceneDriver"}]})");
    game.client.Write("Assets/Drivers/editor.prefab", R"({"name": "EditorDriver", "components": [{"type": "SceneDriver"}]})");
    game.client.Write("bundles.json", R"({"bundles": {"game/drivers": ["Assets/Drivers/runtime.prefab", "Assets/Drivers/editor.prefab"]}})");
    game.Lua(R"lua(
local asked, frames = false, 0
EachFrame(function()
    if not GameObject.Find("Driver(Clone)") then return false end
    if not asked then
        asked = true
        LoadTemplate("game/drivers", "editor.prefab", function() print_log("[drivers] editor driver placed") end)
        return false
    end
    frames = frames + 1
    if frames < 5 then return false end
    print_log("[drivers] editor driver still there: " .. tostring(GameObject.Find("EditorDriver(Clone)") ~= nil))
    return true
end)
)lua");
    std::string out = game.Play("game/drivers:runtime.prefab", 40);
    for (const char* line : {"RuntimeSceneDriver: no template scenes_prefab CameraFollow.prefab",
                             "[drivers] editor driver placed", "[drivers] editor driver still there: false"})
        EXPECT_NE(out.find(line), std::string::npos) << line << "\n" << out;
    EXPECT_EQ(out.find("SceneDriver: no editor loader"), std::string::npos) << "it removes itself before it looks";
}

// An actor with an attached effect: the attachment reports itself to the scripts' event
// channel, the scripts load the effect (a render control, a particle system and its renderer)
// and hand it back, and the actor's scene optimisation reaches it.
TEST(ClientGames, AnActorLoadsItsAttachedEffectWithAParticleRenderer) {
    Game game("client_actor");
    game.client.Write("Assets/Actor/hero.prefab", R"({"name": "Hero", "components": [{"type": "ActorRender"}],
        "children": [{"name": "Wing", "components": [{"type": "GameObjectAttach",
            "fields": {"asset": {"bundleName": "game/fx", "assetName": "fx.prefab"}}}]}]})");
    game.client.Write("Assets/Fx/fx.prefab", R"({"name": "Fx", "components": [{"type": "SRPEffect"}, {"type": "ParticleSystem"},
        {"type": "ParticleSystemRenderer"}]})");
    game.client.Write("bundles.json", R"({"bundles": {"game/actor": ["Assets/Actor/hero.prefab"], "game/fx": ["Assets/Fx/fx.prefab"]}})");
    game.Lua(R"lua(
EnableGameObjAttachEvent = function(list)
    for i = 0, list.Length - 1 do
        local attach = list[i]
        print_log("[actor] attachment enabled on " .. attach.gameObject.name .. " for " .. attach.BundleName .. ":" .. attach.AssetName)
        LoadTemplate(attach.BundleName, attach.AssetName, function(effect)
            attach:OnLoadComplete(effect)
            print_log("[actor] effect " .. effect.name .. " loaded; particle renderer " ..
                      tostring(effect:GetComponent("ParticleSystemRenderer") ~= nil) .. ", render control " ..
                      tostring(effect:GetComponent("SRPEffect") ~= nil))
            local actor = GameObject.Find("Hero(Clone)"):GetComponent("ActorRender")
            actor:SetIsDisableAllAttachEffects(false, 1)
            print_log("[actor] scene optimisation level 1 handed to the attachments")
        end)
    end
end
)lua");
    std::string out = game.Play("game/actor:hero.prefab", 40);
    for (const char* line : {"[actor] attachment enabled on Wing for game/fx:fx.prefab",
                             "[actor] effect Fx(Clone) loaded; particle renderer true, render control true",
                             "[actor] scene optimisation level 1 handed to the attachments"})
        EXPECT_NE(out.find(line), std::string::npos) << line << "\n" << out;
    EXPECT_EQ(out.find("unknown component type"), std::string::npos) << out;
}

// A cut-scene timeline with the client's own tracks (fly and action change) comes out of its
// bundle as a timeline; one naming a track nobody registers does not.
TEST(ClientGames, ACutSceneTimelineWithTheCustomTracksLoadsFromItsBundle) {
    Game game("client_cutscene");
    game.client.Write("Assets/Cut/cut.playable", R"({"tracks": [
        {"type": "AnimationTrack", "name": "Role", "clips": [{"start": 0, "duration": 1}]},
        {"type": "FlyCgTrack", "name": "Fly", "clips": [{"start": 0, "duration": 2,
            "asset": {"type": "FlyCgAsset", "fields": {"go": "Flyer", "totalTime": 2, "pos": [4, 0, 2]}}}]},
        {"type": "ActionChangeTrack", "name": "Skin", "clips": [{"start": 0.5, "duration": 1,
            "asset": {"type": "ActionChangeAsset", "fields": {"skelg": "Skel", "animName": "attack"}}}]}],
        "outputs": [{"streamName": "Role", "track": "Role"}, {"streamName": "Fly", "track": "Fly"}, {"streamName": "Skin", "track": "Skin"}]})");
    game.client.Write("Assets/Cut/broken.playable", R"({"tracks": [{"type": "NoSuchTrack", "name": "X"}]})");
    game.client.Write("bundles.json", R"({"bundles": {"game/cut": ["Assets/Cut/cut.playable", "Assets/Cut/broken.playable"]}})");
    game.Lua("");
    std::string out = game.Play("game/cut:cut.playable", 10);
    EXPECT_NE(out.find("[client] asset game/cut:cut.playable loaded through the asset facade: TimelineAsset"), std::string::npos) << out;
    EXPECT_EQ(game.client.Run("--frames 10 --fps 100 --development --load-asset game/cut:broken.playable", "out2.txt"), 0);
    std::string broken = game.client.Output("out2.txt");
    EXPECT_NE(broken.find("unknown track type \"NoSuchTrack\""), std::string::npos) << broken;
    EXPECT_NE(broken.find("[client] asset game/cut:broken.playable did not load"), std::string::npos) << broken;
}
