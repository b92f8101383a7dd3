// What the scripts' file writers do with a target that is not a regular file, and the zip
// tools on an empty folder, each in a small packed game run by the real client.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "ClientRun.h"
#include "support/HttpTestServer.h"
#include "support/TestFiles.h"

namespace {

namespace fs = std::filesystem;

void WriteBytes(const fs::path& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

// The writers' Lua, run against every target of `targets` (kind, path).
constexpr const char* kWritersLua = R"lua(
local Request = Zemble.Networking.WebRequest
DownloadBufferMgr.CreateBuffer(64 * 1024)
local function report(kind, writer, ok, extra)
    print_log(string.format("[targets] %s %s: %s%s", kind, writer, tostring(ok), extra or ""))
end

for _, t in ipairs(targets) do
    local kind, path = t[1], t[2]
    local handler = DownloadHandlerBundle.New(path, 12, function(ok) report(kind, "DownloadHandlerBundle", ok) end, 1, 4096)
    local request = Request.New(base .. "/body.txt", "GET", handler)
    request:SendWebRequest()
    EachFrame(function()
        if not request.isDone then return false end
        handler:OnDestroy()
        request:Dispose()
        return true
    end)
    UtilGrent.Download(base .. "/body.txt", path, function(ok, message) report(kind, "UtilGrent.Download", ok, " " .. message) end)
end

-- The writers of a finished request's bytes.
local body = Request.New(base .. "/body.txt")
body:SendWebRequest()
EachFrame(function()
    if not body.isDone then return false end
    for _, t in ipairs(targets) do
        local kind, path = t[1], t[2]
        report(kind, "TryWriteWebRequestData", RuntimeAssetHelper.TryWriteWebRequestData(path, body))
        local ok, err = pcall(RuntimeAssetHelper.WriteWebRequestData, path, body)
        report(kind, "WriteWebRequestData", ok, ok and "" or (" " .. tostring(string.find(tostring(err), "is not a regular file", 1, true) ~= nil)))
        RuntimeAssetHelper.TryWriteWebRequestDataByStream(path, body, function(written)
            report(kind, "TryWriteWebRequestDataByStream", written)
        end, 4)
    end
    return true
end)

-- The picture writers.
UtilGrent.Screenshot(System.Action_Zemble_Texture2D(function(picture)
    for _, t in ipairs(targets) do
        local kind, path = t[1], t[2]
        report(kind, "SaveScreenshot", UtilGrent.SaveScreenshot(picture, path))
        UtilGrent.Screenshot(path, System.Action_bool_string(function(ok, message) report(kind, "Screenshot", ok, " " .. message) end))
    end
end))
)lua";

} // namespace

// A FIFO with no reader, a folder, a character device and a link to one at the target: every
// writer a script reaches answers with a failure at once (an open of the FIFO would wait for
// ever: the run's time limit turns a hang into a failure), and the targets are left as they were.
TEST(ClientFileTargets, EveryScriptWriterRefusesATargetThatIsNotARegularFile) {
    testsupport::HttpTestServer server([](const testsupport::HttpRequest& request) {
        if (request.target == "/body.txt") return testsupport::HttpResponse::Status(200, "OK", "twelve bytes");
        return testsupport::HttpResponse::Status(404, "Not Found", "none");
    });
    clienttest::ClientRun client("client_file_targets");
    const fs::path targets = client.dir / "PersistentData" / "targets";
    fs::create_directories(targets / "folder");
    ASSERT_EQ(::mkfifo((targets / "fifo").c_str(), 0600), 0);
    fs::create_symlink("/dev/null", targets / "null-link");
    const std::vector<std::pair<std::string, std::string>> kinds = {
        {"fifo", (targets / "fifo").string()},
        {"folder", (targets / "folder").string()},
        {"device", "/dev/null"},
        {"device-link", (targets / "null-link").string()},
    };
    std::string table = "targets = {\n";
    for (const auto& [kind, path] : kinds) table += "    {'" + kind + "', '" + path + "'},\n";
    table += "}\nbase = '" + server.Url("") + "'\n";
    client.Write("bundles.json", R"({"bundles": {}})");
    client.Write("Assets/Game/LuaBundle/lib/startup.lua", std::string(clienttest::kEachFrameLua) + table + kWritersLua);
    ASSERT_EQ(client.Pack(), 0) << client.Output("pack.txt");
    ASSERT_EQ(client.Run("--frames 200 --fps 100 --development", "out.txt", 40), 0) << client.Output();
    server.Stop();
    const std::string out = client.Output();
    const char* writers[][2] = {
        {"DownloadHandlerBundle", ""},
        {"UtilGrent.Download", " Exception"},
        {"TryWriteWebRequestData", ""},
        {"WriteWebRequestData", " true"},  // a Lua error that names the reason
        {"TryWriteWebRequestDataByStream", ""},
        {"SaveScreenshot", ""},
        {"Screenshot", " 截屏出错！"},
    };
    for (const auto& [kind, path] : kinds) {
        for (const auto& [writer, extra] : writers) {
            const std::string line = "[targets] " + kind + " " + writer + ": false" + extra;
            EXPECT_NE(out.find(line), std::string::npos) << line << "\n" << out;
            EXPECT_EQ(out.find("[targets] " + kind + " " + writer + ": true"), std::string::npos) << kind << " " << writer;
        }
    }
    // Each refusal is logged with its reason.
    EXPECT_NE(out.find("is not a regular file"), std::string::npos) << out;
    EXPECT_TRUE(fs::is_fifo(targets / "fifo"));
    EXPECT_TRUE(fs::is_directory(targets / "folder"));
    EXPECT_TRUE(fs::is_empty(targets / "folder"));
    EXPECT_TRUE(fs::is_character_file("/dev/null"));
    EXPECT_TRUE(fs::is_symlink(targets / "null-link"));
    std::vector<std::string> left;
    for (const auto& entry : fs::directory_iterator(targets)) left.push_back(entry.path().filename().string());
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (std::vector<std::string>{"fifo", "folder", "null-link"})) << "no temporary file is left behind";
}

// An empty folder zips to the 22-byte end record alone, and that archive unpacks with its
// callback, writing nothing. Archives damaged otherwise keep their error.
TEST(ClientFileTargets, AnEmptyFolderZipsAndUnzipsAndOnlyDamagedArchivesFail) {
    clienttest::ClientRun client("client_empty_zip");
    const fs::path data = client.dir / "PersistentData";
    fs::create_directories(data / "empty");
    fs::create_directories(data / "out");
    fs::create_directories(data / "unpacked");
    // The end record of an empty archive, cut short; one that claims an entry with no
    // directory; and no archive at all.
    std::string record(22, '\0');
    record[0] = 'P', record[1] = 'K', record[2] = 5, record[3] = 6;
    std::string claims = record;
    claims[8] = claims[10] = 1;
    WriteBytes(data / "truncated.zip", record.substr(0, 21));
    WriteBytes(data / "claims-an-entry.zip", claims);
    WriteBytes(data / "garbage.zip", "not a zip archive at all");
    client.Write("bundles.json", R"({"bundles": {}})");
    client.Write("Assets/Game/LuaBundle/lib/startup.lua", R"lua(
local root = Zemble.Application.persistentDataPath
ZipUtils.ZipDirectory(root .. "/empty", root .. "/out", "", function() print_log("[zip] empty folder zipped") end)
ZipUtils.UnZip(root .. "/out/empty.zip", root .. "/unpacked", function() print_log("[zip] empty archive unpacked") end)
for _, name in ipairs({"truncated.zip", "claims-an-entry.zip", "garbage.zip"}) do
    local ok, err = pcall(ZipUtils.UnZip, root .. "/" .. name, root .. "/unpacked", function() print_log("[zip] " .. name .. " unpacked") end)
    print_log("[zip] " .. name .. ": " .. tostring(ok) .. " " .. tostring(err))
end
)lua");
    ASSERT_EQ(client.Pack(), 0) << client.Output("pack.txt");
    ASSERT_EQ(client.Run("--frames 5 --fps 100 --development"), 0) << client.Output();
    const std::string out = client.Output();
    EXPECT_NE(out.find("[zip] empty folder zipped"), std::string::npos) << out;
    EXPECT_NE(out.find("[zip] empty archive unpacked"), std::string::npos) << out;
    EXPECT_EQ(fs::file_size(data / "out" / "empty.zip"), 22u);
    EXPECT_TRUE(fs::is_empty(data / "unpacked"));
    for (const char* name : {"truncated.zip", "claims-an-entry.zip", "garbage.zip"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(out.find(std::string("[zip] ") + name + " unpacked"), std::string::npos) << out;
        EXPECT_NE(out.find(std::string("[zip] ") + name + ": false"), std::string::npos) << out;
    }
}
