// Fields that content sets on templates reach the running game: packed by the bundle packer,
// placed by the client, read by the game's Lua and seen in the frame.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "ClientRun.h"
#include "platform/engine/assets/Texture2D.h"
#include "platform/engine/core/FrameStepper.h"
#include "support/TestFiles.h"

namespace {

struct Game {
    explicit Game(const std::string& name) : client(name) {}
    void Lua(const std::string& checks) { client.Write("Assets/Game/LuaBundle/lib/startup.lua", std::string(clienttest::kEachFrameLua) + checks); }
    std::string Play(const std::string& asset, int frames, const std::string& extra = "") {
        EXPECT_EQ(client.Pack(), 0) << client.Output("pack.txt");
        const int status = client.Run("--frames " + std::to_string(frames) + " --fps 100 --development --load-asset " + asset + extra);
        std::string out = client.Output();
        EXPECT_EQ(status, 0) << out;
        return out;
    }
    void Showcase(const std::string& to, const std::string& file) {
        client.Write(to, testsupport::ReadText(std::string(HOST_SOURCE_DIR) + "/samples/game/Assets/Showcase/" + file));
    }
    clienttest::ClientRun client;
};

bool Near(const Zemble::Color& a, const Zemble::Color& b) {
    return std::fabs(a.r - b.r) < 0.1f && std::fabs(a.g - b.g) < 0.1f && std::fabs(a.b - b.b) < 0.1f;
}

} // namespace

// A blob shadow whose material comes with its template lies on the ground in that material's
// colour; the scripts see the material the template named.
TEST(ClientStoredFields, ABlobShadowFromATemplateDrawsWithItsMaterial) {
    Game game("client_blob_shadow");
    game.Showcase("Assets/Blob/unlit.shader", "unlit.shader");
    game.client.Write("Assets/Blob/blob.mat", R"({"shader": "Zemble/Unlit", "properties": {"_Color": [1, 0, 0, 1]}})");
    // The camera 10 up and 10 back, looking down at the origin; a 4 x 4 shadow on the ground there.
    game.client.Write("Assets/Blob/scene.prefab", R"({"name": "Yard", "children": [
        {"name": "Main Camera", "tag": "MainCamera", "transform": {"localPosition": [0, 10, -10],
            "localRotation": [0.3826834, 0, 0, 0.9238795]},
         "components": [{"type": "Camera", "fields": {"clearFlags": 2, "backgroundColor": {"r": 0, "g": 0, "b": 0, "a": 1}}}]},
        {"name": "Ground", "transform": {"localPosition": [0, -0.5, 0]},
         "components": [{"type": "BoxCollider", "fields": {"size": {"x": 40, "y": 1, "z": 40}}}]},
        {"name": "Walker", "components": [{"type": "SimpleShadow", "fields": {
            "shadowMaterial": {"asset": "Assets/Blob/blob.mat", "type": "Material"}, "shadowSize": {"x": 4, "y": 4},
            "checkRealtimeShadow": false}}]}]})");
    game.client.Write("bundles.json", R"({"bundles": {"game/blob": ["Assets/Blob/scene.prefab", "Assets/Blob/unlit.shader",
        "Assets/Blob/blob.mat"]}})");
    game.Lua(R"lua(
EachFrame(function()
    local walker = GameObject.Find("Walker")
    if not walker then return false end
    local shadow = walker:GetComponent("SimpleShadow")
    local material = shadow.ShadowMaterial
    print_log("[blob] shadow material " .. (material and material.name or "none"))
    return true
end)
)lua");
    const std::string png = (game.client.dir / "frame.png").string();
    const std::string out = game.Play("game/blob:scene.prefab", 20, " --frame-snapshot '" + png + "'");
    EXPECT_NE(out.find("[blob] shadow material blob"), std::string::npos) << out;

    Zemble::FrameStepper frames;
    Zemble::Texture2D frame(1, 1);
    ASSERT_TRUE(frame.LoadImage(testsupport::ReadBytes(png)));
    ASSERT_EQ(frame.width(), 1280);
    EXPECT_TRUE(Near(frame.GetPixel(640, 360), Zemble::Color(1, 0, 0, 1))) << "the shadow under the centre of the view";
    EXPECT_TRUE(Near(frame.GetPixel(20, 20), Zemble::Color(0, 0, 0, 1))) << "nothing but the shadow is drawn";
}

// A scene's node list comes with its template: the scripts read its elements and the templates
// they hold, and the copy placed in the game has lists of its own.
TEST(ClientStoredFields, ANodeListFromATemplateReachesTheScripts) {
    Game game("client_node_list");
    game.client.Write("Assets/Nodes/tree.prefab", R"({"name": "Tree"})");
    game.client.Write("Assets/Nodes/rock.prefab", R"({"name": "Rock"})");
    game.client.Write("Assets/Nodes/nodes.prefab", R"({"name": "Nodes", "components": [{"type": "NodePrefabList", "fields": {
        "nodeList": [{"prefab": {"asset": "Assets/Nodes/tree.prefab", "type": "GameObject"}}, null,
                     {"prefab": {"asset": "Assets/Nodes/rock.prefab", "type": "GameObject"}}]}}]})");
    game.client.Write("bundles.json", R"({"bundles": {"game/nodes": ["Assets/Nodes/nodes.prefab", "Assets/Nodes/tree.prefab",
        "Assets/Nodes/rock.prefab"]}})");
    game.Lua(R"lua(
EachFrame(function()
    local holder = GameObject.Find("Nodes(Clone)")
    if not holder then return false end
    local list = holder:GetComponent("NodePrefabList").nodeList
    local names = {}
    for i = 0, list.Length - 1 do
        local element = list[i]
        names[#names + 1] = element and element.prefab and element.prefab.name or "empty"
    end
    print_log("[nodes] " .. list.Length .. " nodes: " .. table.concat(names, ", "))
    return true
end)
)lua");
    const std::string out = game.Play("game/nodes:nodes.prefab", 20);
    EXPECT_NE(out.find("[nodes] 3 nodes: Tree, empty, Rock"), std::string::npos) << out;
}

// Settings of small components set in one template: a follower keeps its offset and turn from
// its target, a HUD element takes its size from the distance curve of a data asset, and a
// trigger record's member this build does not know is named with its path while the rest loads.
TEST(ClientStoredFields, FollowOffsetsDistanceCurvesAndUnknownRecordMembersFromATemplate) {
    Game game("client_small_fields");
    game.client.Write("Assets/Small/curve.asset", R"({"type": "UIFollowDistanceAnimationCurve", "fields": {"curve": {"keys": [
        {"time": 0, "value": 0.25}, {"time": 1, "value": 0.25}]}}})");
    game.client.Write("Assets/Small/rig.prefab", R"({"name": "Rig", "children": [
        {"name": "Main Camera", "tag": "MainCamera", "components": [{"type": "Camera"}]},
        {"name": "Target", "transform": {"localPosition": [0, 0, 10], "localRotation": [0, 0.7071068, 0, 0.7071068]}},
        {"name": "Follower", "components": [{"type": "FollowConstraint", "fields": {
            "target": {"path": "Target", "component": "Transform"}, "offset": {"x": 2, "y": 1, "z": 0},
            "rotation": {"x": 0, "y": 90, "z": 0}}}]},
        {"name": "Badge", "components": [{"type": "UIFollowDistance", "fields": {
            "targetTransform": {"path": "Target", "component": "Transform"}, "minDistance": 5, "maxDistance": 15, "fadeTime": 0,
            "animationCurve": {"asset": "Assets/Small/curve.asset"}}}]},
        {"name": "Shaker", "components": [{"type": "ActorTriggers", "fields": {"cameraShakes": [
            {"eventName": "shake", "duration": 0.5, "damper": {"keys": [{"time": 0, "value": 1}, {"time": 2, "value": 0}]},
             "damperr": 1}]}}]}]})");
    game.client.Write("bundles.json", R"({"bundles": {"game/small": ["Assets/Small/rig.prefab", "Assets/Small/curve.asset"]}})");
    game.Lua(R"lua(
local frames = 0
local function r(v)
    local s = string.format("%.2f", v)
    return s == "-0.00" and "0.00" or s
end
EachFrame(function()
    if not GameObject.Find("Rig(Clone)") then return false end
    frames = frames + 1
    if frames < 5 then return false end
    local p = GameObject.Find("Follower").transform.position
    local f = GameObject.Find("Follower").transform.forward
    print_log("[small] follower at " .. r(p.x) .. " " .. r(p.y) .. " " .. r(p.z) .. " facing " .. r(f.x) .. " " .. r(f.y) .. " " .. r(f.z))
    print_log(string.format("[small] badge scale %.2f", GameObject.Find("Badge").transform.localScale.x))
    return true
end)
)lua");
    const std::string out = game.Play("game/small:rig.prefab", 30);
    // The target is turned 90 degrees about y: its local x is the world's -z, and the follower,
    // turned a further 90 degrees, faces back along z.
    EXPECT_NE(out.find("[small] follower at 0.00 1.00 8.00 facing 0.00 0.00 -1.00"), std::string::npos) << out;
    // Half way between the distances, where the built-in curve would give 0.5.
    EXPECT_NE(out.find("[small] badge scale 0.25"), std::string::npos) << out;
    EXPECT_NE(out.find("component type ActorTriggers has no field \"cameraShakes[0].damperr\" (on Shaker); it is skipped"),
              std::string::npos)
        << out;
    EXPECT_EQ(out.find("unknown data type"), std::string::npos) << out;
}
