// The sixteen scene features switched from content: a small game packed by our packer places
// every feature's scene component (with the materials, shaders and settings each needs) and
// names a quality configuration whose pipeline asset carries a feature-settings asset. The
// client's frame log of the last frame shows which features ran.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "ClientRun.h"
#include "support/TestFiles.h"

namespace {

using nlohmann::json;

const char* const kSettings[16] = {"hightFog",  "sceneShadowProjector", "lensFare",   "waterReflection", "volumeLight", "depthMap",
                                   "outline",   "projector",            "reflection", "underWater",      "grab",        "planarShadow",
                                   "toonMask",  "roleOcclusion",        "volumeCloud", "snapshot"};

// What each feature leaves in the frame log when it runs: its command buffer, the texture it
// draws into or the pass it draws by tag.
struct Feature {
    const char* setting;
    std::vector<const char*> marks;
    // Settings whose features ask for the same thing (the camera's depth map), so the mark shows
    // while one of them is on too.
    std::vector<const char*> sharedWith;
};
const std::vector<Feature> kFeatures = {
    {"hightFog", {"[Hight Fog] Blit material=fog"}, {}},
    {"sceneShadowProjector", {"GetTemporaryRT _ProjectionShadowTexture"}, {}},
    {"lensFare", {"DrawMesh material=LensFlare"}, {}},
    {"volumeLight", {"[DrawSun] DrawMesh material=sun", "[VolumLight] Blit material=vlfog", "_MainTex3<-TempBuffer"}, {}},
    {"depthMap", {"[CopyDetphMap]"}, {"hightFog", "underWater", "volumeLight"}},
    {"outline", {"pass=1(Outline)"}, {}},
    {"projector", {"DrawMesh material=decal"}, {}},
    {"reflection", {"GetTemporaryRT _ReflectTexture"}, {}},
    {"underWater", {"[Under Water] Blit material=under"}, {}},
    {"grab", {"[GrabFeature] Blit"}, {}},
    {"planarShadow", {"pass=2(PlanarShadow)"}, {}},
    {"toonMask", {"GetTemporaryRT _ToonMaskTex"}, {}},
    {"roleOcclusion", {"pass=3(RoleOcclusion)"}, {}},
    {"volumeCloud", {"[Volume Cloud] Blit material=Vesk/VolumeCloud"}, {}},
    {"snapshot", {"[Snapshot] Blit material=Vesk/Snapshot"}, {}},
};

json Ref(const std::string& file, const std::string& type) { return {{"asset", "Assets/Features/" + file}, {"type", type}}; }
json Renderer(const std::string& mesh, const std::string& material, int renderingLayers) {
    return json::array({{{"type", "MeshFilter"}, {"fields", {{"sharedMesh", Ref(mesh, "Mesh")}}}},
                        {{"type", "MeshRenderer"},
                         {"fields", {{"sharedMaterials", json::array({Ref(material, "Material")})}, {"renderingLayerMask", renderingLayers}}}}});
}
json Node(const std::string& name, json components, json position = {0, 0, 0}) {
    return {{"name", name}, {"transform", {{"localPosition", position}}}, {"components", std::move(components)}};
}

// The rendering layers of the pipeline the tag-drawn features filter by.
constexpr int kDefault = 1, kPlanarShadow = 32768, kRoleOcclusion = 65536, kOutline = 4194304;

struct FeatureGame {
    FeatureGame() : client("client_scene_features") {
        const std::string samples = std::string(HOST_SOURCE_DIR) + "/samples/game/Assets/";
        for (const char* mesh : {"cube.mesh", "ground.mesh"})
            client.Write("Assets/Features/" + std::string(mesh), testsupport::ReadText(samples + "Showcase/" + mesh));
        client.Write("Assets/Features/frame.png", testsupport::ReadText(samples + "UI/star.png"));
        client.Write("Assets/Features/pipeline.asset", R"({"type": "VeskRenderPipelineAsset", "fields": {
            "featuresSetting": {"asset": "Assets/Features/features.asset", "type": "QzFeaturesSettings"},
            "shadow": {"isSupportShadow": true}, "postProcessing": {"scenePostProcessing": 1}}})");
        client.Write("Assets/Features/quality.asset", R"({"type": "QualityConfig", "fields": {"levels": [
            {"name": "features", "renderPipeline": {"asset": "Assets/Features/pipeline.asset", "type": "VeskRenderPipelineAsset"}}]}})");
        client.Write("Assets/Features/lit.shader", R"({"name": "Zemble/Lit", "passes": [{"name": "Forward", "tags": {"LightMode": "Forward"}},
            {"name": "ShadowCaster", "tags": {"LightMode": "ShadowCaster"}}, {"name": "DepthOnly", "tags": {"LightMode": "DepthOnly"}}]})");
        // A character's shader with the passes the pipeline draws by tag.
        client.Write("Assets/Features/role.shader", R"({"name": "Vesk/Role", "passes": [{"name": "Forward", "tags": {"LightMode": "Forward"}},
            {"name": "Outline", "tags": {"LightMode": "Outline"}}, {"name": "PlanarShadow", "tags": {"LightMode": "PlanarShadow"}},
            {"name": "RoleOcclusion", "tags": {"LightMode": "RoleOcclusion"}}, {"name": "ToonMask", "tags": {"LightMode": "ToonMask"}}]})");
        client.Write("Assets/Features/screen.shader", R"({"name": "Game/Screen", "passes": [{"name": "Apply"}, {"name": "Composite"}]})");
        client.Write("Assets/Features/water.shader", R"({"name": "Game/Water", "properties": {"_WaterRefelctionTexture": "Texture"},
            "passes": [{"name": "Forward", "tags": {"LightMode": "Forward"}}]})");
        client.Write("Assets/Features/snapshot.shader", R"({"name": "Vesk/Snapshot", "passes": [{"name": "Blur"}]})");
        client.Write("Assets/Features/cloud.shader", R"({"name": "Vesk/VolumeCloud", "passes": [{"name": "March"}, {"name": "Composite"}]})");
        client.Write("Assets/Features/role.mat", R"({"shader": "Vesk/Role", "properties": {"_Color": [1, 0.3, 0.2, 1]}})");
        // Planar shadows and toon masks are drawn among the transparent objects.
        client.Write("Assets/Features/roleshadow.mat", R"({"shader": "Vesk/Role", "renderQueue": 3000})");
        client.Write("Assets/Features/ground.mat", R"({"shader": "Zemble/Lit", "properties": {"_Color": [0.4, 0.6, 0.3, 1]}})");
        client.Write("Assets/Features/water.mat", R"({"shader": "Game/Water", "properties": {"_Color": [0.2, 0.3, 0.8, 1]}})");
        for (const char* screen : {"fog", "under", "vlfog", "vlblur", "sun", "decal", "shadow", "caster"})
            client.Write("Assets/Features/" + std::string(screen) + ".mat", R"({"shader": "Game/Screen"})");
        client.Write("Assets/Features/flare.asset", R"({"type": "LensFlareAsset", "fields": {"spriteBlocks": [{"scale": 0.2}]}})");
        client.Write("Assets/Features/cloud.asset", R"({"type": "VolumeCloudSettings", "fields": {}})");
        // The quality manager lets the toon mask run only while the UI shows a model; the game
        // allows it at once.
        client.Write("Assets/Game/LuaBundle/lib/startup.lua",
                     "Vesk.Rendering.SRP.PipelineQualityManager.Instance:SetFeatureEnabled(\"ToonMask\", true)\n");
    }

    // The main camera (with the features bound to it), the sun the environment looks for, a
    // ground and a character; `quality` names the configuration (else the default pipeline).
    json Scene(const std::string& name, bool quality) const {
        json children = json::array();
        children.push_back({{"name", "Main Camera"},
                            {"tag", "MainCamera"},
                            {"transform", {{"localPosition", {0, 4, -6}}, {"localRotation", {0.2898, 0, 0, 0.9571}}}},
                            {"components",
                             {{{"type", "Camera"}, {"fields", {{"clearFlags", 2}}}},
                              {{"type", "DepthMapCom"}},
                              {{"type", "GrabCom"}},
                              {{"type", "OutlineCom"}},
                              {{"type", "PlanarShadowCom"}},
                              {{"type", "RoleOcclusionCom"}},
                              {{"type", "SnapshotCom"}},
                              {{"type", "ToonMaskCom"}}}}});
        children.push_back({{"name", "weath"},
                            {"children",
                             {{{"name", "sun"},
                               {"transform", {{"localRotation", {0.4082, -0.2346, 0.1094, 0.8754}}}},
                               {"components", {{{"type", "Light"}, {"fields", {{"type", 1}, {"shadows", 1}}}}}}}}}});
        children.push_back(Node("Ground", Renderer("ground.mesh", "ground.mat", kDefault)));
        children.push_back(Node("Role", Renderer("cube.mesh", "role.mat", kDefault | kOutline | kRoleOcclusion), {0, 0.5, 0}));
        children.push_back(Node("RoleShadow", Renderer("cube.mesh", "roleshadow.mat", kDefault | kPlanarShadow), {-1.5, 0.5, 0}));
        json root = {{"name", name}, {"children", children}};
        if (quality)
            root["components"] = {{{"type", "UINameTable"},
                                   {"fields",
                                    {{"binds",
                                      {{{"Name", "quality"}, {"Widget", Ref("quality.asset", "QualityConfig")}},
                                       {{"Name", "snapshot"}, {"Widget", Ref("snapshot.shader", "Shader")}},
                                       {{"Name", "cloud"}, {"Widget", Ref("cloud.shader", "Shader")}}}}}}}};
        return root;
    }

    // Every other feature's component on objects of their own.
    json FeatureScene(bool quality) const {
        json root = Scene("Features", quality);
        auto& children = root["children"];
        children.push_back(Node("Fog", {{{"type", "HightFogCom"}, {"fields", {{"material", Ref("fog.mat", "Material")}}}}}));
        children.push_back(Node("UnderWater", {{{"type", "UnderWaterCom"}, {"fields", {{"material", Ref("under.mat", "Material")}}}}}));
        children.push_back(Node("Flare", {{{"type", "LensFareCom"}, {"fields", {{"lightData", {{"asset", Ref("flare.asset", "LensFlareAsset")}}}}}}},
                                {0, 2, 4}));
        json cloud = Node("Cloud", {{{"type", "VolumeCloudCom"}, {"fields", {{"settings", Ref("cloud.asset", "VolumeCloudSettings")}}}}}, {0, 3, 3});
        cloud["transform"]["localScale"] = {6, 2, 6};
        children.push_back(cloud);
        children.push_back(Node("Mirror", {{{"type", "ReflectionHelper"}}, {{"type", "ReflectionCom"}}}));
        const json down = {0.7071, 0, 0, 0.7071};
        json decal = Node("Decal",
                          {{{"type", "Projector"}, {"fields", {{"orthographic", true}, {"orthographicSize", 2}, {"material", Ref("decal.mat", "Material")}}}},
                           {{"type", "ProjectorCom"}, {"fields", {{"fps", 10}, {"frames", {Ref("frame.png", "Texture2D")}}}}}},
                          {0, 3, 0});
        decal["transform"]["localRotation"] = down;
        children.push_back(decal);
        json shadow = Node("Shadow",
                           {{{"type", "Projector"}, {"fields", {{"orthographic", true}, {"orthographicSize", 2}, {"material", Ref("shadow.mat", "Material")}}}},
                            {{"type", "ShadowProjector"},
                             {"fields", {{"shadowReceive", Ref("shadow.mat", "Material")}, {"shadowCaster", Ref("caster.mat", "Material")}}}}},
                           {0, 3, 0});
        shadow["transform"]["localRotation"] = down;
        children.push_back(shadow);
        children.push_back(Node("VolumeLight",
                                {{{"type", "QzSunObject"},
                                  {"fields", {{"material", Ref("sun.mat", "Material")}, {"light", {{"path", "weath/sun"}, {"component", "Light"}}}}}},
                                 {{"type", "MeshFilter"}, {"fields", {{"sharedMesh", Ref("cube.mesh", "Mesh")}}}},
                                 {{"type", "QzVolumLightObject"},
                                  {"fields", {{"materialFog", Ref("vlfog.mat", "Material")}, {"materialBlur", Ref("vlblur.mat", "Material")}}}},
                                 {{"type", "VolumeLightStartup"},
                                  {"fields",
                                   {{"sunObject", {{"path", "VolumeLight"}, {"component", "QzSunObject"}}},
                                    {"volumLightObject", {{"path", "VolumeLight"}, {"component", "QzVolumLightObject"}}}}}}}));
        return root;
    }

    // The water with its reflection, on its own: its grab is the screen grab of the camera
    // while it is registered, whatever the grab setting says.
    json WaterScene() const {
        json root = Scene("Water", true);
        json water = Node("Water", Renderer("cube.mesh", "water.mat", kDefault), {2, 0.05, 1});
        water["components"].push_back({{"type", "WaterReflection"}});
        root["children"].push_back(water);
        return root;
    }

    // Packs the game with these settings switched on and runs it until the features have drawn;
    // the last frame's log and the output.
    void Play(const std::set<std::string>& on, const json& scene, const json& extra = json::object()) {
        json fields = json::object();
        for (const char* name : kSettings) fields[name] = {{"enable", on.count(name) > 0}};
        fields.update(extra, true);
        client.Write("Assets/Features/features.asset", json({{"type", "QzFeaturesSettings"}, {"fields", fields}}).dump());
        client.Write("Assets/Features/scene.prefab", scene.dump());
        json files = json::array();
        for (const auto& entry : std::filesystem::directory_iterator(client.dir / "game/Assets/Features"))
            files.push_back("Assets/Features/" + entry.path().filename().string());
        client.Write("bundles.json", json({{"bundles", {{"game/features", files}}}}).dump());
        std::filesystem::remove_all(client.dir / "StreamingAssets");
        ASSERT_EQ(client.Pack(), 0) << client.Output("pack.txt");
        std::filesystem::remove(client.dir / "frame.txt");
        const int status = client.Run("--frames 6 --fps 100 --development --load-asset game/features:scene.prefab --frame-log frame.txt", "out.txt", 240);
        output = client.Output();
        ASSERT_EQ(status, 0) << output;
        frame = client.Output("frame.txt");
        ASSERT_NE(output.find("[client] asset game/features:scene.prefab loaded"), std::string::npos) << output;
    }
    bool Shows(const char* mark) const { return frame.find(mark) != std::string::npos; }
    // The size of the first target or texture of a line holding the mark ("" when none does).
    std::string SizeAt(const char* mark) const {
        const size_t at = frame.find(mark);
        if (at == std::string::npos) return "";
        const size_t begin = frame.rfind('\n', at) + 1, end = frame.find('\n', at);
        const std::string line = frame.substr(begin, end - begin);
        return line.substr(line.rfind(' ') + 1);
    }

    clienttest::ClientRun client;
    std::string output, frame;
};

} // namespace

// Two packs switch complementary halves of the features on: each feature runs in the pack that
// switches it on and not in the other; the default pipeline asset, which carries every setting
// switched off, runs none of them and reports no feature name as unknown.
TEST(ClientSceneFeatures, EachFeatureRunsOnlyWhileItsSettingIsOn) {
    FeatureGame game;
    const std::set<std::string> halfA = {"sceneShadowProjector", "lensFare", "depthMap", "outline", "projector", "grab", "toonMask", "snapshot"};
    std::set<std::string> halfB;
    for (const Feature& f : kFeatures)
        if (!halfA.count(f.setting)) halfB.insert(f.setting);
    struct Run {
        const char* name;
        std::set<std::string> on;
        bool quality;
    };
    for (const Run& run : {Run{"default pipeline", {}, false}, Run{"first half", halfA, true}, Run{"second half", halfB, true}}) {
        SCOPED_TRACE(run.name);
        // The volumetric light's targets at 30 % of the camera, as the settings give them.
        game.Play(run.on, game.FeatureScene(run.quality), {{"volumeLight", {{"enable", run.on.count("volumeLight") > 0}, {"rtSize", 30}}}});
        if (HasFatalFailure()) return;
        for (const Feature& f : kFeatures) {
            const bool on = run.on.count(f.setting) > 0;
            const bool shared = std::any_of(f.sharedWith.begin(), f.sharedWith.end(), [&](const char* s) { return run.on.count(s) > 0; });
            for (const char* mark : f.marks) {
                if (on) {
                    EXPECT_TRUE(game.Shows(mark)) << f.setting << " is on: no \"" << mark << "\"\n" << game.frame;
                } else if (!shared) {
                    EXPECT_FALSE(game.Shows(mark)) << f.setting << " is off: \"" << mark << "\"\n" << game.frame;
                }
            }
        }
        if (run.on.count("volumeLight")) {
            EXPECT_EQ(game.SizeAt("GetTemporaryRT _MainTex3"), "384x216") << game.frame;
        }
        EXPECT_EQ(game.output.find("没有注册"), std::string::npos) << game.output;
        EXPECT_EQ(game.output.find("Camera failed"), std::string::npos) << game.output;
    }
}

// The water's reflection: with its setting on, the water's texture is taken at the settings'
// reflection size and drawn into, and the grab runs at the grab size; with it off, neither.
TEST(ClientSceneFeatures, TheWaterReflectsOnlyWhileItsSettingIsOn) {
    FeatureGame game;
    const json sizes = {{"waterReflection", {{"enable", true}, {"reflectionSize", "Percent30"}, {"grabSize", 40}}}};
    game.Play({"waterReflection"}, game.WaterScene(), sizes);
    if (HasFatalFailure()) return;
    EXPECT_EQ(game.SizeAt("SetRenderTarget color=_WaterRefelctionTexture0"), "384x216") << game.frame;
    EXPECT_EQ(game.SizeAt("[GrabFeature] GetTemporaryRT _GrabTexture"), "512x288") << game.frame;
    EXPECT_TRUE(game.Shows("material=water (Instance) shader=Game/Water pass=0(Forward) _WaterRefelctionTexture=_WaterRefelctionTexture0"))
        << game.frame;

    game.Play({}, game.WaterScene());
    if (HasFatalFailure()) return;
    EXPECT_FALSE(game.Shows("_WaterRefelctionTexture0")) << game.frame;
    EXPECT_EQ(game.output.find("没有注册"), std::string::npos) << game.output;
}

// A settings asset the client cannot take is refused with the field and the reason, and the
// pipeline asset naming it loads without it rather than with half of it: it runs with every
// feature known and off, as an asset naming no settings does, and no feature runs.
TEST(ClientSceneFeatures, ABadFeatureSettingIsRefusedWithItsPath) {
    FeatureGame game;
    struct Case {
        json fields;
        const char* error;
    };
    for (const Case& c : {Case{{{"volumeLight", {{"enable", true}, {"rtSize", 55}}}},
                               "field volumeLight of data type QzFeaturesSettings: volumeLight.rtSize: must be a size of 10 to 100 percent"},
                          Case{{{"grab", {{"enable", true}, {"rtSize", 50}}}}, "field grab of data type QzFeaturesSettings: has no member \"rtSize\""}}) {
        SCOPED_TRACE(c.error);
        game.Play({}, game.FeatureScene(true), c.fields);
        if (HasFatalFailure()) return;
        EXPECT_NE(game.output.find(c.error), std::string::npos) << game.output;
        EXPECT_EQ(game.output.find("没有注册"), std::string::npos) << game.output;
        for (const char* mark : {"[Hight Fog]", "[GrabFeature]", "[VolumLight]", "(Outline)"}) EXPECT_FALSE(game.Shows(mark)) << mark;
    }
}
