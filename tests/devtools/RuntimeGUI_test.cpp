// The developer GUI: its status strip, windows, touch block and opening rules.
#include "DevtoolsTestSupport.h"

#include "devtools/RuntimeGUIBlock.h"
#include "devtools/RuntimeGmView.h"
#include "devtools/RuntimeToolView.h"
#include "devtools/RuntimeGUIStyle.h"
#include "devtools/RuntimeViewMgr.h"
#include "devtools/RuntimeViewName.h"
#include "platform/engine/core/ComponentRegistry.h"
#include "platform/engine/core/ScriptBehaviour.h"
#include "platform/engine/core/Transform.h"
#include "platform/ui/RectTransform.h"
#include "support/GuiInput.h"

namespace devtest {

// The scripts' own GUI pass, which calls the manager as well.
class ScriptGuiProbe : public Zemble::ScriptBehaviour {
    ZEMBLE_COMPONENT(ScriptGuiProbe, Zemble::ScriptBehaviour)
protected:
    // The root's pass calls the same manager, so with this probe in the scene the manager is
    // called from two places and has to keep the windows from being drawn twice.
    void OnGUI() override { RuntimeGUIMgr::Instance().OnGUI(); }
};

} // namespace devtest

// Stands at global scope with the qualified name, which is why devtest is closed before it and
// opened again after it.
ZEMBLE_REGISTER_COMPONENT(devtest::ScriptGuiProbe)

namespace devtest {

using GuiTest::Has;
using GuiTest::Only;
using GuiTest::QueueClick;

class RuntimeGUITest : public DevWorld {};

// Adds the result of the comparison, 0 or 1, for each control recorded in the last frame. A window
// drawn twice in that frame therefore gives 2, which a mere check for its presence would not show.
// A frame must have been stepped first.
int CountWindows(const std::string& title) {
    int n = 0;
    for (const auto& r : Zemble::GUIRecorder::LastFrame()) n += r.control == "Window" && r.text == title;
    return n;
}

TEST_F(RuntimeGUITest, TheLoginWindowIsDrawnBeforeTheScriptsStartAndOnceWhenTheScriptsDrawToo) {
    auto& gui = RuntimeGUIMgr::Instance();
    gui.ForceOpenGUI();
    MakeRoot();
    frames.Step();
    // Nothing but the root's GUI pass draws before the scripts run.
    EXPECT_TRUE(gui.GetLoginView().isShown());
    EXPECT_EQ(CountWindows(RuntimeViewName::Login), 1);
    // A null Lua state proves that the window counted above did not come from the scripts.
    EXPECT_EQ(GameRoot::Instance()->LuaState(), nullptr);

    // From here on both the root and the probe call the manager, and the counts below must stay at
    // 1.
    Zemble::GameObject::Create("Scripts")->AddComponent<ScriptGuiProbe>();
    frames.Step(2);
    EXPECT_EQ(CountWindows(RuntimeViewName::Login), 1);
    EXPECT_EQ(int(Zemble::GUIRecorder::Find("GM调试").size()), 1);
}

TEST_F(RuntimeGUITest, TheStripOpensTheWindowsAndEachCloseButtonHidesOnlyItsWindow) {
    auto& gui = RuntimeGUIMgr::Instance();
    auto& views = RuntimeViewMgr::Instance();
    gui.ForceOpenGUI();
    MakeRoot();
    frames.Step();
    // The buttons are 60 wide and stand edge to edge from x = 600: 600 + 60 = 660 for the second
    // and 660 + 60 = 720 for the third.
    const std::vector<std::pair<std::string, Zemble::Rect>> strip = {
        {"GM调试", {600, 30, 60, 23}}, {"工具箱", {660, 30, 60, 23}}, {"登录窗", {720, 30, 60, 23}}};
    for (const auto& [label, rect] : strip) EXPECT_EQ(Only("Button", label).rect, rect) << label;

    // The login window and the debug window have no close button.
    EXPECT_FALSE(Has("Button", "关闭窗口"));

    // The click is only queued here; it takes effect in the frames stepped next. Opening the debug
    // window this way also hides the login window.
    QueueClick(Only("Button", "GM调试"));
    frames.Step(2);
    EXPECT_TRUE(gui.GetGmView().isShown());
    EXPECT_FALSE(gui.GetLoginView().isShown());
    EXPECT_EQ(CountWindows(RuntimeViewName::Gm), 1);

    // A name without a registered view logs an error and must leave the window now open as it is.
    views.ShowView(RuntimeViewName::LuaProfiler);
    EXPECT_TRUE(log.Contains(Zemble::LogType::Error, "找不到窗口 luaProfiler"));
    EXPECT_TRUE(gui.GetGmView().isShown());

    frames.Step();
    QueueClick(Only("Button", "关闭窗口"));
    frames.Step(2);
    EXPECT_FALSE(gui.GetGmView().isShown());
    // Closing the window does not bring back the login window it had replaced, but the strip stays
    // so that a window can be opened again.
    EXPECT_FALSE(gui.GetLoginView().isShown());
    EXPECT_EQ(CountWindows(RuntimeViewName::Gm), 0);
    EXPECT_TRUE(Has("Button", "GM调试"));

    views.ShowView(RuntimeViewName::DebugWindow);
    frames.Step();
    EXPECT_FALSE(Has("Button", "关闭窗口"));
    // Showing the tool window next proves that the button was absent because of the debug window
    // and not because views opened by ShowView lack one.
    views.ShowView(RuntimeViewName::Tool);
    frames.Step();
    EXPECT_TRUE(Has("Button", "关闭窗口"));
}

TEST_F(RuntimeGUITest, TheBlockFollowsTheVisibleWindowAndHidesWithNone) {
    auto& gui = RuntimeGUIMgr::Instance();
    gui.ForceOpenGUI();
    // Set by the builder passed to MakeRoot, which captures it by reference, and compared later
    // with the rectangle the manager found for itself.
    Zemble::RectTransform* block = nullptr;
    // Builds the path UILayer/RuntimeGUIBlock/Block under the root. The RectTransform goes on the
    // innermost object, and that is the one the block has to pick up.
    MakeRoot([&](Zemble::GameObject* root) {
        auto* layer = Zemble::GameObject::Create("UILayer");
        layer->transform()->SetParent(root->transform());
        auto* holder = Zemble::GameObject::Create("RuntimeGUIBlock");
        holder->transform()->SetParent(layer->transform());
        auto* child = Zemble::GameObject::Create("Block");
        child->transform()->SetParent(holder->transform());
        block = child->AddComponent<Zemble::RectTransform>();
    });
    frames.Step();
    ASSERT_EQ(gui.GetGUIBlock().blockRect(), block);
    Zemble::Rect r = gui.GetLoginView().GetWindowRect();
    EXPECT_TRUE(block->gameObject()->activeSelf());
    EXPECT_EQ(block->sizeDelta(), Zemble::Vector2(r.width, r.height));
    // The window's y grows downwards and the anchored position's y grows upwards, so the sign
    // turns: a window at (20, 30) puts the block at (20, -30).
    EXPECT_EQ(block->anchoredPosition(), Zemble::Vector2(r.x, -r.y));

    RuntimeViewMgr::Instance().HideAllViews();
    // The block is brought into line with the views during a frame, so hiding the views needs this
    // step before the block can be checked.
    frames.Step();
    EXPECT_FALSE(block->gameObject()->activeSelf());
    EXPECT_FALSE(gui.GetGUIBlock().blockShown());
}

TEST_F(RuntimeGUITest, WithoutTheBlockObjectTheWindowsStillWork) {
    auto& gui = RuntimeGUIMgr::Instance();
    gui.ForceOpenGUI();
    MakeRoot();
    frames.Step();
    EXPECT_EQ(gui.GetGUIBlock().blockRect(), nullptr);
    QueueClick(Only("Button", "工具箱"));
    frames.Step(2);
    EXPECT_TRUE(gui.GetToolView().isShown());
    // The tool window is open at this point, yet the block reports itself as not shown because
    // there is no rectangle to show.
    EXPECT_FALSE(gui.GetGUIBlock().blockShown());
}

TEST_F(RuntimeGUITest, OutsideADevelopmentBuildTheGuiStaysClosedAndTheGameStartsAtOnce) {
    // Has to come before ForceOpenGUI, which is then refused with a warning instead of opening the
    // GUI.
    Zemble::Debug::SetDebugBuild(false);
    auto& gui = RuntimeGUIMgr::Instance();
    gui.ForceOpenGUI();
    EXPECT_FALSE(gui.IsGUIOpening());
    EXPECT_TRUE(log.Contains(Zemble::LogType::Warning, "development build"));
    // The three switches are saved before the root is made, so that the start finds old choices to
    // deal with.
    Zemble::PlayerPrefs::SetInt("is_local_windows_debug_exe_lua", 1);
    Zemble::PlayerPrefs::SetInt("is_local_windows_debug_exe_lua_ab", 1);
    Zemble::PlayerPrefs::SetInt("is_local_windows_debug_exe_lua_profiler", 1);
    MakeRoot();
    frames.Step();
    // The closed gate drops the developer choices but keeps the profiler switch.
    EXPECT_FALSE(Zemble::PlayerPrefs::HasKey("is_local_windows_debug_exe_lua"));
    EXPECT_FALSE(Zemble::PlayerPrefs::HasKey("is_local_windows_debug_exe_lua_ab"));
    EXPECT_TRUE(Zemble::PlayerPrefs::HasKey("is_local_windows_debug_exe_lua_profiler"));
    // No login window is there to start the game, so the root's start has to do it without a
    // login.
    EXPECT_TRUE(GameRoot::gameStarted());
    EXPECT_FALSE(gui.GetLoginView().isShown());
    EXPECT_FALSE(Has("Button", "GM调试"));
    EXPECT_FALSE(gui.IsUseLocalLuaFile());
}

TEST_F(RuntimeGUITest, ASecondOpenKeepsTheStyles) {
    auto& gui = RuntimeGUIMgr::Instance();
    gui.ForceOpenGUI();
    // Taken after the first open and compared after the second, so styles built anew under a
    // higher generation would show up here.
    int made = RuntimeGUIStyle::Generation();
    gui.ForceOpenGUI();
    EXPECT_EQ(RuntimeGUIStyle::Generation(), made);
    EXPECT_EQ(RuntimeGUIStyle::Red().fontSize, 16);
    EXPECT_EQ(RuntimeGUIStyle::Red().normal.textColor, Zemble::Color(1, 0, 0, 1));
}

} // namespace devtest
