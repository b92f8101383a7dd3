// The debug window's tab bar and icon, the log console and the Lua command window.
#include "DevtoolsTestSupport.h"

#include "boot/LuaConsole.h"
#include "devtools/ConsoleRuntimeWindow.h"
#include "devtools/DebugRuntimeGUI.h"
#include "devtools/DebugRuntimeIcon.h"
#include "devtools/DebugWindowTabbar.h"
#include "devtools/RuntimeViewMgr.h"
#include "devtools/RuntimeViewName.h"
#include "platform/engine/base/Errors.h"
#include "platform/engine/input/Input.h"
#include "support/GuiInput.h"

namespace devtest {

class Tab : public IDebugWindow {
public:
    std::vector<std::string> calls;
    void Init() override { calls.push_back("Init"); }
    void Release() override { calls.push_back("Release"); }
    void Enter() override { calls.push_back("Enter"); }
    void Leave() override { calls.push_back("Leave"); }
    void Draw() override {}
    void Update() override { calls.push_back("Update"); }
};

class DebugWindowTest : public DevWorld {
protected:
    void TearDown() override {
        ConsoleRuntimeWindow::ResetSharedForTests();
        DevWorld::TearDown();
    }
    DebugRuntimeGUI& debug() { return RuntimeGUIMgr::Instance().GetDebugGUI(); }
    ConsoleRuntimeWindow& console() { return debug().console; }
    DebugRuntimeIcon& icon() { return RuntimeGUIMgr::Instance().GetDebugGuiIcon(); }
};

TEST_F(DebugWindowTest, PathsNestTabsAndTakenNamesAreRefused) {
    DebugWindowTabbar bar;
    Tab ab, ac, top, slash;
    bar.AddWindow("a/b", &ab);
    EXPECT_TRUE(log.Contains(Zemble::LogType::Error, "[DebugWindowTabbar] is invalid."));
    bar.Init();
    bar.AddWindow("a/b", &ab);
    bar.AddWindow("a/c", &ac);
    bar.AddWindow("x/", &slash);
    ASSERT_NE(bar.tabNames(), nullptr);
    EXPECT_EQ(*bar.tabNames(), (std::vector<std::string>{"a", "x/"}));
    auto* nested = dynamic_cast<DebugWindowTabbar*>(bar.FindWindow("a"));
    ASSERT_NE(nested, nullptr);
    EXPECT_EQ(*nested->tabNames(), (std::vector<std::string>{"b", "c"}));
    try {
        bar.AddWindow("a", &top);
        FAIL() << "a taken name was accepted";
    } catch (const Zemble::ArgumentException& e) {
        EXPECT_STREQ(e.what(), "重复注册窗口！ a");
    }
    try {
        bar.AddWindow("", &top);
        FAIL() << "an empty name was accepted";
    } catch (const Zemble::ArgumentException& e) {
        EXPECT_STREQ(e.what(), "name is invalid.");
    }
    bar.AddWindow("x//deeper", &top);  // "x/" is a tab, not a bar: the head "x" is new
    EXPECT_EQ(bar.tabNames()->size(), 3u);
    bar.Release();
    EXPECT_EQ(ab.calls.back(), "Release");
    EXPECT_EQ(bar.CurrentWindow(), nullptr);
}

TEST_F(DebugWindowTest, TheIconOpensTheWindowAndCloseKeepsTheSelectedTab) {
    RuntimeGUIMgr::Instance().ForceOpenGUI();
    MakeRoot();
    RuntimeViewMgr::Instance().HideAllViews();
    frames.Step();
    EXPECT_EQ(*debug().tabbar.tabNames(), (std::vector<std::string>{"日志", "其他"}));
    GuiTest::QueueClick(GuiTest::Only("Button", icon().ButtonText()));
    frames.Step(2);
    EXPECT_TRUE(debug().isShown());
    EXPECT_TRUE(icon().hidden);
    EXPECT_TRUE(debug().listening());
    // Windows after the process's first cover the screen.
    EXPECT_EQ(debug().GetWindowRect(), Zemble::Rect(0, 0, float(Zemble::Screen::width()), float(Zemble::Screen::height())));

    GuiTest::QueueClick(GuiTest::Only("ToolbarButton", "其他"));
    frames.Step(2);
    EXPECT_EQ(debug().tabbar.selectedIndex, 1);
    EXPECT_TRUE(GuiTest::Has("ToolbarButton", "Lua控制台"));
    GuiTest::QueueClick(GuiTest::Only("ToolbarButton", "关闭"));
    frames.Step(2);
    EXPECT_FALSE(debug().isShown());
    EXPECT_FALSE(icon().hidden);
    EXPECT_FALSE(debug().listening());
    EXPECT_EQ(debug().tabbar.selectedIndex, 1);
}

TEST_F(DebugWindowTest, TheIconTakesTheConsoleColourAndItsDragStopsAtTheEdge) {
    RuntimeGUIMgr::Instance().ForceOpenGUI();
    MakeRoot();
    RuntimeViewMgr::Instance().HideAllViews();
    console().Clear();
    EXPECT_EQ(icon().ButtonText(), "<size=18><color=#ffffffff><b><size=18>查看日志</size></b></color></size>");
    Zemble::Debug::LogWarning("careful");
    EXPECT_EQ(icon().ButtonText(), "<size=18><color=#ffeb04ff><b><size=18>查看日志</size></b></color></size>");
    Zemble::Debug::LogError("broken");
    EXPECT_EQ(icon().ButtonText(), "<size=18><color=#ff0000ff><b><size=18>有报错！</size></b></color></size>");

    frames.Step();
    Zemble::Rect strip = GuiTest::Only("Window", "调试窗口").rect;
    Zemble::Vector2 grab(strip.x + 10, strip.y + 5);
    Zemble::Input::QueueMouseMove(GuiTest::ToInput(grab));
    Zemble::Input::QueueMouseButton(0, true);
    Zemble::Input::QueueMouseMove(GuiTest::ToInput({grab.x + 5000, grab.y}));
    Zemble::Input::QueueMouseButton(0, false);
    frames.Step(2);
    EXPECT_EQ(icon().iconRect.x, float(Zemble::Screen::width()) - 120);

    // Centred on an error once asked to.
    icon().centreOnError = true;
    Zemble::Debug::LogError("again");
    EXPECT_EQ(icon().iconRect.x, (float(Zemble::Screen::width()) - icon().iconRect.width) / 2);
}

TEST_F(DebugWindowTest, EachLevelKeepsItsNewest99AndExceptionsCountAsErrors) {
    ConsoleRuntimeWindow& c = console();
    c.Clear();
    int notices = 0;
    c.errorNotice = [&] { ++notices; };
    c.OnLogMessage("info", "", Zemble::LogType::Log);
    c.OnLogMessage("first error", "", Zemble::LogType::Error);
    for (int i = 0; i < 100; ++i) c.OnLogMessage("warning " + std::to_string(i), "", Zemble::LogType::Warning);
    EXPECT_EQ(c.warningCount, 99);
    EXPECT_EQ(c.infoCount, 1);
    EXPECT_EQ(c.errorEntryCount, 1);
    bool sawOldest = false;
    for (const auto& e : c.entries()) sawOldest = sawOldest || e.message == "warning 0";
    EXPECT_FALSE(sawOldest);

    c.OnLogMessage("thrown\nat line 2", "trace", Zemble::LogType::Exception);
    c.OnLogMessage("asserted", "", Zemble::LogType::Assert);
    EXPECT_EQ(c.errorEntryCount, 3);
    EXPECT_EQ(notices, 3);
    EXPECT_EQ(c.entries().back().logType, Zemble::LogType::Error);
    auto thrown = std::prev(c.entries().end(), 2);
    EXPECT_EQ(thrown->firstLine, "thrown");

    c.Clear();
    EXPECT_EQ(c.errorEntryCount, 0);
    EXPECT_EQ(ConsoleRuntimeWindow::errorCount(), 3);
}

TEST_F(DebugWindowTest, TheErrorFileStartsAfreshArchivingTheLastRunsAndIsWrittenEvery15Seconds) {
    std::string file = dir / "persistent/debug_log.txt";
    WriteFile(file, "the last run's errors");
    RuntimeGUIMgr::ResetForTests();  // a new process: its writer has not written yet
    ConsoleRuntimeWindow& c = console();
    frames.AdvanceClock(1.0);
    c.OnLogMessage("e1", "s1", Zemble::LogType::Error);
    std::string first = ReadText(file);
    EXPECT_NE(first.find("e1\ns1\n\n\n"), std::string::npos);
    EXPECT_EQ(first.find("the last run's errors"), std::string::npos);
    std::vector<std::string> archives;
    for (const auto& e : fs::directory_iterator(dir / "persistent/ErrorLog")) archives.push_back(e.path().string());
    ASSERT_EQ(archives.size(), 1u);
    EXPECT_EQ(ReadText(archives[0]), "the last run's errors");

    frames.AdvanceClock(5.0);
    c.OnLogMessage("e2", "s2", Zemble::LogType::Error);
    EXPECT_EQ(ReadText(file), first);  // not due yet
    frames.AdvanceClock(11.0);
    c.OnLogMessage("log line", "", Zemble::LogType::Log);
    std::string later = ReadText(file);
    EXPECT_EQ(later.rfind(first, 0), 0u);
    EXPECT_NE(later.find("e2\ns2"), std::string::npos);

    // Archiving again in the same second takes the next free name.
    std::string a = c.writer().ArchiveLog();
    std::string b = c.writer().ArchiveLog();
    EXPECT_NE(a, b);
    EXPECT_NE(b.find("_"), std::string::npos);
    EXPECT_EQ(ReadText(b), later);

    c.writer().OpenLogFile();
    c.writer().OpenFolder();
    EXPECT_EQ(Zemble::Application::OpenedURLs().size(), 2u);
}

TEST_F(DebugWindowTest, CopyingAnEntryPutsMessageAndTraceOnTheClipboard) {
    RuntimeGUIMgr::Instance().ForceOpenGUI();
    MakeRoot();
    console().Clear();
    Zemble::Debug::LogWarning("look here");
    RuntimeViewMgr::Instance().ShowView(RuntimeViewName::DebugWindow);
    frames.Step();
    auto entries = Zemble::GUIRecorder::Find("look here");
    ASSERT_FALSE(entries.empty());
    GuiTest::QueueClick(entries.front());
    frames.Step(2);
    ASSERT_NE(console().selectedEntry(), nullptr);
    GuiTest::QueueClick(GuiTest::Only("Button", "复制"));
    frames.Step(2);
    EXPECT_EQ(Zemble::Application::systemCopyBuffer(), "look here\n\n" + console().selectedEntry()->stackTrace);
}

TEST_F(DebugWindowTest, SendExtendsTheOutputAndReachesTheScripts) {
    Pack({{"lib/startup.lua", "got = '' function SendInfoToLuaConsole(t) got = got .. '[' .. t .. ']' end"}});
    MakeRoot();
    DebugCommandWindow& window = *debug().commandWindow;
    EXPECT_EQ(LuaConsole::szContent, "不要在这里输入指令，这是输出内容");
    window.Send();  // nothing typed: nothing sent
    EXPECT_TRUE(window.sentCommands().empty());
    window.inputText = "print(1)";
    window.Send();
    window.inputText = "print(2)";
    window.Send();
    EXPECT_EQ(LuaConsole::szContent, "不要在这里输入指令，这是输出内容\nprint(1)\nprint(2)");
    EXPECT_EQ(Lua("got"), "[print(1)][print(2)]");
    EXPECT_TRUE(window.inputText.empty());
    window.Previous();
    EXPECT_EQ(window.inputText, "print(2)");
    window.Previous();
    window.Previous();
    EXPECT_EQ(window.inputText, "print(1)");
    window.Next();
    EXPECT_EQ(window.inputText, "print(2)");
}

} // namespace devtest
