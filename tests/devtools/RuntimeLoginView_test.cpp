// The developer login: the query, the Lua bundle sync against a loopback server, the options
// and the build-time poll.
#include "DevtoolsTestSupport.h"

#include <mutex>

#include "boot/MD52.h"
#include "devtools/RuntimeViewMgr.h"
#include "support/GuiInput.h"
#include "support/HttpTestServer.h"

namespace devtest {

using testsupport::HttpRequest;
using testsupport::HttpResponse;
using testsupport::HttpTestServer;

// The development server of one build.
class DevServer {
public:
    // Read by the server's handler and written by the test, so Answer and the handler both take
    // the mutex. The key is the whole target with its query string; a target without an entry gets
    // a 404.
    std::map<std::string, HttpResponse> answers;  // by request target
    std::mutex mutex;
    // Declared last on purpose: the handler uses answers and mutex through this, so both must be
    // built before the server starts and outlive it when the members are destroyed in reverse
    // order.
    HttpTestServer server{[this](const HttpRequest& request) {
        std::lock_guard lock(mutex);
        auto it = answers.find(request.target);
        return it == answers.end() ? HttpResponse::Status(404, "Not Found") : it->second;
    }};
    // A second call for the same target replaces the first answer, which lets a test change one
    // reply after Serve has set up the usual ones.
    void Answer(const std::string& target, const std::string& body) {
        std::lock_guard lock(mutex);
        HttpResponse r;
        r.body = body;
        answers[target] = r;
    }
    std::vector<std::string> Targets() {
        std::vector<std::string> targets;
        for (const auto& r : server.Requests()) targets.push_back(r.target);
        return targets;
    }
    // Compares whole targets, so a path asked for with "?version=v7" is not counted under the bare
    // path.
    int Count(const std::string& target) {
        int n = 0;
        for (const auto& t : Targets()) n += t == target;
        return n;
    }
};

class RuntimeLoginTest : public DevWorld {
protected:
    // Sets up one complete build: the query answer, two index files, the bundle list, one bundle
    // and the build time. A test picks the bundle's bytes and the listed md5 separately, so it can
    // make them agree or differ.
    void Serve(const std::string& bundleBody, const std::string& listedMd5) {
        std::string build = dev.server.Url("/build");
        std::string escaped;
        for (char c : build) {
            if (c == '/') escaped += '\\';
            escaped += c;
        }
        dev.Answer("/query.php?os=windows&plat=dev",
                   "{\"update_url\":\"" + escaped + "\",\"other\":\"a,b\",\"lua_version\":\"v7\"}");
        dev.Answer("/build/AssetBundle.lua?version=v7", "assets");
        dev.Answer("/build/LuaAssetBundle/LuaAssetBundle.lua?version=v7", "return {}");
        // The four list lines take four ways: lua/common has to be downloaded, luajit/x is passed
        // over, lua/shipped is already on disk, and ../x is refused because of its name.
        dev.Answer("/build/LuaAssetBundle/lua_md5_list.txt?version=v7",
                   "lua/common " + listedMd5 + "\nluajit/x 1234\nlua/shipped s1\n../x 99\n");
        dev.Answer("/build/LuaAssetBundle/lua/common?version=v7", bundleBody);
        dev.Answer("/build/auto_build_time.txt", "20261230 1200, r7");
        // A bundle's file name is its listed name, a dash and its md5, so the line "lua/shipped
        // s1" is met by the file lua/shipped-s1 and needs no download.
        WriteFile(dir / "streaming/AssetBundle/lua/shipped-s1", "shipped");
        // The address is a static of the login view. The tests call Serve before they open the GUI
        // and make the root, so it is in place when the query goes out.
        RuntimeLoginView::defaultQueryUrl = dev.server.Url("/query.php");
        RuntimeGUIMgr::ResetForTests();
    }
    // Asks the manager anew on each call and keeps no reference, since Serve resets the manager.
    RuntimeLoginView& login() { return RuntimeGUIMgr::Instance().GetLoginView(); }
    std::string Cache(const std::string& relative) { return dir / ("persistent/BundleCache/" + relative); }

    DevServer dev;
};

TEST_F(RuntimeLoginTest, TheSyncFetchesOnlyTheMissingBundleAndLoginWaitsForIt) {
    std::string body = "common bundle bytes";
    // The md5 comes from the very bytes served, so the check after the download passes.
    std::string md5 = MD52::GetMD5(body);
    Serve(body, md5);
    RuntimeGUIMgr::Instance().ForceOpenGUI();
    MakeRoot();
    // Before the list is read nothing logs in.
    login().Login(false);
    EXPECT_FALSE(GameRoot::gameStarted());

    ASSERT_TRUE(StepUntil([&] { return login().syncState() == SyncState::FINISH; }));
    // The address has lost the backslashes that Serve put in, and the resource manager must hold
    // the same one.
    EXPECT_EQ(login().updateUrl(), dev.server.Url("/build"));
    EXPECT_EQ(login().luaVersion(), "v7");
    EXPECT_EQ(RuntimeGUIResMgr::Instance().updateUrl(), dev.server.Url("/build"));
    EXPECT_EQ(dev.Count("/query.php?os=windows&plat=dev"), 1);
    EXPECT_EQ(dev.Count("/build/LuaAssetBundle/lua/common?version=v7"), 1);
    // Looks through all requests for traces of the three list lines that must not lead to a
    // download. The search covers the whole target, so it would find them in any part of the path.
    for (const std::string& target : dev.Targets()) {
        EXPECT_EQ(target.find("luajit"), std::string::npos) << target;
        EXPECT_EQ(target.find("shipped"), std::string::npos) << target;
        EXPECT_EQ(target.find(".."), std::string::npos) << target;
    }
    // The bundle is stored under its name and md5, while the two index files keep their plain
    // names.
    EXPECT_EQ(ReadText(Cache("LuaAssetBundle/lua/common-" + md5)), body);
    EXPECT_EQ(ReadText(Cache("AssetBundle.lua")), "assets");
    EXPECT_EQ(ReadText(Cache("LuaAssetBundle/LuaAssetBundle.lua")), "return {}");
    // The refused line is logged as it stood in the list.
    EXPECT_TRUE(log.Contains(Zemble::LogType::Error, "../x 99"));
    EXPECT_TRUE(log.Contains("all download finish!"));

    // The build time arrives with the first answer and shows in the strip.
    ASSERT_TRUE(StepUntil([&] { return !login().currentBuildTime().empty(); }));
    // The server sent "20261230 1200, r7"; the text is cut at the comma, which leaves "20261230
    // 1200".
    EXPECT_EQ(RuntimeGUIMgr::Instance().GetCurUseSVNTime(), "20261230 1200");
    EXPECT_EQ(RuntimeGUIMgr::Instance().GetNewSVNTime(), "20261230 1200");

    // Options as toggled in the window, saved as 1 and 0 by the login.
    frames.Step();
    // Each click gets a frame of its own, so one option is taken over before the next control is
    // looked up and clicked.
    GuiTest::QueueClick(GuiTest::Only("Toggle", "使用本地Lua(研发人员专用)"));
    frames.Step();
    GuiTest::QueueClick(GuiTest::Only("Toggle", "中速"));
    frames.Step();
    GuiTest::QueueClick(GuiTest::Only("Button", "正常登陆"));
    frames.Step();
    EXPECT_TRUE(GameRoot::gameStarted());
    EXPECT_FALSE(login().isShown());
    // The default of -1 tells a key that was never saved from one saved as 0, so the zeros below
    // prove that the login wrote the options left off as well.
    EXPECT_EQ(Zemble::PlayerPrefs::GetInt("is_local_windows_debug_exe_lua", -1), 1);
    EXPECT_EQ(Zemble::PlayerPrefs::GetInt("is_local_windows_debug_exe_lua_ab", -1), 0);
    EXPECT_EQ(Zemble::PlayerPrefs::GetInt("is_local_windows_debug_check", -1), 0);
    EXPECT_EQ(Zemble::PlayerPrefs::GetInt("is_local_windows_debug_exe_lua_profiler", -1), 0);
    EXPECT_EQ(Zemble::PlayerPrefs::GetInt("local_windows_debug_exe_net_speed", -1), 1);
    EXPECT_EQ(Zemble::PlayerPrefs::GetString("local_windows_debug_exe_query_url"), dev.server.Url("/query.php"));
    EXPECT_EQ(Zemble::PlayerPrefs::GetString("local_windows_debug_exe_agent_id"), "dev");
    // This switch is saved as text, unlike the numeric ones above, so it has to be read back with
    // GetString.
    EXPECT_EQ(Zemble::PlayerPrefs::GetString("is_quick_login"), "0");
    EXPECT_EQ(RuntimeGUIMgr::Instance().GetGameSpeed(), 1);
    EXPECT_TRUE(RuntimeGUIMgr::Instance().IsUseLocalLuaFile());
}

TEST_F(RuntimeLoginTest, ABundleWhoseBytesDoNotMatchItsMd5IsNotKeptAndLoginStaysClosed) {
    // The listed md5 belongs to other bytes than the ones served, so the download itself succeeds
    // and the comparison afterwards fails.
    Serve("tampered bytes", MD52::GetMD5("the real bytes"));
    RuntimeGUIMgr::Instance().ForceOpenGUI();
    MakeRoot();
    ASSERT_TRUE(StepUntil([&] { return log.Contains(Zemble::LogType::Error, "md5 mismatch"); }));
    // Gives the sync a few more frames in which a wrong step to FINISH would show.
    frames.Step(5);
    EXPECT_NE(login().syncState(), SyncState::FINISH);
    // The rejected bundle still counts as pending, and that goes with the login staying shut.
    EXPECT_GT(login().pendingCount(), 0);
    std::error_code ec;
    // Both names are built from the listed md5, not from that of the received bytes. Neither the
    // final file nor the ".download" one may remain after the mismatch.
    EXPECT_FALSE(fs::exists(Cache("LuaAssetBundle/lua/common-" + MD52::GetMD5("the real bytes")), ec));
    EXPECT_FALSE(fs::exists(Cache("LuaAssetBundle/lua/common-" + MD52::GetMD5("the real bytes") + ".download"), ec));
    // The first test tries an early login with false; this one tries true, which must not get past
    // the unfinished sync either.
    login().Login(true);
    EXPECT_FALSE(GameRoot::gameStarted());
}

TEST_F(RuntimeLoginTest, AFailedBundleDownloadIsLogged) {
    Serve("x", "0123");
    // With the entry gone the handler answers 404 for this bundle, while the list still names it.
    // The listed md5 is never compared, as no bytes arrive.
    dev.answers.erase("/build/LuaAssetBundle/lua/common?version=v7");
    RuntimeGUIMgr::Instance().ForceOpenGUI();
    MakeRoot();
    ASSERT_TRUE(StepUntil([&] { return log.Contains(Zemble::LogType::Error, "download lua bundle fail"); }));
    // The sync has begun and cannot end, so it stays at ING, neither back at WAIT nor at FINISH.
    EXPECT_EQ(login().syncState(), SyncState::ING);
}

TEST_F(RuntimeLoginTest, WithoutAQueryAddressNothingIsFetched) {
    RuntimeGUIMgr::Instance().ForceOpenGUI();
    MakeRoot();
    frames.Step(3);
    // Serve is not called in this test, so no address is set and the logged request is the bare
    // query string.
    EXPECT_TRUE(log.Contains(Zemble::LogType::Error, "request query url fail ?os=windows&plat=dev"));
    EXPECT_EQ(login().syncState(), SyncState::WAIT);
    EXPECT_TRUE(dev.Targets().empty());
}

TEST_F(RuntimeLoginTest, ABuildTimePollIsSentOnceAndAnEmptyAnswerRetriesAMinuteLater) {
    Serve("b", MD52::GetMD5("b"));
    // Replaces the build time set by Serve with an empty body. The poll still gets an answer, but
    // one without a time in it.
    dev.Answer("/build/auto_build_time.txt", "");
    RuntimeGUIMgr::Instance().ForceOpenGUI();
    MakeRoot();
    // A value above 0 shows that the next poll has been scheduled, so the frames stepped from here
    // count towards its delay.
    ASSERT_TRUE(StepUntil([&] { return login().nextBuildTimePoll() > 0; }));
    frames.Step(30, 1.0);  // half a minute of frames: no new poll
    EXPECT_EQ(dev.Count("/build/auto_build_time.txt"), 1);
    // Together with the 30 seconds above this makes 61, just past the minute, so the second poll
    // falls due.
    frames.Step(31, 1.0);
    ASSERT_TRUE(StepUntil([&] { return dev.Count("/build/auto_build_time.txt") >= 2; }));
    // A few more frames show that the second poll is sent once and not again in each frame while
    // it is due.
    frames.Step(5);
    EXPECT_EQ(dev.Count("/build/auto_build_time.txt"), 2);
    EXPECT_TRUE(login().currentBuildTime().empty());
}

TEST_F(RuntimeLoginTest, TheQueryAnswerIsReadAsJsonWhateverItsCommas) {
    struct Case {
        std::string text, url, version;
    };
    // Covers escaped slashes, commas and a brace inside strings, and a number, 42, that is read as
    // the text "42". An array, a text that is not JSON and an empty text each give two empty
    // fields and no exception.
    const std::vector<Case> cases = {
        {R"({"update_url":"http:\/\/h\/b","lua_version":"v1"})", "http://h/b", "v1"},
        {R"({"lua_version":"a,b}","update_url":"http://h/x?a=1,2"})", "http://h/x?a=1,2", "a,b}"},
        {R"({"lua_version":42})", "", "42"},
        {R"([1,2])", "", ""},
        {R"(not json, "update_url":"x")", "", ""},
        {"", "", ""},
    };
    for (const Case& c : cases) {
        auto answer = RuntimeLoginView::ParseQueryAnswer(c.text);
        EXPECT_EQ(answer.updateUrl, c.url) << c.text;
        EXPECT_EQ(answer.luaVersion, c.version) << c.text;
    }
}

TEST_F(RuntimeLoginTest, ListLinesWithUnsafeNamesAreSkipped) {
    struct Case {
        std::string line;
        bool kept;
    };
    // The md5 is checked like the name, since it becomes part of the file name: "lua/x ../../y"
    // has a good name but is refused for its second part. A backslash is refused as well, and so
    // is a line without a blank.
    const std::vector<Case> cases = {
        {"lua/common abc", true}, {"lua/a/b 0f", true},   {"../x 1", false},  {"/etc/passwd 1", false},
        {"lua/../../x 1", false}, {"lua\\x 1", false},   {"lua/x ../../y", false}, {"noblank", false},
    };
    for (const Case& c : cases) {
        auto list = RuntimeLoginView::ParseBundleList(c.line + "\n");
        EXPECT_EQ(list.size(), c.kept ? 1u : 0u) << c.line;
    }
}

} // namespace devtest
