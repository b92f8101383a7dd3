// Objects that the host keeps hold of from frame to frame, destroyed by the game's scripts
// while held: each small game below is packed by the packer and run by the client, its Lua
// destroying what a host part holds (at once and at the end of the frame) and then using that
// part again. Under the sanitizer build any read of freed memory fails the run; the Lua prints
// what it saw.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ClientRun.h"

namespace {

const char* kHelpersLua = R"lua(
GameObject = Zemble.GameObject
Object = Zemble.Object
-- Runs the steps one a frame; a step that returns false is tried again next frame.
function Frames(steps)
    local i, listener = 1, nil
    listener = Scheduler.AddFrameListener(function()
        if i > #steps then Scheduler.RemoveFrameListener(listener) return end
        if steps[i]() ~= false then i = i + 1 end
    end)
end
-- How a case destroys: at once, or at the end of the frame.
function Kill(object, deferred)
    if deferred then Object.Destroy(object) else Object.DestroyImmediate(object) end
end
local function ignore() end
EnableGameObjAttachEvent, DisableGameObjAttachEvent, DestroyGameObjAttachEvent = ignore, ignore, ignore
)lua";

struct Game {
    explicit Game(const std::string& name) : client(name) {}
    void Lua(const std::string& checks) { client.Write("Assets/Game/LuaBundle/lib/startup.lua", std::string(clienttest::kLoadTemplateLua) + kHelpersLua + checks); }
    // Runs the game (the asset pipeline started by --load-asset when one is named); the
    // client's output.
    std::string Play(int frames, const std::string& asset = "") { return client.Play(frames, asset); }
    void Expect(const std::string& out, const std::vector<std::string>& lines) {
        for (const std::string& line : lines) EXPECT_NE(out.find(line), std::string::npos) << line << "\n" << out;
    }
    clienttest::ClientRun client;
};

// A game with no bundles of its own but the start file.
void NoBundles(Game& game) { game.client.Write("bundles.json", R"({"bundles": {}})"); }

} // namespace

// Members joined to a sorting-order group from Lua and destroyed without leaving it (the
// member, its object or its parent panel): the group's next pass (the frame's and ones called
// at once) drops them, never calling them again. The orders the rest get are the unit tests'.
TEST(HeldObjects, GroupMembersDestroyedWithoutLeavingAreDropped) {
    Game game("held_groups");
    NoBundles(game);
    game.Lua(R"lua(
-- A member leaves the shared manager's group by itself once it woke; one that never woke (on
-- an inactive object) or that joined a manager of the script's own does not.
local shared = OverrideOrderGroupMgr.Instance
local own = OverrideOrderGroupMgr.New()
local cases = {}
for _, kind in ipairs({"UIEffect", "UIOverrideOrder"}) do
    for _, what in ipairs({"member", "object", "parent"}) do
        for _, deferred in ipairs({false, true}) do
            for _, where in ipairs({"asleep", "own manager"}) do
                cases[#cases + 1] = {kind = kind, what = what, deferred = deferred, asleep = where == "asleep",
                                     mgr = where == "asleep" and shared or own}
            end
        end
    end
end
local function passes()
    shared:Update()
    own:Update()
end
local made = {}
local steps = {}
steps[1] = function()
    for i, c in ipairs(cases) do
        local root = GameObject.New("Root" .. i)
        root:AddComponent("RectTransform")
        root:AddComponent("Canvas")
        root:AddComponent("CanvasScaler")
        local panel = GameObject.New("Panel" .. i)
        panel:AddComponent("RectTransform")
        panel.transform:SetParent(root.transform, false)
        local doomed = GameObject.New("Doomed" .. i)
        doomed:AddComponent("RectTransform")
        doomed.transform:SetParent(panel.transform, false)
        if c.asleep then doomed:SetActive(false) end
        local member = doomed:AddComponent(c.kind)
        -- The survivor sits after the doomed one and joins last.
        local keep = GameObject.New("Keep" .. i)
        keep:AddComponent("RectTransform")
        keep:AddComponent("Canvas")
        keep.transform:SetParent(root.transform, false)
        local kept = keep:AddComponent("UIOverrideOrder")
        c.mgr:AddToGroup(member)
        made[i] = {member = member, doomed = doomed, panel = panel, keep = keep, kept = kept, canvas = c.mgr:AddToGroup(kept)}
    end
end
steps[2] = function()
    for i, c in ipairs(cases) do
        local m = made[i]
        local target = c.what == "member" and m.member or (c.what == "object" and m.doomed or m.panel)
        Kill(target, c.deferred)
    end
    -- A pass before the deferred ones went: those are still members.
    passes()
end
steps[3] = function()
    for i = 1, #cases do passes() end
end
steps[4] = function()
    -- The survivors are members still: leaving works as before.
    for i, c in ipairs(cases) do
        c.mgr:RemoveFromGroup(made[i].canvas, made[i].kept)
        Object.DestroyImmediate(made[i].keep)
    end
    passes()
    print_log("[groups] " .. #cases .. " cases passed")
end
Frames(steps)
)lua");
    const std::string out = game.Play(30);
    game.Expect(out, {"[groups] 24 cases passed"});
}

// A culled decoration's actor attachment destroyed by a script: the scene optimisation's switch
// and the next refresh cull the object itself, as one without an attachment.
TEST(HeldObjects, ACulledDecorationsDestroyedAttachmentIsNotReadAgain) {
    Game game("held_cull");
    NoBundles(game);
    game.Lua(R"lua(
local cam = GameObject.New("Main Camera")
cam.tag = "MainCamera"
cam:AddComponent("Camera")
-- The scene optimisation the switch goes through: on "Main", above "Main/Models".
local main = GameObject.New("Main")
main:AddComponent("SceneOptimize")
GameObject.New("Models").transform:SetParent(main.transform, false)
-- Without distances the switch leaves the decorations alone.
SceneOptimizeMgr.SetCullDistances({50})
local cases = {{deferred = false}, {deferred = true}}
local made = {}
Frames({
    function()
        for i, c in ipairs(cases) do
            local deco = GameObject.New("Deco" .. i)
            deco.transform.position = Vector3.New(0, 0, 500)
            local attach = deco:AddComponent("GameObjectAttach")
            deco:AddComponent("CameraCullObj")
            made[i] = {deco = deco, attach = attach}
        end
    end,
    function()
        -- Switched in the same frame (the deferred ones are still there) and the next.
        for i, c in ipairs(cases) do Kill(made[i].attach, c.deferred) end
        SceneOptimizeMgr.SetCullEnable(true, false)
        SceneOptimizeMgr.SetCullEnable(false, true)
        SceneOptimizeMgr.SetCullEnable(true, true)
    end,
    function()
        SceneOptimizeMgr.SetCullEnable(false, true)
        for i, c in ipairs(cases) do
            print_log(string.format("[cull] %s: shown %s", c.deferred and "deferred" or "at once", tostring(made[i].deco.activeSelf)))
        end
        SceneOptimizeMgr.SetCullEnable(true, true)
        for i, c in ipairs(cases) do
            print_log(string.format("[cull] %s: culled far away %s", c.deferred and "deferred" or "at once",
                                    tostring(not made[i].deco.activeSelf)))
        end
    end,
})
)lua");
    const std::string out = game.Play(20);
    for (const char* when : {"at once", "deferred"})
        game.Expect(out, {std::string("[cull] ") + when + ": shown true", std::string("[cull] ") + when + ": culled far away true"});
}

// A camera's wave distortion running while the game destroys the volume profile it drives
// (the profile comes from the bundle and is named in the template's name table), or the
// volume: the run ends and the frames go on; a distortion started after that does nothing.
TEST(HeldObjects, ADistortionOutlivesItsDestroyedProfile) {
    Game game("held_distortion");
    game.client.Write("Assets/Post/wave.asset", R"({"type": "VolumeProfile", "fields": {"components": [
        {"type": "Distortion", "parameters": {"waveStrength": {"overrideState": true, "value": 0}}},
        {"type": "Bloom", "parameters": {"intensity": {"overrideState": true, "value": 1}}}]}})");
    std::string cameras;
    for (const char* name : {"profile at once", "profile deferred", "volume at once", "volume deferred"}) {
        if (!cameras.empty()) cameras += ",";
        cameras += std::string(R"({"name": ")") + name + R"(", "components": [{"type": "Camera", "fields": {"enabled": false}},
            {"type": "Volume", "fields": {"isGlobal": true, "sharedProfile": {"asset": "Assets/Post/wave.asset"}}},
            {"type": "PostEffectHelper"}]})";
    }
    game.client.Write("Assets/Post/cameras.prefab", R"({"name": "Cameras", "components": [{"type": "UINameTable", "fields": {"binds": [
        {"Name": "profile", "Widget": {"asset": "Assets/Post/wave.asset", "type": "VolumeProfile"}}]}}], "children": [)" +
                                                        cameras + "]}");
    game.client.Write("bundles.json", R"({"bundles": {"game/post": ["Assets/Post/cameras.prefab", "Assets/Post/wave.asset"]}})");
    game.Lua(R"lua(
local root, helpers
Frames({
    function()
        root = GameObject.Find("Cameras(Clone)")
        if root == nil then return false end
        helpers = {}
        for i = 0, root.transform.childCount - 1 do
            local go = root.transform:GetChild(i).gameObject
            helpers[go.name] = go:GetComponent("PostEffectHelper")
            helpers[go.name]:StartDistortion(0, 1, 0.5, 20, 3)
        end
        print_log("[distortion] started on " .. root.transform.childCount .. " cameras")
    end,
    function() end,
    function()
        local profile = root:GetComponent("UINameTable"):Find("profile")
        -- One profile is shared: the first case destroys it at once, the second would at the
        -- end of the frame.
        Kill(profile, false)
        Kill(profile, true)
        for name, helper in pairs(helpers) do
            if string.find(name, "volume") then Kill(helper.gameObject:GetComponent("Volume"), string.find(name, "deferred") ~= nil) end
        end
    end,
    function() end,
    function()
        for name, helper in pairs(helpers) do
            helper:StartDistortion(0, 1, 0.5)
            helper:OpenBloom(true)
            helper:ApplySetting()
        end
        print_log("[distortion] started again without a profile")
    end,
    function() end,
    function() print_log("[distortion] frames went on") end,
})
)lua");
    const std::string out = game.Play(40, "game/post:cameras.prefab");
    game.Expect(out, {"[distortion] started on 4 cameras", "[distortion] started again without a profile", "[distortion] frames went on"});
}

// Members of the name, event and variable tables called on tables already destroyed (at once,
// or at the end of the frame and called the next) raise the null-reference error, as every
// bound member of a destroyed object does.
TEST(HeldObjects, MembersOfDestroyedTablesRaiseTheNullReferenceError) {
    Game game("held_tables");
    NoBundles(game);
    game.Lua(R"lua(
local calls = {
    {"Takrel.UIEventTable", "ListenEvent", function(t) return t:ListenEvent("click", function() end) end},
    {"Takrel.UIEventTable", "ClearEvent", function(t) t:ClearEvent("click") end},
    {"Takrel.UIEventTable", "ClearAllEvents", function(t) t:ClearAllEvents() end},
    {"Takrel.UIVariableTable", "FindVariable", function(t) return t:FindVariable("hp") end},
    {"Takrel.UINameTable", "Find", function(t) return t:Find("icon") end},
    {"Takrel.UINameTable", "Add", function(t) return t:Add("icon", GameObject.New("Icon")) end},
}
local tables = {}
Frames({
    function()
        for i, c in ipairs(calls) do
            for _, deferred in ipairs({false, true}) do
                local go = GameObject.New("Table")
                local t = go:AddComponent(c[1])
                Kill(go, deferred)
                tables[#tables + 1] = {call = c, table = t, deferred = deferred}
            end
        end
    end,
    function()
        for _, e in ipairs(tables) do
            local ok, err = pcall(e.call[3], e.table)
            print_log(string.format("[tables] %s %s: %s", e.call[2], e.deferred and "deferred" or "at once",
                                    ok and "no error" or (string.match(tostring(err), "Object reference not set to an instance of an object")
                                                          and "null reference" or tostring(err))))
        end
    end,
})
)lua");
    const std::string out = game.Play(10);
    for (const char* member : {"ListenEvent", "ClearEvent", "ClearAllEvents", "FindVariable", "Find", "Add"})
        for (const char* when : {"at once", "deferred"})
            game.Expect(out, {std::string("[tables] ") + member + " " + when + ": null reference"});
}

// Colour grading and temporal anti-aliasing keep textures from frame to frame; the engine's
// teardown at exit destroys every texture before the pipeline that holds them goes, and the
// optimised client used to die then (a freed texture released again). The game's quality
// level gives the scene cameras both effects; the camera's profile turns them on.
TEST(HeldObjects, TheClientExitsCleanlyAfterFramesWithGradingAndTemporalAntiAliasing) {
    Game game("held_post_exit");
    game.client.Write("Assets/Post/look.asset", R"({"type": "VolumeProfile", "fields": {"components": [
        {"type": "ColorAdjustments", "parameters": {"postExposure": {"overrideState": true, "value": 0.5},
                                                    "saturation": {"overrideState": true, "value": 20}}},
        {"type": "AntiAliasing", "parameters": {"antiAliasingType": {"overrideState": true, "value": 3}}}]}})");
    game.client.Write("Assets/Post/pipeline.asset", R"({"type": "VeskRenderPipelineAsset", "fields": {
        "postProcessing": {"scenePostProcessing": 20}}})");
    game.client.Write("Assets/Post/quality.asset", R"({"type": "QualityConfig", "fields": {"levels": [{"name": "post",
        "renderPipeline": {"asset": "Assets/Post/pipeline.asset", "type": "VeskRenderPipelineAsset"}}]}})");
    game.client.Write("Assets/Post/camera.prefab", R"({"name": "Look", "components": [{"type": "UINameTable", "fields": {"binds": [
        {"Name": "quality", "Widget": {"asset": "Assets/Post/quality.asset", "type": "QualityConfig"}}]}}],
        "children": [{"name": "Main Camera", "tag": "MainCamera", "components": [{"type": "Camera"},
            {"type": "Volume", "fields": {"isGlobal": true, "sharedProfile": {"asset": "Assets/Post/look.asset"}}}]}]})");
    game.client.Write("bundles.json", R"({"bundles": {"game/post": ["Assets/Post/camera.prefab", "Assets/Post/look.asset",
        "Assets/Post/pipeline.asset", "Assets/Post/quality.asset"]}})");
    game.Lua(R"lua(
Frames({
    function()
        if GameObject.Find("Look(Clone)") == nil then return false end
        local config = (Takrel and Takrel.QualityConfig or QualityConfig).Instance
        print_log("[post] quality levels " .. tostring(config and config:GetLevelCount()))
    end,
})
)lua");
    const std::string out = game.Play(12, "game/post:camera.prefab");
    game.Expect(out, {"[post] quality levels 1", "Host stopping after 12 frames"});
    EXPECT_EQ(out.find("TAA isn't"), std::string::npos) << out;
}
