// What scripts hand the host at the edges, from Lua against the real host classes: counts and
// size factors at the int range's ends, and paths that name no regular file (a folder, a FIFO
// with no writer, a device that never ends, a folder that links back to itself). Each is
// refused at once or bounded; nothing blocks, overflows or reads for ever.
#include <gmock/gmock.h>

#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <random>
#include <set>
#include <string>
#include <thread>

#include "BindingsFixture.h"
#include "boot/GameRoot.h"
#include "boot/ZipUtils.h"
#include "platform/engine/core/Application.h"
#include "platform/engine/core/FrameStepper.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/input/Screen.h"
#include "render/pipeline/frame/PipelineQualityManager.h"
#include "support/HttpTestServer.h"

namespace BindingsTest {
namespace {

namespace fs = std::filesystem;
using ::testing::AllOf;
using ::testing::HasSubstr;
using Vesk::Rendering::SRP::PipelineQualityManager;

struct TempDir {
    TempDir() {
        std::random_device r;
        path = fs::temp_directory_path() / ("host-limits-" + std::to_string(r()) + std::to_string(r()));
        fs::create_directories(path);
    }
    ~TempDir() {
        std::error_code ec;
        fs::remove_all(path, ec);
    }
    std::string operator/(const std::string& name) const { return (path / name).string(); }
    fs::path path;
};

class ScriptLimitsBindings : public BindingsFixture {
protected:
    void SetUp() override {
        BindingsFixture::SetUp();
        Zemble::Debug::SetFilterLogType(Zemble::LogType::Log);
        Zemble::Debug::SetLogEnabled(true);
        // Every kind of path a script can name.
        std::ofstream(dir / "plain.txt", std::ios::binary) << "abc";
        fs::create_directories(dir / "folder");
        ASSERT_EQ(::mkfifo((dir / "pipe").c_str(), 0600), 0);
        fs::create_directory_symlink(dir.path, dir / "loop");  // a folder that holds itself
        Set("dir", dir.path.string());
    }
    void Set(const char* name, const std::string& value) {
        lua_pushlstring(L(), value.data(), value.size());
        lua_setglobal(L(), name);
    }
    // The kinds that are no regular file, by the path Lua builds for them.
    static std::vector<std::string> NotRegular() { return {"dir .. '/folder'", "dir .. '/pipe'", "'/dev/zero'", "dir .. '/loop'"}; }
    TempDir dir;
};

TEST_F(ScriptLimitsBindings, UICountsStopAtTheIntRangesEnds) {
    const char* manager = "Vesk.Rendering.SRP.PipelineQualityManager.Instance";
    for (const char* member : {"UIModelCount", "UIEffectCount"}) {
        SCOPED_TRACE(member);
        const std::string add = std::string(manager) + ":Add" + member;
        const std::string get = std::string(manager) + ":Get" + member + "()";
        ASSERT_EQ(Run(add + "(2147483647) " + add + "(2147483647) " + add + "(1)"), "");
        EXPECT_EQ(Eval(get), "2147483647");
        ASSERT_EQ(Run(add + "(-2147483648) " + add + "(-2147483648) " + add + "(-2147483648)"), "");
        EXPECT_EQ(Eval(get), "-2147483648");
        ASSERT_EQ(Run(add + "(2147483647) " + add + "(3)"), "");
        EXPECT_EQ(Eval(get), "2");
    }
    PipelineQualityManager::Instance().Clear();
}

// Both sides of a capture grow with the factor: one that takes either past the capture's
// longest side is refused with the range before anything is captured (40 would ask for gigabytes).
TEST_F(ScriptLimitsBindings, ScreenshotFactorsPastTheLongestSideAreRefused) {
    Zemble::Screen::SetResolution(1280, 720);
    for (const char* call : {"UtilGrent.Screenshot(System.Action_Zemble_Texture2D(function(t) end), %s)",
                             "UtilGrent.Screenshot(dir .. '/shot.png', function() end, %s)"}) {
        for (const char* factor : {"7", "40", "2147483647"}) {
            char code[160];
            std::snprintf(code, sizeof code, call, factor);
            SCOPED_TRACE(code);
            EXPECT_THAT(Run(code), AllOf(HasSubstr("UtilGrent.Screenshot"), HasSubstr("outside 1..6")));
        }
    }
    EXPECT_FALSE(fs::exists(dir / "shot.png"));
}

TEST_F(ScriptLimitsBindings, MD5OfAFileTakesRegularFilesOnlyAndAtOnce) {
    EXPECT_EQ(Eval("MD5.GetMD5FromFile(dir .. '/plain.txt')"), "2555380112");
    for (const std::string& path : NotRegular()) {
        SCOPED_TRACE(path);
        EXPECT_THAT(Eval("MD5.GetMD5FromFile(" + path + ")"), AllOf(HasSubstr("GetMD5FromFile fail:"), HasSubstr("is not a regular file")));
    }
    EXPECT_THAT(Eval("MD5.GetMD5FromFile(dir .. '/missing')"), AllOf(HasSubstr("GetMD5FromFile fail:"), HasSubstr("does not exist")));
}

TEST_F(ScriptLimitsBindings, UploadSendsRegularFilesOnly) {
    Zemble::FrameStepper frames;
    const Zemble::LogType filter = Zemble::Debug::FilterLogType();
    Zemble::Application::SetPersistentDataPath(dir / "persistent");
    GameRoot::ResetProcessStateForTests();
    auto* root = Zemble::GameObject::Create("GameRoot")->AddComponent<GameRoot>();
    Zemble::Debug::SetFilterLogType(Zemble::LogType::Log);
    Zemble::Debug::SetLogEnabled(true);
    testsupport::HttpTestServer server([](const testsupport::HttpRequest& r) {
        return testsupport::HttpResponse::Status(200, "OK", std::to_string(r.body.size()));
    });
    Set("url", server.Url("/put"));
    {
        LogCapture log;
        for (const std::string& path : NotRegular()) {
            SCOPED_TRACE(path);
            log.Clear();
            EXPECT_EQ(Eval("UtilGrent.Upload(url, " + path + ", function(ok) sent = true end)"), "false");
            EXPECT_TRUE(log.Contains(Zemble::LogType::Error, "Upload Exception:")) << ::testing::PrintToString(log.Messages());
            EXPECT_TRUE(log.Contains("is not a regular file")) << ::testing::PrintToString(log.Messages());
        }
    }
    EXPECT_EQ(server.Requests().size(), 0u);
    ASSERT_EQ(Eval("UtilGrent.Upload(url, dir .. '/plain.txt', function(ok) done = ok end)"), "true");
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (Eval("done") == "nil" && std::chrono::steady_clock::now() < until) {
        frames.Step();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_EQ(Eval("done"), "true");
    EXPECT_EQ(Eval("sent"), "nil");
    Zemble::Object::DestroyImmediate(root->gameObject());
    GameRoot::ResetProcessStateForTests();
    Zemble::Application::ResetForTests();
    Zemble::Debug::SetFilterLogType(filter);
    Zemble::Debug::SetLogEnabled(true);
}

TEST_F(ScriptLimitsBindings, ZipFileTakesRegularFilesOnly) {
    fs::create_directories(dir / "out");
    ASSERT_EQ(Run("ZipUtils.ZipFile(dir .. '/plain.txt', dir .. '/out')"), "");
    EXPECT_TRUE(fs::is_regular_file(dir / "out/plain.zip"));
    for (const std::string& path : NotRegular()) {
        SCOPED_TRACE(path);
        EXPECT_NE(Run("ZipUtils.ZipFile(" + path + ", dir .. '/out', 'refused')"), "");
        EXPECT_FALSE(fs::exists(dir / "out/refused.zip"));
    }
    // The copy block is a buffer size: the largest int is held to a buffer the machine has.
    ASSERT_EQ(Run("ZipUtils.ZipFile(dir .. '/plain.txt', dir .. '/out', 'big', nil, 5, 2147483647)"), "");
    EXPECT_TRUE(fs::is_regular_file(dir / "out/big.zip"));
}

// A tree with a file, a link to it, a FIFO with no writer, a link to a device and a link back to
// a folder above: the archive holds the two files, and the rest is passed over with a warning.
TEST_F(ScriptLimitsBindings, ZipDirectoryPacksRegularFilesAndEntersNoLinkedFolder) {
    const fs::path tree = dir.path / "tree";
    fs::create_directories(tree / "sub");
    std::ofstream(tree / "sub/a.txt", std::ios::binary) << "abc";
    fs::create_symlink(tree / "sub/a.txt", tree / "link.txt");
    ASSERT_EQ(::mkfifo((tree / "pipe").c_str(), 0600), 0);
    fs::create_symlink("/dev/zero", tree / "zero");
    fs::create_directory_symlink(tree, tree / "sub/up");
    fs::create_directories(dir / "out");
    fs::create_directories(dir / "unpacked");
    LogCapture log;
    ASSERT_EQ(Run("ZipUtils.ZipDirectory(dir .. '/tree', dir .. '/out', 'tree')"), "");
    for (const char* passed : {"pipe", "zero", "up"}) EXPECT_TRUE(log.Contains(Zemble::LogType::Warning, passed)) << passed;
    ZipUtils::UnZip((dir.path / "out/tree.zip").string(), (dir.path / "unpacked").string());
    std::set<std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(dir.path / "unpacked"))
        if (entry.is_regular_file()) files.insert(fs::relative(entry.path(), dir.path / "unpacked").string());
    EXPECT_EQ(files, (std::set<std::string>{"link.txt", "sub/a.txt"}));
}

} // namespace
} // namespace BindingsTest
