// A restart at every point of a running game: while a pipeline from a bundle draws a named
// scene feature, while each kind of work is in flight (a download, a bundle load, a web
// request, a coroutine, a delay, a tween, the server connection), and from the start script
// itself. Each small game is packed by the packer and run by the client; under the sanitizer
// build a read of the old game's freed objects fails the run. The second game must start and
// run, and nothing of the first game may speak after it has started.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ClientRun.h"
#include "support/HttpTestServer.h"

namespace {

// The restart is marked by an object that survives it; the second start says so and runs a
// while. `StartWork()` (each case's own) starts the first game's work; the first game restarts
// in the frame named by RESTART_AT, with the work in flight.
const char* kRestartLua = R"lua(
local again = GameObject.Find("RestartMarker") ~= nil
if again then
    print_log("[restart] second start")
    local frames = 0
    EachFrame(function()
        frames = frames + 1
        if frames < 40 then return false end
        print_log("[restart] the second game ran 40 frames")
        return true
    end)
else
    StartWork()
    local frames = 0
    local function restart()
        print_log("[restart] restarting")
        Zemble.Object.DontDestroyOnLoad(GameObject.New("RestartMarker"))
        GameRoot.Instance:Restart()
    end
    if RESTART_AT == 0 then
        restart()
    else
        EachFrame(function()
            frames = frames + 1
            if frames < RESTART_AT then return false end
            restart()
            return true
        end)
    end
end
)lua";

struct RestartGame {
    explicit RestartGame(const std::string& name) : client(name) {}
    // The first game's work and the frame it restarts in (0: at once, from the start script).
    void Lua(const std::string& work, int restartAt, const std::string& before = "") {
        client.Write("Assets/Game/LuaBundle/lib/startup.lua", std::string(clienttest::kEachFrameLua) + clienttest::kLoadTemplateLua + before +
                                                                 "RESTART_AT = " + std::to_string(restartAt) + "\n" + work + "\n" + kRestartLua);
    }
    std::string Play(int frames, const std::string& arguments = "") {
        EXPECT_EQ(client.Pack(), 0) << client.Output("pack.txt");
        const int status = client.Run("--frames " + std::to_string(frames) + " --fps 100 --development " + arguments, "out.txt", 240);
        std::string out = client.Output();
        EXPECT_EQ(status, 0) << out;
        EXPECT_EQ(out.find("Sanitizer"), std::string::npos) << out;
        EXPECT_EQ(out.find("runtime error"), std::string::npos) << out;
        return out;
    }
    // The second game started and ran, and no line of the first game's work came after its start.
    static void ExpectCleanRestart(const std::string& out, const std::string& label) {
        const size_t restarting = out.find("[restart] restarting");
        const size_t second = out.find("[restart] second start");
        ASSERT_NE(restarting, std::string::npos) << label << "\n" << out;
        ASSERT_NE(second, std::string::npos) << label << "\n" << out;
        EXPECT_LT(restarting, second) << label;
        EXPECT_NE(out.find("[restart] the second game ran 40 frames"), std::string::npos) << label << "\n" << out;
        EXPECT_EQ(out.find("[old]", second), std::string::npos) << label << ": the first game spoke after the second started\n" << out;
    }
    clienttest::ClientRun client;
};

// A bundle whose quality configuration names a pipeline asset with a feature-settings asset
// that switches the height fog on, and a scene with a main camera and the fog's component.
void WriteFogPipeline(RestartGame& game) {
    auto& c = game.client;
    c.Write("Assets/Fog/pipeline.asset", R"({"type": "VeskRenderPipelineAsset", "fields": {
        "featuresSetting": {"asset": "Assets/Fog/features.asset", "type": "QzFeaturesSettings"}}})");
    c.Write("Assets/Fog/features.asset", R"({"type": "QzFeaturesSettings", "fields": {"hightFog": {"enable": true}}})");
    c.Write("Assets/Fog/quality.asset", R"({"type": "QualityConfig", "fields": {"levels": [
        {"name": "fog", "renderPipeline": {"asset": "Assets/Fog/pipeline.asset", "type": "VeskRenderPipelineAsset"}}]}})");
    c.Write("Assets/Fog/screen.shader", R"({"name": "Game/Screen", "passes": [{"name": "Apply"}]})");
    c.Write("Assets/Fog/fog.mat", R"({"shader": "Game/Screen"})");
    c.Write("Assets/Fog/scene.prefab", R"({"name": "FogScene",
        "components": [{"type": "UINameTable", "fields": {"binds": [
            {"Name": "quality", "Widget": {"asset": "Assets/Fog/quality.asset", "type": "QualityConfig"}}]}}],
        "children": [
            {"name": "Main Camera", "tag": "MainCamera", "transform": {"localPosition": [0, 2, -6]},
             "components": [{"type": "Camera", "fields": {"clearFlags": 2}}]},
            {"name": "Fog", "components": [{"type": "HightFogCom",
             "fields": {"material": {"asset": "Assets/Fog/fog.mat", "type": "Material"}}}]}]})");
    c.Write("bundles.json", R"({"bundles": {"game/fog": ["Assets/Fog/pipeline.asset", "Assets/Fog/features.asset",
        "Assets/Fog/quality.asset", "Assets/Fog/screen.shader", "Assets/Fog/fog.mat", "Assets/Fog/scene.prefab"]}})");
}

} // namespace

// The pipeline asset comes from a bundle and its height fog draws; the restart unloads every
// bundle, which frees the asset and its feature settings, and the old pipeline is disposed
// after that. A run without the restart shows that the fog really draws.
TEST(ClientRestarts, ARestartWhileABundlePipelineDrawsANamedFeature) {
    {
        RestartGame game("client_restart_fog_draws");
        WriteFogPipeline(game);
        game.client.Write("Assets/Game/LuaBundle/lib/startup.lua", "");
        game.Play(20, "--load-asset game/fog:scene.prefab --frame-log frame.txt");
        const std::string frame = game.client.Output("frame.txt");
        ASSERT_NE(frame.find("[Hight Fog] Blit material=fog"), std::string::npos) << frame;
    }
    RestartGame game("client_restart_fog");
    WriteFogPipeline(game);
    game.Lua("function StartWork() end", 20);
    const std::string out = game.Play(90, "--load-asset game/fog:scene.prefab");
    ASSERT_NE(out.find("[client] asset game/fog:scene.prefab loaded"), std::string::npos) << out;
    RestartGame::ExpectCleanRestart(out, "fog");
}

// Each kind of work the scripts start, in flight when the game restarts (in the frame after it
// began): its completion belongs to the old game and never reaches the new one.
TEST(ClientRestarts, ARestartWithEachKindOfWorkInFlight) {
    // Answers come late, so every request is still open at the restart.
    testsupport::HttpTestServer server([](const testsupport::HttpRequest& request) {
        testsupport::HttpResponse answer = testsupport::HttpResponse::Status(200, "OK", std::string(64 * 1024, 'x'));
        answer.stallMs = request.target == "/late" ? 400 : 0;
        return answer;
    });
    const std::string base = "BASE = '" + server.Url("") + "'\nPORT = " + std::to_string(server.port()) + "\n";
    struct Case {
        const char* label;
        const char* work;
        int restartAt;
        // What shows that the work had begun before the restart (none: it starts and restarts
        // in one go).
        const char* begun = nullptr;
    };
    const std::vector<Case> cases = {
        {"buffered download", R"lua(
function StartWork()
    local path = Zemble.Application.persistentDataPath .. "/late.bin"
    DownloadBufferMgr.CreateBuffer(64 * 1024)
    local handler = DownloadHandlerBundle.New(path, 64 * 1024, function(ok) print_log("[old] download done " .. tostring(ok)) end, 7, 4096)
    _G.held = Zemble.Networking.WebRequest.New(BASE .. "/late", "GET", handler)
    _G.held:SendWebRequest()
end)lua", 2},
        {"file download", R"lua(
function StartWork()
    UtilGrent.Download(BASE .. "/late", Zemble.Application.persistentDataPath .. "/late.txt",
        function(ok) print_log("[old] file download done " .. tostring(ok)) end)
end)lua", 2},
        {"web request", R"lua(
function StartWork()
    _G.held = Zemble.Networking.WebRequest.New(BASE .. "/late")
    _G.held:SendWebRequest()
    EachFrame(function()
        if _G.held.isDone then print_log("[old] request done") return true end
        return false
    end)
end)lua", 2},
        {"bundle load", R"lua(
function StartWork()
    LoadTemplate("game/parts", "Assets/Parts/box.prefab", function(copy) print_log("[old] template placed " .. tostring(copy)) end)
end)lua", 1},
        {"coroutine", R"lua(
function StartWork()
    StartCoroutine(function()
        WaitForSeconds(0.2)
        print_log("[old] coroutine resumed")
    end)
end)lua", 2},
        {"delay", R"lua(
function StartWork()
    Scheduler.Delay(function() print_log("[old] delay ran") end, 0.2)
end)lua", 2},
        {"tween", R"lua(
function StartWork()
    local follow = GameObject.New("TweenHolder"):AddComponent("CameraFollow")
    local tween = follow:DOFieldOfView(follow.FieldOfView + 30, 0.2)
    tween.onComplete = function() print_log("[old] tween completed") end
end)lua", 2},
        {"connection", R"lua(
function StartWork()
    local client = NetClient.New()
    _G.held = client
    client:Connect("127.0.0.1", PORT, function(ok)
        print_log("[connect] connected: " .. tostring(ok))
        client:ListenMessage(function() print_log("[old] message") end)
        client:StartReceive()
        client:SendMsg(string.char(1, 0) .. "hello")
    end)
end)lua", 8, "[connect] connected: true"},
    };
    for (const Case& c : cases) {
        RestartGame game(std::string("client_restart_work_") + std::to_string(&c - cases.data()));
        game.client.Write("Assets/Parts/box.prefab", R"({"name": "Box", "components": [{"type": "BoxCollider"}]})");
        game.client.Write("bundles.json", R"({"bundles": {"game/parts": ["Assets/Parts/box.prefab"]}})");
        game.Lua(c.work, c.restartAt, base);
        const std::string out = game.Play(120);
        RestartGame::ExpectCleanRestart(out, c.label);
        if (c.begun) {
            EXPECT_LT(out.find(c.begun), out.find("[restart] restarting")) << c.label << "\n" << out;
        }
    }
    server.Stop();
}

// The start script restarts the game at once, before the host has fetched its functions: the
// second game starts on a state of its own.
TEST(ClientRestarts, TheStartScriptRestartsTheGame) {
    RestartGame game("client_restart_at_start");
    game.client.Write("bundles.json", R"({"bundles": {}})");
    game.Lua(R"lua(
function StartWork()
    print_log("[first] start script runs")
    function GameUpdate() print_log("[old] the first game's update") end
end
)lua", 0);
    const std::string out = game.Play(80);
    EXPECT_NE(out.find("[first] start script runs"), std::string::npos) << out;
    RestartGame::ExpectCleanRestart(out, "start script");
}
