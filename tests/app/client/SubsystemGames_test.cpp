// Small games, packed by the bundle packer and run by the client as users get it, one per
// subsystem: each places its templates, plays some frames and prints what its Lua checks.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "ClientRun.h"
#include "platform/engine/assets/Texture2D.h"
#include "platform/engine/core/FrameStepper.h"
#include "support/TestFiles.h"

namespace {

struct Game {
    explicit Game(const std::string& name) : client(name) {}
    // The game's start file: the loader helpers, then the game's own checks.
    void Lua(const std::string& checks) { client.Write("Assets/Game/LuaBundle/lib/startup.lua", std::string(clienttest::kLoadTemplateLua) + clienttest::kEachFrameLua + checks); }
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

// The actor's scene optimisation in the picture: its attached effect has a renderer that the
// low quality levels cut (its rendering layers say so) and one that always stays. The effect
// comes up through the attachment's report to the scripts and is handed back loaded; level 1,
// given to the actor as its attachment comes up or once the effect is in, leaves only the kept
// renderer's colour in the frame, and level 0 shows both.
TEST(ClientGames, AnActorsSceneOptimisationLevelCutsItsAttachedEffectInTheFrame) {
    struct Case {
        const char* name;
        int level;
        bool afterLoad;
        bool cutShown;
    };
    for (const Case& c : {Case{"level 1 as the attachment comes up", 1, false, false},
                          Case{"level 1 on the loaded effect", 1, true, false}, Case{"level 0", 0, false, true}}) {
        SCOPED_TRACE(c.name);
        Game game("client_actor_quality");
        const std::string showcase = std::string(HOST_SOURCE_DIR) + "/samples/game/Assets/Showcase/";
        game.client.Write("Assets/Fx/cube.mesh", testsupport::ReadText(showcase + "cube.mesh"));
        game.client.Write("Assets/Fx/unlit.shader", testsupport::ReadText(showcase + "unlit.shader"));
        game.client.Write("Assets/Fx/kept.mat", R"({"shader": "Zemble/Unlit", "properties": {"_Color": [0, 1, 0, 1]}})");
        game.client.Write("Assets/Fx/cut.mat", R"({"shader": "Zemble/Unlit", "properties": {"_Color": [1, 0, 1, 1]}})");
        auto cube = [](const char* name, float x, const char* material, int layers) {
            return std::string(R"({"name": ")") + name + R"(", "transform": {"localPosition": [)" + std::to_string(x) +
                   R"(, 0, 0], "localScale": [2, 2, 2]}, "components": [
                {"type": "MeshFilter", "fields": {"sharedMesh": {"asset": "Assets/Fx/cube.mesh", "type": "Mesh"}}},
                {"type": "MeshRenderer", "fields": {"sharedMaterials": [{"asset": "Assets/Fx/)" + material +
                   R"(", "type": "Material"}], "renderingLayerMask": )" + std::to_string(layers) + "}}]}";
        };
        // Rendering layers: 1 the default, 32 cut from level 1 on. No screen-size or distance
        // culling, so only the quality level decides.
        game.client.Write("Assets/Fx/fx.prefab", R"({"name": "Fx", "components": [{"type": "SRPEffect", "fields": {"cullingFlag": 0,
            "cullingRendererList": [{"renderer": {"path": "Kept", "component": "MeshRenderer"}},
                                    {"renderer": {"path": "Cut", "component": "MeshRenderer"}}]}}],
            "children": [)" + cube("Kept", -1.5f, "kept.mat", 1) + ", " + cube("Cut", 1.5f, "cut.mat", 1 | 32) + "]}");
        game.client.Write("Assets/Actor/hero.prefab", R"({"name": "Hero", "components": [{"type": "ActorRender"}],
            "children": [{"name": "Wing", "components": [{"type": "GameObjectAttach",
                "fields": {"asset": {"bundleName": "game/fx", "assetName": "fx.prefab"}}}]},
                {"name": "Main Camera", "tag": "MainCamera", "transform": {"localPosition": [0, 0, -10]},
                 "components": [{"type": "Camera", "fields": {"clearFlags": 2, "backgroundColor": {"r": 0, "g": 0, "b": 0, "a": 1}}}]}]})");
        game.client.Write("bundles.json", R"({"bundles": {"game/actor": ["Assets/Actor/hero.prefab"], "game/fx": ["Assets/Fx/fx.prefab",
            "Assets/Fx/cube.mesh", "Assets/Fx/unlit.shader", "Assets/Fx/kept.mat", "Assets/Fx/cut.mat"]}})");
        game.Lua("local level, afterLoad = " + std::to_string(c.level) + ", " + (c.afterLoad ? "true" : "false") + R"lua(
local loading = {}
EnableGameObjAttachEvent = function(list)
    for i = 0, list.Length - 1 do
        local attach = list[i]
        -- Each attachment's effect once, however often it reports itself.
        if not loading[attach.gameObject.name] then
            loading[attach.gameObject.name] = true
            local actor = GameObject.Find("Hero(Clone)"):GetComponent("ActorRender")
            if not afterLoad then actor:SetIsDisableAllAttachEffects(false, level) end
            LoadTemplate(attach.BundleName, attach.AssetName, function(effect)
                effect.transform:SetParent(attach.transform, false)
                attach:OnLoadComplete(effect)
                if afterLoad then actor:SetIsDisableAllAttachEffects(false, level) end
                print_log("[actor] effect " .. effect.name .. " on " .. attach.gameObject.name .. " at level " .. level)
            end)
        end
    end
end
)lua");
        const std::string png = (game.client.dir / "frame.png").string();
        ASSERT_EQ(game.client.Pack(), 0) << game.client.Output("pack.txt");
        const int status =
            game.client.Run("--frames 40 --fps 100 --development --load-asset game/actor:hero.prefab --frame-snapshot '" + png + "'");
        const std::string out = game.client.Output();
        ASSERT_EQ(status, 0) << out;
        const std::string placed = "[actor] effect Fx(Clone) on Wing at level " + std::to_string(c.level);
        ASSERT_NE(out.find(placed), std::string::npos) << out;
        EXPECT_EQ(out.find("[actor] effect Fx(Clone) on Wing", out.find(placed) + 1), std::string::npos) << "loaded once\n" << out;

        Zemble::FrameStepper frames;
        Zemble::Texture2D frame(1, 1);
        ASSERT_TRUE(frame.LoadImage(testsupport::ReadBytes(png)));
        ASSERT_EQ(frame.width(), 1280);
        ASSERT_EQ(frame.height(), 720);
        // Each cube's front face, left and right of the centre; and the colours anywhere.
        auto near = [](const Zemble::Color& a, const Zemble::Color& b) {
            return std::fabs(a.r - b.r) < 0.1f && std::fabs(a.g - b.g) < 0.1f && std::fabs(a.b - b.b) < 0.1f;
        };
        const Zemble::Color green(0, 1, 0, 1), magenta(1, 0, 1, 1);
        EXPECT_TRUE(near(frame.GetPixel(640 - 100, 360), green)) << "the kept renderer on the left";
        EXPECT_EQ(near(frame.GetPixel(640 + 100, 360), magenta), c.cutShown) << "the quality-limited renderer on the right";
        int magentaPixels = 0;
        for (const Zemble::Color& p : frame.GetPixels()) magentaPixels += near(p, magenta);
        EXPECT_EQ(magentaPixels > 0, c.cutShown) << magentaPixels;
    }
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

// A cut-scene template plays in the client: its director gets the packed timeline and the
// objects the clips name from the template, the scripts start it through the cut-scene
// controller, the fly clip carries the flyer and its follower to the target point, the action
// clip switches the skeleton graphic's animation when it starts, and the end callback runs.
TEST(ClientGames, ACutScenePlaysItsFlyAndActionClipsAndEnds) {
    Game game("client_cutscene_play");
    game.client.Write("Assets/Cut/cut.playable", R"({"tracks": [
        {"type": "FlyCgTrack", "name": "Fly", "clips": [{"start": 0, "duration": 1,
            "asset": {"type": "FlyCgAsset", "fields": {"go": "Flyer", "go2": "Follower", "totalTime": 0, "pos": [0, 0, 3]}}}]},
        {"type": "ActionChangeTrack", "name": "Skin", "clips": [{"start": 0.4, "duration": 0.4,
            "asset": {"type": "ActionChangeAsset", "fields": {"skelg": "Skel", "animName": "attack"}}}]}],
        "outputs": [{"streamName": "Fly", "track": "Fly"}, {"streamName": "Skin", "track": "Skin"}]})");
    game.client.Write("Assets/Cut/cut.prefab", R"({"name": "CutScene", "components": [{"type": "CGController"}],
        "children": [
            {"name": "Timeline", "components": [{"type": "PlayableDirector", "fields": {
                "playableAsset": {"asset": "assets/cut/cut.playable"},
                "exposedReferences": [{"exposedName": "Flyer", "value": {"path": "Flyer"}},
                    {"exposedName": "Follower", "value": {"path": "Follower"}},
                    {"exposedName": "Skel", "value": {"path": "Skin", "component": "BoneGraphic"}}]}}]},
            {"name": "Flyer"},
            {"name": "Follower", "transform": {"localPosition": [5, 0, 0]}},
            {"name": "Skin", "components": [{"type": "BoneGraphic", "fields": {"startingAnimation": "idle"}}]}]})");
    game.client.Write("bundles.json", R"({"bundles": {"game/cut": ["Assets/Cut/cut.playable", "Assets/Cut/cut.prefab"]}})");
    game.Lua(R"lua(
local function at(t) local p = t.position return string.format("%.2f %.2f %.2f", p.x, p.y, p.z) end
local cut, flyer, follower, skin, ended
local action, underway = nil, false
EachFrame(function()
    if ended then return true end
    local root = GameObject.Find("CutScene(Clone)")
    if not root then return false end
    if not cut then
        cut = root:GetComponent("CGController")
        flyer, follower = root.transform:Find("Flyer"), root.transform:Find("Follower")
        skin = root.transform:Find("Skin"):GetComponent("BoneGraphic")
        action = skin.startingAnimation
        print_log("[cut] before: flyer at " .. at(flyer) .. ", follower at " .. at(follower) .. ", action " .. action)
        cut:SetPlayEndCallback(function()
            ended = true
            print_log("[cut] ended: flyer at " .. at(flyer) .. ", follower at " .. at(follower) .. ", action " .. skin.startingAnimation)
        end)
        cut:Play()
        return false
    end
    local z = flyer.position.z
    if z > 0.01 and z < 2.99 and not underway then
        underway = true
        print_log("[cut] flying")
    end
    if skin.startingAnimation ~= action then
        print_log("[cut] action " .. action .. " -> " .. skin.startingAnimation .. (underway and " after the flight began" or ""))
        action = skin.startingAnimation
    end
    return false
end)
)lua");
    std::string out = game.Play("game/cut:cut.prefab", 250);
    for (const char* line : {"[cut] before: flyer at 0.00 0.00 0.00, follower at 5.00 0.00 0.00, action idle", "[cut] flying",
                             "[cut] action idle -> attack after the flight began",
                             "[cut] ended: flyer at 0.00 0.00 3.00, follower at 0.00 0.00 3.00, action attack"})
        EXPECT_NE(out.find(line), std::string::npos) << line << "\n" << out;
    EXPECT_EQ(out.find("has no field"), std::string::npos) << out;
}

// A UI screen from a template: a screen-space canvas whose ring lays four images, each showing
// a sprite packed in the bundle, out on a circle; the scripts read the places and turn the ring,
// and the last frame shows the images where the ring put them.
TEST(ClientGames, AUIScreenLaysItsImagesOnACircleAndTheFrameShowsThem) {
    Game game("client_ui");
    {
        Zemble::FrameStepper frames;
        Zemble::Texture2D dot(8, 8);
        std::vector<Zemble::Color> red(64, Zemble::Color(1, 0, 0, 1));
        dot.SetPixels(red);
        dot.Apply();
        std::vector<uint8_t> png = dot.EncodeToPNG();
        game.client.Write("Assets/Screen/dot.png", std::string(png.begin(), png.end()));
    }
    game.client.Write("Assets/Screen/dot.png.sprite.json", R"({"pixelsPerUnit": 100})");
    std::string dots;
    for (int i = 0; i < 4; ++i)
        dots += std::string(i ? ", " : "") + R"({"name": "Dot)" + std::to_string(i) + R"(", "layer": 5, "components": [
            {"type": "RectTransform", "fields": {"sizeDelta": {"x": 40, "y": 40}}},
            {"type": "Image", "fields": {"m_Sprite": {"asset": "Assets/Screen/dot.png", "type": "Sprite"}}}]})";
    game.client.Write("Assets/Screen/screen.prefab", R"({"name": "Screen", "layer": 5, "components": [
            {"type": "RectTransform", "fields": {"anchorMin": {"x": 0, "y": 0}, "anchorMax": {"x": 1, "y": 1}}},
            {"type": "Canvas", "fields": {"renderMode": 0, "sortingOrder": 10}}],
        "children": [{"name": "Ring", "layer": 5, "components": [
            {"type": "RectTransform", "fields": {"sizeDelta": {"x": 300, "y": 300}}},
            {"type": "CircleLayoutGroup", "fields": {"mode": 0, "radius": 200, "initAngle": 0}}],
            "children": [)" + dots + "]}]}");
    game.client.Write("bundles.json", R"({"bundles": {"game/ui": ["Assets/Screen/screen.prefab", "Assets/Screen/dot.png"]}})");
    game.Lua(R"lua(
local function places(ring)
    local out = {}
    for i = 0, ring.childCount - 1 do
        local p = ring:GetChild(i).localPosition
        out[#out + 1] = string.format("(%d %d)", math.floor(p.x + 0.5), math.floor(p.y + 0.5))
    end
    return table.concat(out, " ")
end
local turned = false
EachFrame(function()
    local screen = GameObject.Find("Screen(Clone)")
    if not screen then return false end
    local ring = screen.transform:Find("Ring")
    local layout = ring:GetComponent("CircleLayoutGroup")
    print_log("[ui] ring of radius " .. layout.radius .. ": " .. places(ring))
    layout:SetInitAngle(45)
    print_log("[ui] turned by 45: " .. places(ring))
    return true
end)
)lua");
    const std::string png = (game.client.dir / "frame.png").string();
    EXPECT_EQ(game.client.Pack(), 0) << game.client.Output("pack.txt");
    int status = game.client.Run("--frames 30 --fps 100 --development --load-asset game/ui:screen.prefab --frame-snapshot '" + png + "'");
    std::string out = game.client.Output();
    ASSERT_EQ(status, 0) << out;
    for (const char* line : {"[ui] ring of radius 200: (200 0) (0 200) (-200 0) (0 -200)",
                             "[ui] turned by 45: (141 141) (-141 141) (-141 -141) (141 -141)"})
        EXPECT_NE(out.find(line), std::string::npos) << line << "\n" << out;

    Zemble::FrameStepper frames;
    Zemble::Texture2D frame(1, 1);
    ASSERT_TRUE(frame.LoadImage(testsupport::ReadBytes(png)));
    ASSERT_EQ(frame.width(), 1280);
    ASSERT_EQ(frame.height(), 720);
    // Rows count from the bottom, as the canvas does: the ring's centre is the screen's.
    auto red = [&](float angle) {
        const Zemble::Color c = frame.GetPixel(int(640 + 200 * std::cos(angle)), int(360 + 200 * std::sin(angle)));
        return c.r > 0.9f && c.g < 0.1f && c.b < 0.1f;
    };
    for (int i = 0; i < 4; ++i) {
        const float quarter = 1.5707964f;
        EXPECT_TRUE(red(quarter * float(i) + quarter / 2)) << "image " << i << " where the turned ring put it";
        EXPECT_FALSE(red(quarter * float(i))) << "nothing left where image " << i << " was first";
    }
}

// The day-night cycle of a template runs on the frames: over one short cycle the objects it
// shows only at night are shown at the start, hidden around noon and shown again at dusk.
TEST(ClientGames, ADayNightCycleHidesItsNightObjectsAroundNoon) {
    Game game("client_daynight");
    game.client.Write("Assets/Env/sky.prefab", R"({"name": "Sky", "components": [{"type": "SimpleDayNightCycle",
            "fields": {"mode": 0, "lifeCycleTime": 1.2, "visibleChangeOverTime": [{"path": "Stars"}]}}],
        "children": [{"name": "Stars"}]})");
    game.client.Write("bundles.json", R"({"bundles": {"game/env": ["Assets/Env/sky.prefab"]}})");
    game.Lua(R"lua(
local stars, shown, changes = nil, nil, 0
EachFrame(function()
    if not stars then
        local sky = GameObject.Find("Sky(Clone)")
        if not sky then return false end
        stars = sky.transform:Find("Stars").gameObject
    end
    if stars.activeSelf ~= shown then
        shown = stars.activeSelf
        changes = changes + 1
        print_log("[env] stars " .. (shown and "shown" or "hidden"))
    end
    return changes == 3
end)
)lua");
    std::string out = game.Play("game/env:sky.prefab", 200);
    const size_t first = out.find("[env] stars shown");
    const size_t noon = out.find("[env] stars hidden", first == std::string::npos ? 0 : first);
    const size_t dusk = out.find("[env] stars shown", noon == std::string::npos ? 0 : noon);
    EXPECT_NE(first, std::string::npos) << out;
    EXPECT_NE(noon, std::string::npos) << out;
    EXPECT_NE(dusk, std::string::npos) << out;
}
