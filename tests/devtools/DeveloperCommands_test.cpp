// GM commands, the Lua unpack, hot update, quick restart and the GM history, against a real
// Lua state started from packed scripts.
#include "DevtoolsTestSupport.h"

#include "devtools/DeveloperGm.h"
#include "devtools/DeveloperHotupdate.h"
#include "devtools/DeveloperQuickLogin.h"
#include "devtools/DeveloperQuickRestart.h"
#include "devtools/RuntimeGmView.h"
#include "devtools/RuntimeViewMgr.h"
#include "devtools/RuntimeViewName.h"
#include "platform/engine/gui/GUIEvent.h"
#include "support/GuiInput.h"

namespace devtest {

// Each stub appends one prefixed entry to a single list, so Calls() shows which script function
// ran, with what text and in what order. Entries are joined by newlines with none at the end: a GM
// command followed by a hot update reads "gm:...\nhot:...".
const char* kStartup = R"(
calls = {}
function ExecuteGm(text) calls[#calls + 1] = 'gm:' .. text end
function ExecuteHotUpdate(name) calls[#calls + 1] = 'hot:' .. name end
function ExecuteQuickRestart(text) calls[#calls + 1] = 'quick:' .. text end
function SendInfoToLuaConsole(text) calls[#calls + 1] = 'console:' .. text end
function Calls() return table.concat(calls, '\n') end
)";

class DeveloperCommandsTest : public DevWorld {
protected:
    // Packing has to come before MakeRoot, because the root starts its Lua state from the packed
    // startup script. An ASSERT that fails in here ends only this helper; the calling test goes
    // on.
    void StartGame() {
        Pack({{"lib/startup.lua", kStartup}});
        ASSERT_NE(MakeRoot(), nullptr);
        ASSERT_NE(GameRoot::Instance()->LuaState(), nullptr);
    }
    // The GM history and the recorded file times are static and outlive a test, so they are
    // emptied here before the base class takes down the root and the preferences.
    void TearDown() override {
        DeveloperGm::ResetForTests();
        DeveloperHotupdate::fileTimes().clear();
        DevWorld::TearDown();
    }
    std::string Calls() { return Lua("Calls()"); }
    // Shifts the file's own time stamp, so a change shows without waiting for the clock. Shifts
    // add up: 5 and then 10 leave the file 15 seconds later than it was written.
    void Touch(const std::string& path, int secondsLater) {
        fs::last_write_time(path, fs::last_write_time(path) + std::chrono::seconds(secondsLater));
    }
};

// A preset button only fills commandText; nothing reaches Lua until the send button is clicked.
// Both halves are checked for each preset, the text after the first click and the whole call log
// at the end.
TEST_F(DeveloperCommandsTest, EveryPresetReachesTheScriptsByteForByte) {
    StartGame();
    RuntimeGUIMgr::Instance().ForceOpenGUI();
    RuntimeViewMgr::Instance().ShowView(RuntimeViewName::Gm);
    frames.Step();
    // The comparison is exact, so trailing characters count: the space after InsertLua and the
    // colon after clearbag must survive the trip to Lua.
    const std::vector<std::pair<std::string, std::string>> presets = {
        {"Gmlist", "/cmd gmlist 4"},
        {"GmAdditem", "/gm additem:101 1 0"},
        {"GmActiveNextState", "/gm activitynextstate:5"},
        {"GM获得", "/cmd quickitem"},
        {"清空货币", "/gm decmoney:9999999999"},
        {"设置VIP", "/gm setvip:12"},
        {"充值", "/gm addmoney:9999999999"},
        {"清空背包", "/gm clearbag:"},
        {"增加攻击力", "/gm changegongji:9999999999"},
        {"转职", "/gm zhuanzhi:"},
        {"热执行代码", "/cmd InsertLua "},
        {"加等级", "/gm setrolelevel:300"},
        {"加科技点", "/gm xingchen:1 1000"},
        {"加科技币", "/gm xingchen:2 1000"},
        {"打印itemid", "/cmd printitemid"},
        {"resetdaycount", "/gm resetdaycount:"},
        {"addday", "/gm addday:"},
        {"服务器热更新", "/gm hotupdate:"},
        {"男职业一键获取15阶装备", "/gm additem:9189 1 0"},
        {"女职业一键获取15阶装备", "/gm additem:9189 1 0"},
        {"跳任务", "/gm jumptotrunk:1880"},
        {"添加6件神兽装备", "/gm additem:23626 1 0"},
    };
    std::string expected;
    for (const auto& [label, command] : presets) {
        // A click is only queued here and takes effect during the next frame, hence one Step after
        // each click.
        GuiTest::QueueClick(GuiTest::Only("Button", label));
        frames.Step();
        EXPECT_EQ(RuntimeGUIMgr::Instance().GetGmView().commandText, command) << label;
        GuiTest::QueueClick(GuiTest::Only("Button", "发送命令"));
        frames.Step();
        // The newline goes before every entry but the first, which gives the same text as
        // table.concat in the start-up script.
        expected += (expected.empty() ? "" : "\n") + ("gm:" + command);
    }
    EXPECT_EQ(Calls(), expected);

    // An empty command goes to the scripts as it is; "重新登陆" sends the restart command.
    RuntimeGUIMgr::Instance().GetGmView().commandText.clear();
    // Even with no text the send button calls ExecuteGm, so the log grows by a bare "gm:" entry.
    GuiTest::QueueClick(GuiTest::Only("Button", "发送命令"));
    frames.Step();
    EXPECT_EQ(Calls(), expected + "\ngm:");
}

// Runs the unpack twice: first with no list file, which must log an error and create no output
// folder, then with a cache that mixes good and bad entries.
TEST_F(DeveloperCommandsTest, LuaDebugUnpacksTheCachedBundlesAsPlainScripts) {
    RuntimeGmView::UnpackLuaBundles();
    std::string list = dir / "persistent/BundleCache/LuaAssetBundle/lua_md5_list.txt";
    EXPECT_TRUE(log.Contains(Zemble::LogType::Error, "找不到Md5文件 " + list));
    std::error_code ec;
    EXPECT_FALSE(fs::exists(dir / "persistent/Lua", ec));

    // The bundles go to a folder of their own instead of the streaming one, so that the test can
    // lay out the cache by hand.
    Pack({{"lua/x.lua", "return 'x'"}, {"lua/sub/y.lua", "return 'y'"}}, dir / "packed");
    std::string cache = dir / "persistent/BundleCache/LuaAssetBundle";
    std::string listText;
    // Packed files are called name-version. The split is at the last dash, so a name may hold
    // dashes itself: "x-ab12" stays the file name in the cache and becomes the line "lua/x ab12"
    // in the list.
    for (const auto& e : fs::directory_iterator(dir / "packed/AssetBundle/LuaAssetBundle/lua")) {
        std::string name = e.path().filename().string();
        size_t dash = name.rfind('-');
        fs::create_directories(cache + "/lua");
        fs::copy_file(e.path(), cache + "/lua/" + name);
        listText += "lua/" + name.substr(0, dash) + " " + name.substr(dash + 1) + "\n";
    }
    // Three entries that must not stop the good ones: one outside lua/, one whose file was never
    // copied to the cache, and one whose path climbs out of the output folder. The last two are
    // expected in the error log.
    listText += "luajit/skip 00\nlua/missing 00\nlua/../../evil 00\n";
    WriteFile(list, listText);
    RuntimeGmView::UnpackLuaBundles();
    // The output must equal the source text, which shows that plain scripts are written, under
    // their original subfolders.
    EXPECT_EQ(ReadText(dir / "persistent/Lua/lua/x.lua"), "return 'x'");
    EXPECT_EQ(ReadText(dir / "persistent/Lua/lua/sub/y.lua"), "return 'y'");
    EXPECT_TRUE(log.Contains(Zemble::LogType::Error, "bundle missing"));
    EXPECT_TRUE(log.Contains(Zemble::LogType::Error, "lua/../../evil"));
    // The slash binds tighter than the plus, so the folder path is built first and then appended
    // to the message.
    EXPECT_TRUE(log.Contains("解析完成" + dir / "persistent/Lua"));
}

// Hot update and quick restart both work from the recorded file times: looking for changes also
// records the times seen, so a file is reported once for each change.
TEST_F(DeveloperCommandsTest, HotUpdateReportsEveryFileFirstAndThenOnlyTouchedOnes) {
    StartGame();
    std::string lua = DeveloperHotupdate::luaDir();
    WriteFile(lua + "/a/b.lua", "return 1");
    WriteFile(lua + "/c.lua", "return 2");
    WriteFile(lua + "/notes.txt", "not a script");

    std::vector<std::string> first;
    // No times are recorded yet, so both scripts count as new; the .txt file is left out. Names
    // are relative to the Lua folder and lose their extension.
    DeveloperHotupdate::GetNeedUpdateList(first);
    // Folder listing order is unspecified, so the names are sorted before they are compared.
    std::sort(first.begin(), first.end());
    EXPECT_EQ(first, (std::vector<std::string>{"a/b", "c"}));

    DeveloperHotupdate::StartHotupdate();
    EXPECT_TRUE(log.Contains("Hotupdate Fail"));  // nothing changed since the first look

    Touch(lua + "/a/b.lua", 5);
    DeveloperHotupdate::StartHotupdate();
    // The file name "a/b" is turned into the module name "a.b" on its way to Lua, and the
    // untouched c is not sent.
    EXPECT_EQ(Calls(), "hot:a.b");
    EXPECT_TRUE(log.Contains("Hotupdate Succ"));

    Touch(lua + "/c.lua", 5);
    Touch(lua + "/a/b.lua", 10);
    DeveloperQuickRestart::Restart();
    std::string calls = Calls();
    // Both orders are accepted, since the order of the changed files follows the folder listing.
    EXPECT_TRUE(calls == "hot:a.b\nquick:a.b|c|" || calls == "hot:a.b\nquick:c|a.b|") << calls;
    // The restart before this one recorded the new times, so nothing is left to name. The restart
    // is still sent, with an empty text.
    DeveloperQuickRestart::Restart();
    EXPECT_EQ(Calls(), calls + "\nquick:");
    // Every module is followed by a bar, the last one too, so an empty list gives an empty text.
    EXPECT_EQ(DeveloperQuickRestart::JoinModules({"a/b", "c"}), "a.b|c|");
}

// Runs 22 commands against a limit of 21: command 0 drops out and entries 0 to 20 hold commands 1
// to 21.
TEST_F(DeveloperCommandsTest, TheGmHistoryKeepsTwentyOneAndReloadsThemAsStored) {
    StartGame();
    for (int i = 0; i < 22; ++i) {
        DeveloperGm::GmContent = "/gm cmd:" + std::to_string(i);
        DeveloperGm::ExecuteGm();
    }
    DeveloperGm::ExecuteGm();  // the same command again is not added twice
    std::vector<std::string> kept;
    for (int i = 1; i < 22; ++i) kept.push_back("/gm cmd:" + std::to_string(i));
    EXPECT_EQ(DeveloperGm::history(), kept);
    EXPECT_EQ(Zemble::PlayerPrefs::GetInt("history_gm_count"), 21);

    // With the state in memory dropped, the history can only come back from PlayerPrefs. The index
    // then stands on the newest entry, 20 of 0 to 20.
    DeveloperGm::ResetForTests();
    EXPECT_EQ(DeveloperGm::GetLastGm(), "/gm cmd:21");
    EXPECT_EQ(DeveloperGm::history(), kept);
    EXPECT_EQ(DeveloperGm::historyIndex(), 20);

    // The arrows walk the history and stop at its ends; return runs the text.
    auto key = [](Zemble::KeyCode code) {
        // The event lives on this lambda's stack, so the current event is set back to null before
        // returning; otherwise it would point at a dead object.
        Zemble::GUIEvent e;
        e.type = Zemble::EventType::KeyUp;
        e.keyCode = code;
        Zemble::GUIEvent::SetCurrent(&e);
        bool handled = DeveloperGm::OnKeyUp();
        Zemble::GUIEvent::SetCurrent(nullptr);
        return handled;
    };
    DeveloperGm::GmContent = "typed";
    // Already at the newest entry: the key counts as handled, but the typed text is not replaced.
    EXPECT_TRUE(key(Zemble::KeyCode::DownArrow));
    EXPECT_EQ(DeveloperGm::GmContent, "typed");
    EXPECT_TRUE(key(Zemble::KeyCode::UpArrow));
    // One step up goes from index 20 to 19, and entry 19 holds command 20.
    EXPECT_EQ(DeveloperGm::GmContent, "/gm cmd:20");
    EXPECT_FALSE(key(Zemble::KeyCode::A));
    EXPECT_TRUE(key(Zemble::KeyCode::Return));
    EXPECT_EQ(Lua("calls[#calls]"), "gm:/gm cmd:20");

    DeveloperQuickLogin::SetUserName("dev1");
    EXPECT_EQ(DeveloperQuickLogin::UserName(), "dev1");
    // No server id was set in this test, so this is the value given by default.
    EXPECT_EQ(DeveloperQuickLogin::ServerId(), "1");
}

} // namespace devtest

#include "boot/GameLifecycle.h"
#include "devtools/RuntimeReconnect.h"
#include "platform/lua/LuaFileLoader.h"

namespace devtest {

// Covers the path from a module name to a recorded time stamp, and the search path that lets the
// local file be found first.
TEST_F(DeveloperCommandsTest, LocalLuaFilesAreTimedByFullPathAndServedFromTheDeveloperFolder) {
    auto& reconnect = RuntimeReconnect::Instance();
    reconnect.ResetForTests();
    std::string file = dir / "persistent/Lua/game/b.lua";
    WriteFile(file, "return 1");
    // 2020-01-01 00:00:00 UTC.
    auto when = std::chrono::file_clock::from_sys(std::chrono::sys_seconds(std::chrono::seconds(1577836800)));
    // A fixed time stamp makes the recorded number predictable.
    fs::last_write_time(file, when);

    // Closed GUI, or no option on: nothing is recorded.
    reconnect.RecordLuaFileTime("game.b");
    EXPECT_TRUE(reconnect.fileTimes().empty());

    Zemble::PlayerPrefs::SetInt("is_local_windows_debug_exe_lua_ab", 1);
    RuntimeGUIMgr::Instance().ForceOpenGUI();
    // The preference is set before the login view opens, so that opening it picks the option up;
    // the next line makes sure it did.
    RuntimeGUIMgr::Instance().GetLoginView().OnOpen();
    ASSERT_TRUE(RuntimeGUIMgr::Instance().IsDebugLuaAB());
    // Goes through the game's own hook instead of calling the reconnect object, so the start-up
    // wiring is tested as well.
    GameLifecycle::facts().recordLuaFileTime("game.b");
    std::string full = fs::absolute(file).lexically_normal().string();
    ASSERT_EQ(reconnect.fileTimes().count(full), 1u);
    // The time is held in 100-nanosecond ticks counted from 1601: (1577836800 + 11644473600)
    // seconds * 10000000 = 132223104000000000.
    EXPECT_EQ(reconnect.fileTimes().at(full), 132223104000000000LL);
    EXPECT_EQ(reconnect.luaRoot(), dir / "persistent/Lua");
    EXPECT_EQ(ZLua::LuaFileLoader::Instance().SearchPaths().front(), reconnect.luaRoot() + "/?.lua");
    // Recording the same module again must leave the developer folder at the front of the search
    // paths.
    GameLifecycle::facts().recordLuaFileTime("game.b");
    EXPECT_EQ(ZLua::LuaFileLoader::Instance().SearchPaths().front(), reconnect.luaRoot() + "/?.lua");
    EXPECT_EQ(ZLua::LuaFileLoader::Instance().FindFile("game.b"), reconnect.luaRoot() + "/game/b.lua");
    // The loader is a process-wide singleton, so the added folder is taken out by hand; later
    // tests would otherwise search a deleted directory.
    ZLua::LuaFileLoader::Instance().RemoveSearchPath(reconnect.luaRoot());
    reconnect.ResetForTests();
}

} // namespace devtest
