// The script host's services inside a running client, each in a small packed game: the
// engine's web request with the buffered download writer and the sliced file writer, the UI
// toolkit's shared package bundle, and what a restart does to the old game's tweens.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "ClientRun.h"
#include "support/HttpTestServer.h"
#include "support/TestFiles.h"

namespace {

namespace fs = std::filesystem;

size_t Count(const std::string& text, const std::string& what) {
    size_t n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

std::string Pattern(size_t size) {
    std::string body(size, '\0');
    for (size_t i = 0; i < size; ++i) body[i] = static_cast<char>((i * 7 + i / 251) & 0xff);
    return body;
}

} // namespace

// A script downloads a file through the engine's request with the buffered download handler:
// the body arrives in pieces of the handler's receive array, the ring writes it out over
// several frames once the script has let the handler go, and the completion brings back the
// script's own id. A second request, with the engine's buffer handler, is written a slice per
// frame by the runtime asset writer; a failing address reads as a protocol error.
TEST(ClientHostServices, AScriptDownloadsThroughTheEnginesRequestWithTheBufferedWriter) {
    const std::string big = Pattern(48 * 1024);
    testsupport::HttpTestServer server([&](const testsupport::HttpRequest& request) {
        if (request.target == "/big.bin") return testsupport::HttpResponse::Status(200, "OK", big);
        if (request.target == "/small.txt") return testsupport::HttpResponse::Status(200, "OK", "a small text file");
        return testsupport::HttpResponse::Status(404, "Not Found", "none");
    });
    clienttest::ClientRun client("client_download");
    client.Write("bundles.json", R"({"bundles": {}})");
    client.Write("Assets/Game/LuaBundle/lib/startup.lua", std::string(clienttest::kEachFrameLua) + "local base = '" + server.Url("") + "'\n" +
                                                             "local size = " + std::to_string(big.size()) + "\n" + R"lua(
local Request = Zemble.Networking.WebRequest
local root = Zemble.Application.persistentDataPath
DownloadBufferMgr.MinWriteSize = 1024
DownloadBufferMgr.WriteCD = 0
DownloadBufferMgr.CreateBuffer(64 * 1024)

-- The big file through the pooled ring.
local handler = DownloadHandlerBundle.New(root .. "/downloads/big.bin", size, function(ok, tag)
    print_log("[download] completion: ok " .. tostring(ok) .. ", id " .. tag)
    _G.bigDone = true
end, 42, 4096)
local big = Request.New(base .. "/big.bin", "GET", handler)
print_log("[download] big request " .. big.method .. " handler is the bundle one: " .. tostring(big.downloadHandler == handler))
big:SendWebRequest()
local released, framesAfter = false, 0
EachFrame(function()
    if released then
        if _G.bigDone then
            print_log("[download] written out over " .. framesAfter .. " frames after the handler was let go")
            return true
        end
        framesAfter = framesAfter + 1
        return false
    end
    if not big.isDone then return false end
    print_log(string.format("[download] big request done: %s, code %d, error '%s', progress %.1f, %d bytes",
        tostring(big.result), big.responseCode, big.error, big.downloadProgress, tonumber(tostring(big.downloadedBytes))))
    handler:OnDestroy()
    big:Dispose()
    print_log("[download] disposed: handler " .. tostring(big.downloadHandler))
    released = true
    return false
end)

-- A small text through the engine's buffer handler, written four bytes a frame.
local small = Request.New(base .. "/small.txt")
small:SendWebRequest()
local writing
EachFrame(function()
    if not small.isDone then return false end
    print_log("[download] small text: " .. small.downloadHandler.text)
    print_log("[download] whole write: " .. tostring(RuntimeAssetHelper.TryWriteWebRequestData(root .. "/downloads/whole.txt", small)))
    writing = RuntimeAssetHelper.TryWriteWebRequestDataByStream(root .. "/downloads/small.txt", small, function(ok)
        print_log("[download] sliced write: " .. tostring(ok))
        small:Dispose()
    end, 4)
    return true
end)

-- An address the server does not know.
local missing = Request.New(base .. "/missing")
missing:SendWebRequest()
EachFrame(function()
    if not missing.isDone then return false end
    print_log(string.format("[download] missing: %s, code %d, error '%s'", tostring(missing.result), missing.responseCode, missing.error))
    missing:Dispose()
    local ok, message = pcall(function() missing:SendWebRequest() end)
    print_log("[download] send after dispose: " .. tostring(ok) .. ", " .. tostring(tostring(message):find("WebRequest has been disposed", 1, true) ~= nil))
    return true
end)
)lua");
    ASSERT_EQ(client.Pack(), 0) << client.Output("pack.txt");
    ASSERT_EQ(client.Run("--frames 300 --fps 100 --development"), 0) << client.Output();
    server.Stop();
    const std::string out = client.Output();
    for (const char* line : {"[download] big request GET handler is the bundle one: true",
                             "[download] big request done: Success, code 200, error '', progress 1.0, 49152 bytes",
                             "[download] disposed: handler nil", "[download] completion: ok true, id 42",
                             "[download] small text: a small text file", "[download] whole write: true",
                             "[download] sliced write: true",
                             "[download] missing: ProtocolError, code 404, error 'HTTP/1.1 404 Not Found'",
                             "[download] send after dispose: false, true"})
        EXPECT_NE(out.find(line), std::string::npos) << line << "\n" << out;
    // 48 KiB in a 64 KiB ring, at least a kilobyte and a share of the fill per frame: several frames.
    const size_t at = out.find("[download] written out over ");
    ASSERT_NE(at, std::string::npos) << out;
    EXPECT_GE(std::stoi(out.substr(at + std::string("[download] written out over ").size())), 3) << out;
    EXPECT_EQ(testsupport::ReadText(client.dir / "PersistentData/downloads/big.bin"), big);
    EXPECT_EQ(testsupport::ReadText(client.dir / "PersistentData/downloads/small.txt"), "a small text file");
    EXPECT_EQ(testsupport::ReadText(client.dir / "PersistentData/downloads/whole.txt"), "a small text file");
}

// The UI toolkit's shared package bundle: a package added from the scripts makes the toolkit
// open it through start-up's hook once (a second add finds the slot full), and again after the
// restart unloaded every bundle. The old game's tween on an object that outlives the restart
// stops where it was, and its completion does not run.
TEST(ClientHostServices, ARestartReopensTheSharedPackageBundleAndKillsTheOldGamesTweens) {
    clienttest::ClientRun client("client_package_restart");
    client.Write("Assets/UI/Login.txt", "the login package");
    client.Write("bundles.json", R"({"bundles": {"ui/shared": ["Assets/UI/Login.txt"]}})");
    client.Write("Assets/Game/LuaBundle/lib/startup.lua", std::string(clienttest::kEachFrameLua) + R"lua(
local again = GameObject.Find("RestartMarker") ~= nil
local first = Paper.Package.AddPackage("Login")
local second = Paper.Package.AddPackage("Login")
print_log("[package] " .. (again and "after the restart" or "first start") .. ": " .. first.name .. " = " .. first.data ..
          ", added twice: " .. tostring(second.data == first.data))
print_log("[package] unknown package: " .. tostring(Paper.Package.AddPackage("Nowhere")))

if not again then
    local holder = GameObject.New("TweenHolder")
    Zemble.Object.DontDestroyOnLoad(holder)
    local follow = holder:AddComponent("CameraFollow")
    local from = follow.FieldOfView
    local tween = follow:DOFieldOfView(from + 30, 1.0)
    tween.onComplete = function() print_log("[tween] completed") end
    local frames = 0
    EachFrame(function()
        frames = frames + 1
        if frames < 10 then return false end
        print_log("[tween] moving before the restart: " .. tostring(follow.FieldOfView > from and follow.FieldOfView < from + 30))
        Zemble.Object.DontDestroyOnLoad(GameObject.New("RestartMarker"))
        GameRoot.Instance:Restart()
        return true
    end)
else
    local follow = GameObject.Find("TweenHolder"):GetComponent("CameraFollow")
    local at, frames = follow.FieldOfView, 0
    EachFrame(function()
        frames = frames + 1
        if frames < 150 then return false end
        print_log("[tween] after the restart the value stays: " .. tostring(follow.FieldOfView == at))
        return true
    end)
end
)lua");
    ASSERT_EQ(client.Pack(), 0) << client.Output("pack.txt");
    // The shared package bundle ships under its own name beside the others.
    fs::path packed;
    for (const auto& e : fs::directory_iterator(client.dir / "StreamingAssets/AssetBundle/ui"))
        if (e.path().filename().string().rfind("shared", 0) == 0) packed = e.path();
    ASSERT_FALSE(packed.empty());
    fs::copy_file(packed, client.dir / "StreamingAssets/plixsource");
    ASSERT_EQ(client.Run("--frames 260 --fps 100 --development"), 0) << client.Output();
    const std::string out = client.Output();
    for (const char* line : {"[package] first start: Login = the login package, added twice: true",
                             "[package] after the restart: Login = the login package, added twice: true",
                             "[package] unknown package: nil", "[tween] moving before the restart: true",
                             "[tween] after the restart the value stays: true"})
        EXPECT_NE(out.find(line), std::string::npos) << line << "\n" << out;
    EXPECT_EQ(Count(out, "[Package] shared package bundle opened"), 2u) << out;
    EXPECT_NE(out.find("[Package] package Nowhere is not in the shared package bundle"), std::string::npos) << out;
    EXPECT_EQ(out.find("[tween] completed"), std::string::npos) << out;
}
