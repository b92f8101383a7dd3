// The scripts' web and file utilities against a loopback HTTP server and real files.
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "boot/BootTestSupport.h"
#include "boot/GameRoot.h"
#include "boot/LuaConst.h"
#include "boot/UtilGrent.h"
#include "platform/engine/core/Application.h"
#include "platform/engine/base/Errors.h"
#include "platform/engine/core/FrameStepper.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/input/Screen.h"
#include "platform/engine/assets/Texture2D.h"
#include "platform/engine/core/Time.h"
#include "support/HttpTestServer.h"

using boottest::LogCapture;
using boottest::ReadText;
using boottest::TempDir;
using boottest::WriteText;
using testsupport::HttpRequest;
using testsupport::HttpResponse;
using testsupport::HttpTestServer;

namespace {

struct Outcome {
    bool ok = false;
    std::string text;
};

// Chooses the answer by the request's path, so each test picks success, failure or delay through
// its URL. "/echo" returns the method and body, which lets a test see what was sent.
HttpResponse Route(const HttpRequest& r) {
    if (r.target == "/hello") return HttpResponse::Status(200, "OK", "hello");
    if (r.target == "/echo") return HttpResponse::Status(200, "OK", r.method + ":" + r.body);
    if (r.target == "/file") return HttpResponse::Status(200, "OK", "downloaded bytes");
    if (r.target == "/fail") return HttpResponse::Status(500, "Internal Server Error", "oops");
    if (r.target == "/put") return HttpResponse::Status(201, "Created");
    // Matches by prefix: "/slow2500" holds its answer back for 2500 ms, and any other path
    // beginning with "/slow" for 1500 ms.
    if (r.target.rfind("/slow", 0) == 0) {
        HttpResponse slow = HttpResponse::Status(200, "OK", "late");
        slow.stallMs = r.target == "/slow2500" ? 2500 : 1500;
        return slow;
    }
    return HttpResponse::Status(404, "Not Found");
}

// Each test gets fresh folders, its own server and a live GameRoot, which the web operations need.
// The server belongs to one test, so Requests() lists that test's traffic alone.
class UtilGrentTest : public ::testing::Test {
protected:
    UtilGrentTest() {
        // The paths are set and the static state is reset before the GameRoot is made, so it
        // starts with this test's folders. The timeout is static too and returns to 8 here and in
        // the destructor.
        Zemble::Application::SetPersistentDataPath(dir / "persistent");
        Zemble::Application::SetStreamingAssetsPath(dir / "streaming");
        GameRoot::ResetProcessStateForTests();
        UtilGrent::SetTimeOut(8);
        auto* go = Zemble::GameObject::Create("GameRoot");
        root = go->AddComponent<GameRoot>();
    }
    ~UtilGrentTest() override {
        // Uses root without a null check, so a test that destroys the GameRoot has to create
        // another before it ends.
        Zemble::Object::DestroyImmediate(root->gameObject());
        GameRoot::ResetProcessStateForTests();
        UtilGrent::SetTimeOut(8);
        Zemble::Time::SetTimeScale(1);
        LuaConst::openLuaSocket = false;  // switched on by every start

        Zemble::Application::ResetForTests();
    }

    // Real sockets: the wall clock bounds the wait.
    template <class Done>
    bool RunFramesUntil(Done done, int seconds = 10) {
        // Frames have to keep running during the wait, as results reach their callbacks while
        // frames are stepped. The steady clock is unaffected by changes to the system time.
        auto until = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
        while (!done() && std::chrono::steady_clock::now() < until) {
            frames.Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        // Asks once more after the loop, so a result that came with the very last step still
        // counts.
        return done();
    }

    // A callback that records every call, so that a second call shows.
    UtilGrent::Complete Record(std::vector<Outcome>& calls) {
        // The callback holds a reference, so the vector must outlive the request. Calls are
        // appended and not overwritten, which makes a repeated callback visible as a size of 2.
        return [&calls](bool ok, const std::string& text) { calls.push_back({ok, text}); };
    }

    LogCapture log;
    TempDir dir;
    Zemble::FrameStepper frames;
    HttpTestServer server{Route};
    GameRoot* root = nullptr;
};

} // namespace

TEST_F(UtilGrentTest, EachWebOperationReportsItsOutcomeOnce) {
    WriteText(dir / "upload.bin", "payload");
    // Connections to this port are meant to be refused, which tests a failure before any HTTP
    // answer exists.
    const std::string closed = "http://127.0.0.1:" + std::to_string(HttpTestServer::ClosedPort()) + "/hello";
    struct Case {
        const char* name;
        std::function<void(UtilGrent::Complete)> start;
        bool ok;
        std::string text;  // expected text; "*" any non-empty error text
    };
    const std::string url = server.Url("");
    std::vector<Case> cases = {
        {"get", [&](auto c) { UtilGrent::RequestGet(url + "/hello", c); }, true, "hello"},
        {"get 404", [&](auto c) { UtilGrent::RequestGet(url + "/missing", c); }, false, "*"},
        {"get refused", [&](auto c) { UtilGrent::RequestGet(closed, c); }, false, "*"},
        // Code that will be run is taken from HTTPS only.
        {"https-only get over http", [&](auto c) { UtilGrent::RequestGetSecure(url + "/hello", true, c); }, false, "*"},
        {"get not limited to https", [&](auto c) { UtilGrent::RequestGetSecure(url + "/hello", false, c); }, true, "hello"},
        {"post", [&](auto c) { UtilGrent::RequestPost(url + "/echo", "a=1&b=2", c); }, true, "POST:a=1&b=2"},
        {"post 500", [&](auto c) { UtilGrent::RequestPost(url + "/fail", "x", c); }, false, "*"},
        {"translate", [&](auto c) { UtilGrent::RequestTranslate(url + "/echo", "{\"q\":\"hi\"}", "", c); }, true,
         "POST:{\"q\":\"hi\"}"},
        {"upload", [&](auto c) { EXPECT_TRUE(UtilGrent::Upload(url + "/put", dir / "upload.bin", c)); }, true, ""},
        // An upload the server refuses did not happen.
        {"upload 500", [&](auto c) { EXPECT_TRUE(UtilGrent::Upload(url + "/fail", dir / "upload.bin", c)); }, false, "*"},
        {"download 404", [&](auto c) { UtilGrent::Download(url + "/missing", dir / "never/here.txt", c); }, false, "*"},
        {"download refused", [&](auto c) { UtilGrent::Download(closed, dir / "never/here.txt", c); }, false, "*"},
    };
    // The cases run one after another, each with its own list, so an outcome cannot be credited to
    // the wrong operation.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<Outcome> calls;
        c.start(Record(calls));
        ASSERT_TRUE(RunFramesUntil([&] { return !calls.empty(); }));
        // Three more frames give a mistaken second callback the chance to arrive before the count
        // is checked.
        frames.Step(3);
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_EQ(calls[0].ok, c.ok);
        // The wording of an error is left open; it only has to say something.
        if (c.text == "*") EXPECT_FALSE(calls[0].text.empty());
        else EXPECT_EQ(calls[0].text, c.text);
    }
    // A failed download must not leave even its target folder behind.
    EXPECT_FALSE(boottest::Exists(dir / "never"));
    auto requests = server.Requests();
    // Both upload cases send the same file, so whichever PUT is found first has to carry
    // "payload".
    auto put = std::find_if(requests.begin(), requests.end(), [](const HttpRequest& r) { return r.method == "PUT"; });
    ASSERT_NE(put, requests.end());
    EXPECT_EQ(put->body, "payload");
}

TEST_F(UtilGrentTest, TranslateSendsTheJsonHeadersAndTheKeyOnlyWhenGiven) {
    std::vector<Outcome> calls;
    UtilGrent::RequestTranslate(server.Url("/echo"), "{}", "", Record(calls));
    UtilGrent::RequestTranslate(server.Url("/echo"), "{}", "secret-key", Record(calls));
    // Both requests are under way together and may reach the server in either order.
    ASSERT_TRUE(RunFramesUntil([&] { return calls.size() == 2; }));
    auto requests = server.Requests();
    ASSERT_EQ(requests.size(), 2u);
    for (const auto& r : requests) EXPECT_EQ(r.Header("content-type"), "application/json;charset=UTF-8");
    // The key header, and not the position, tells the two apart. If neither carried a key, the
    // first would count as plain and the checks on the second would fail.
    const auto& plain = requests[0].Header("ocp-apim-subscription-key").empty() ? requests[0] : requests[1];
    const auto& keyed = &plain == &requests[0] ? requests[1] : requests[0];
    EXPECT_EQ(plain.Header("ocp-apim-subscription-key"), "");
    EXPECT_EQ(plain.Header("ocp-apim-subscription-region"), "");
    EXPECT_EQ(keyed.Header("ocp-apim-subscription-key"), "secret-key");
    EXPECT_EQ(keyed.Header("ocp-apim-subscription-region"), "global");
}

TEST_F(UtilGrentTest, DownloadMakesTheFolderReplacesTheFileAndCallsBackOnceEvenWhenTheCallbackFails) {
    const std::string target = dir / "deep/er/file.txt";
    // The old content has 27 characters and the new one 16, so writing over it without truncating
    // would leave a tail that the comparison catches.
    WriteText(target, "an older and longer content");
    std::vector<Outcome> calls;
    UtilGrent::Download(server.Url("/file"), target, Record(calls));
    ASSERT_TRUE(RunFramesUntil([&] { return !calls.empty(); }));
    EXPECT_TRUE(calls[0].ok);
    EXPECT_EQ(calls[0].text, "");
    EXPECT_EQ(ReadText(target), "downloaded bytes");

    // A success callback that fails is logged, and not told of a failure afterwards.
    int invoked = 0;
    UtilGrent::Download(server.Url("/file"), dir / "second.txt", [&](bool, const std::string&) {
        ++invoked;
        throw Zemble::InvalidOperationException("script failed");
    });
    ASSERT_TRUE(RunFramesUntil([&] { return invoked > 0; }));
    // Further frames would show a second call that reported the callback's own exception as a
    // failed download.
    frames.Step(3);
    EXPECT_EQ(invoked, 1);
    EXPECT_TRUE(log.Contains(Zemble::LogType::Error, "DownloadHelper Exception:script failed"));

    // A file that cannot be written reports "Exception".
    WriteText(dir / "blocker", "a file where a folder should be");
    calls.clear();
    // The parent of the target is a plain file, so the folder cannot be made. The callback gets
    // just the fixed word "Exception", while the details go to the log.
    UtilGrent::Download(server.Url("/file"), dir / "blocker/inside.txt", Record(calls));
    ASSERT_TRUE(RunFramesUntil([&] { return !calls.empty(); }));
    EXPECT_FALSE(calls[0].ok);
    EXPECT_EQ(calls[0].text, "Exception");
    EXPECT_TRUE(log.Contains(Zemble::LogType::Error, "DownloadHelper Exception:"));
}

TEST_F(UtilGrentTest, TimeoutAppliesToRequestsStartedAfterItAndNotToDownloads) {
    // One second is shorter than both delays used here, 2500 ms and 1500 ms, so the download can
    // succeed only if the limit does not apply to it.
    UtilGrent::SetTimeOut(1);
    std::vector<Outcome> get, download;
    UtilGrent::RequestGet(server.Url("/slow2500"), Record(get));
    UtilGrent::Download(server.Url("/slow1500"), dir / "slow.txt", Record(download));
    ASSERT_TRUE(RunFramesUntil([&] { return !get.empty() && !download.empty(); }));
    EXPECT_FALSE(get[0].ok);
    // The error text has to name the timeout, so that a refused connection would not pass for one.
    EXPECT_NE(get[0].text.find("timeout"), std::string::npos) << get[0].text;
    EXPECT_TRUE(download[0].ok) << download[0].text;
    EXPECT_EQ(ReadText(dir / "slow.txt"), "late");
}

TEST_F(UtilGrentTest, UploadOfAnUnreadableFileSendsNothing) {
    std::vector<Outcome> calls;
    // The failure is reported by the return value and the log alone. A caller that waits for the
    // callback would wait for ever.
    EXPECT_FALSE(UtilGrent::Upload(server.Url("/put"), dir / "missing.bin", Record(calls)));
    frames.Step(5);
    EXPECT_TRUE(calls.empty());
    EXPECT_TRUE(server.Requests().empty());
    EXPECT_TRUE(log.Contains(Zemble::LogType::Error, "Upload Exception:"));
}

TEST_F(UtilGrentTest, WithoutAGameRootWebOperationsFailAtOnce) {
    Zemble::Object::DestroyImmediate(root->gameObject());
    // The pointer is cleared because its object is gone; a new root is assigned at the end for the
    // destructor.
    root = nullptr;
    ASSERT_EQ(GameRoot::Instance(), nullptr);
    WriteText(dir / "upload.bin", "x");
    // Without a GameRoot these calls throw at the call itself and do not report through a
    // callback.
    EXPECT_THROW(UtilGrent::RequestGet(server.Url("/hello")), Zemble::InvalidOperationException);
    EXPECT_THROW(UtilGrent::Download(server.Url("/file"), dir / "f", nullptr), Zemble::InvalidOperationException);
    // The file to upload does exist, so the exception comes from the lack of a GameRoot and not
    // from reading the file.
    EXPECT_THROW(UtilGrent::Upload(server.Url("/put"), dir / "upload.bin", nullptr), Zemble::InvalidOperationException);
    frames.Step(2);
    EXPECT_TRUE(server.Requests().empty());
    // The fixture's destructor destroys root's object, so there has to be one again.
    root = Zemble::GameObject::Create("GameRoot")->AddComponent<GameRoot>();
}

TEST_F(UtilGrentTest, ARequestStillRunningWhenTheGameRootGoesEndsWithoutACallback) {
    std::vector<Outcome> calls;
    UtilGrent::RequestGet(server.Url("/slow1500"), Record(calls));
    Zemble::Object::DestroyImmediate(root->gameObject());
    // A new GameRoot is in place when the late answer is due, so the test also shows that it does
    // not take over the old one's request.
    root = Zemble::GameObject::Create("GameRoot")->AddComponent<GameRoot>();
    // 1800 ms reaches past the server's delay of 1500 ms, so a callback that was still alive would
    // have fired by then.
    auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(1800);
    while (std::chrono::steady_clock::now() < until) frames.Step();
    EXPECT_TRUE(calls.empty());
}

TEST(UtilGrentFiles, QueriesAnswerForMissingFilesWithoutErrors) {
    TempDir dir;
    WriteText(dir / "ten.bin", std::string(10, 'x'));
    WriteText(dir / "small.bin", std::string(1023, 'x'));
    WriteText(dir / "kib.bin", std::string(2048, 'x'));
    // The limit is inclusive: 10 bytes against 10 gives 0 and against 9 gives 2. A missing file
    // gives 1, so a non-zero result does not by itself mean too large.
    EXPECT_EQ(UtilGrent::IsFileInfoLimit(dir / "ten.bin", 10), 0);
    EXPECT_EQ(UtilGrent::IsFileInfoLimit(dir / "ten.bin", 9), 2);
    EXPECT_EQ(UtilGrent::IsFileInfoLimit(dir / "none.bin", 10), 1);
    // Lengths are whole units of 1024 bytes, rounded down: 1023 bytes give 0 and 2048 give 2. A
    // missing file gives -1, which keeps it apart from a small one.
    EXPECT_EQ(UtilGrent::GetFileInfoLength(dir / "small.bin"), 0);
    EXPECT_EQ(UtilGrent::GetFileInfoLength(dir / "kib.bin"), 2);
    EXPECT_EQ(UtilGrent::GetFileInfoLength(dir / "none.bin"), -1);
    UtilGrent::DeleteFile(dir / "ten.bin");
    // Deleting a file that is not there passes quietly.
    UtilGrent::DeleteFile(dir / "none.bin");
    EXPECT_FALSE(boottest::Exists(dir / "ten.bin"));

    struct Case {
        const char* path;
        const char* folder;
    };
    // Backslashes come back as forward slashes, and separators at the end of the folder are
    // dropped, so "a//b.txt" gives "a". The root "/" is kept, and a bare file name gives an empty
    // folder.
    for (const Case& c : std::vector<Case>{{"a/b/c.txt", "a/b"},
                                           {"c.txt", ""},
                                           {"/c.txt", "/"},
                                           {"a\\b/c.txt", "a/b"},
                                           {"x\\y\\z/file", "x/y/z"},
                                           {"a//b.txt", "a"},
                                           {"", ""}}) {
        EXPECT_EQ(UtilGrent::GetDirectoryName(c.path), c.folder) << c.path;
    }
}

TEST(UtilGrentCache, ValuesStayAndDeletedKeysReadAsNil) {
    UtilGrent::CacheData("flag", ZLua::Variant(true));
    UtilGrent::CacheData("name", ZLua::Variant(std::string("first")));
    // Storing under an existing key replaces the value.
    UtilGrent::CacheData("name", ZLua::Variant(std::string("second")));
    EXPECT_TRUE(UtilGrent::GetCacheData("flag").Boolean());
    EXPECT_EQ(UtilGrent::GetCacheData("name").Text(), "second");
    // The value passed here, 1, differs from the stored "second" and the entry still goes, so
    // deletion follows the key alone.
    UtilGrent::DelCacheData("name", ZLua::Variant(1));
    EXPECT_TRUE(UtilGrent::GetCacheData("name").IsNil());
    EXPECT_TRUE(UtilGrent::GetCacheData("never").IsNil());
}

TEST(UtilGrentTiming, WatchFunRunTimeRunsOnceAndLogsAtTheThreshold) {
    LogCapture log;
    int runs = 0;
    // The threshold of 100000 ms is far above what an increment takes, so the run is measured but
    // not logged.
    float ms = UtilGrent::WatchFunRunTime([&] { ++runs; }, 100000.0f, "quick");
    EXPECT_EQ(runs, 1);
    EXPECT_GE(ms, 0.0f);
    EXPECT_FALSE(log.Contains(Zemble::LogType::Log, "WatchFunRunTime"));
    // A measured time is at least 0, so a threshold of 0 logs every run.
    UtilGrent::WatchFunRunTime([&] { ++runs; }, 0.0f, "always");
    EXPECT_TRUE(log.Contains(Zemble::LogType::Log, "always WatchFunRunTime :  "));
}

// Unlike UtilGrentTest, this fixture makes no GameRoot; the screenshot functions are driven by
// stepping frames alone.
class UtilGrentScreenTest : public ::testing::Test {
protected:
    UtilGrentScreenTest() {
        Zemble::Application::SetPersistentDataPath(dir / "persistent");
        // A small screen with unequal sides, so swapped width and height would show in the
        // results.
        Zemble::Screen::SetResolution(64, 32);
    }
    ~UtilGrentScreenTest() override {
        Zemble::Time::SetTimeScale(1);
        Zemble::Screen::Reset();
        Zemble::Application::ResetForTests();
    }
    LogCapture log;
    TempDir dir;
    Zemble::FrameStepper frames;
};

TEST_F(UtilGrentScreenTest, ScreenshotToATextureHandsTheTextureOver) {
    Zemble::Texture2D* shot = nullptr;
    // The 2 enlarges the picture: a 64 by 32 screen gives a texture of 128 by 64.
    UtilGrent::Screenshot([&](Zemble::Texture2D* t) { shot = t; }, 2);
    EXPECT_EQ(shot, nullptr);  // taken at the end of the frame
    frames.Step();
    ASSERT_NE(shot, nullptr);
    EXPECT_EQ(shot->width(), 128);
    EXPECT_EQ(shot->height(), 64);
    // The texture belongs to whoever receives it, so the test has to destroy it.
    Zemble::Object::DestroyImmediate(shot);
}

TEST_F(UtilGrentScreenTest, FileScreenshotIsRelativeToThePersistentFolderAndEndsAtTimeScaleZero) {
    // With the time scale at 0 the game time stands still, so a wait counted in game time would
    // never end and no callback would come.
    Zemble::Time::SetTimeScale(0);
    std::optional<Outcome> done;
    const std::string persistent = Zemble::Application::persistentDataPath();
    // The path is given with the persistent folder in front, and the callback reports it without
    // that part, as "shots/a.png".
    UtilGrent::Screenshot(persistent + "/shots/a.png", [&](bool ok, const std::string& t) { done = Outcome{ok, t}; });
    frames.Step(3);
    ASSERT_TRUE(done.has_value());
    EXPECT_TRUE(done->ok);
    EXPECT_EQ(done->text, "shots/a.png");
    EXPECT_TRUE(boottest::Exists(persistent + "/shots/a.png"));

    // A capture that cannot be written answers at the end of its frame, even with the game time
    // stopped; something already at the path (here a folder) is no answer.
    WriteText(dir / "persistent/blocked", "not a folder");
    std::filesystem::create_directories(dir / "persistent/shots/folder.png");
    // The first path has a plain file where its folder should be; the second names an existing
    // folder, which a bare check for existence would take for a finished picture.
    for (const char* path : {"blocked/b.png", "shots/folder.png"}) {
        SCOPED_TRACE(path);
        // Clears the previous answer, so that it cannot stand in for one that never comes.
        done.reset();
        UtilGrent::Screenshot(path, [&](bool ok, const std::string& t) { done = Outcome{ok, t}; });
        frames.Step(3, 0.04);
        ASSERT_TRUE(done.has_value());
        EXPECT_FALSE(done->ok);
        EXPECT_EQ(done->text, "截屏出错！");
    }
}

TEST_F(UtilGrentScreenTest, SaveScreenshotWritesAJpegFramedOnlyByALargeEnoughFrame) {
    auto* picture = Zemble::Object::Create<Zemble::Texture2D>(40, 30, Zemble::TextureFormat::RGBA32, false);
    // The width of 199 rules this frame out, not its area: 199 * 300 = 59700 is more than the
    // 57600 of the 240 by 240 frame that is accepted.
    auto* small = Zemble::Object::Create<Zemble::Texture2D>(199, 300, Zemble::TextureFormat::RGBA32, false);
    auto* frame = Zemble::Object::Create<Zemble::Texture2D>(240, 240, Zemble::TextureFormat::RGBA32, false);
    // Reads the size back from the written file, so the checks cover what was encoded and not the
    // texture in memory.
    auto decoded = [](const std::string& path) {
        auto bytes = boottest::ReadBytes(path);
        Zemble::Texture2D t(1, 1);
        EXPECT_TRUE(t.LoadImage(bytes)) << path;
        return std::pair{t.width(), t.height()};
    };
    EXPECT_TRUE(UtilGrent::SaveScreenshot(picture, dir / "new/plain.jpg"));
    EXPECT_EQ(decoded(dir / "new/plain.jpg"), std::pair(40, 30));
    EXPECT_TRUE(UtilGrent::SaveScreenshot(picture, dir / "small.jpg", small));
    // A frame that is too small is left out without an error: the call still succeeds and the
    // picture keeps its 40 by 30.
    EXPECT_EQ(decoded(dir / "small.jpg"), std::pair(40, 30));
    // Counted with the three textures above alive, so any surplus later comes from the framed
    // save.
    const size_t before = Zemble::Object::FindObjectsOfType<Zemble::Texture2D>(true).size();
    EXPECT_TRUE(UtilGrent::SaveScreenshot(picture, dir / "framed.jpg", frame));
    // Framing adds 20 to each side, 40 + 20 by 30 + 20, and the picture does not grow to the
    // frame's own 240 by 240.
    EXPECT_EQ(decoded(dir / "framed.jpg"), std::pair(60, 50));
    // The temporary copy is given one frame to disappear before the count is compared.
    frames.Step();
    EXPECT_EQ(Zemble::Object::FindObjectsOfType<Zemble::Texture2D>(true).size(), before);  // the framed copy is gone
    WriteText(dir / "blocker", "x");
    // A path that cannot be written gives false and not an exception.
    EXPECT_FALSE(UtilGrent::SaveScreenshot(picture, dir / "blocker/in.jpg"));
    // SaveScreenshot leaves its picture and frame to the caller, which is why one picture could
    // serve every call above.
    for (auto* t : {picture, small, frame}) Zemble::Object::DestroyImmediate(t);
}
