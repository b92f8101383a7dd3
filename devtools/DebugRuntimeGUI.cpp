/*
 * Builds the tree of tabs, draws it and drives the selected tab. The constructor registers the
 * tabs through Init; OnOpen then adds a frame listener whose Update goes through the tab bar to
 * the selected window, and OnClose removes it and brings the icon back. Errors logged by the
 * console reach the icon through errorNotice.
 */
#include "devtools/DebugRuntimeGUI.h"

#include "devtools/DebugRuntimeIcon.h"
#include "devtools/RuntimeGUIMgr.h"
#include "devtools/RuntimeViewMgr.h"
#include "devtools/RuntimeViewName.h"
#include "platform/engine/gui/GUILayout.h"
#include "platform/engine/input/Screen.h"

DebugRuntimeGUI::DebugRuntimeGUI() : RuntimeBaseView(RuntimeViewName::DebugWindow), windowRect(defaultRect) {
    showCloseButton = false;
    // Only the first window made gets the fixed default; later ones would cover the screen.
    defaultRect = Zemble::Rect(0, 0, float(Zemble::Screen::width()), float(Zemble::Screen::height()));
    Init();
}

// The listener captures this, so it must not outlive a window destroyed while open.
DebugRuntimeGUI::~DebugRuntimeGUI() {
    if (frameListener_ && Takrel::Scheduler::HasFrameListener(*frameListener_))
        Takrel::Scheduler::RemoveFrameListener(*frameListener_);
}

void DebugRuntimeGUI::Init() {
    // Must precede AddWindow, because a bar that is not valid only logs an error and registers
    // nothing.
    tabbar.Init();
    commandWindow = std::make_unique<DebugCommandWindow>();
    AddWindow("日志", &console);
    console.errorNotice = [this] { CentreIconOnError(); };
    // The slash puts this window into a nested bar, which becomes the second root tab.
    AddWindow("其他/Lua控制台", commandWindow.get());
}

void DebugRuntimeGUI::AddWindow(const std::string& path, IDebugWindow* window) {
    tabbar.AddWindow(path, window);
    window->Init();
}

void DebugRuntimeGUI::OnOpen() {
    // Opening twice adds no second listener, which would update the tabs twice a frame. A handle
    // the scheduler no longer knows is replaced.
    if (frameListener_ && Takrel::Scheduler::HasFrameListener(*frameListener_)) return;
    frameListener_ = Takrel::Scheduler::AddFrameListener([this] { Update(); });
}

void DebugRuntimeGUI::OnClose() {
    RuntimeGUIMgr::Instance().GetDebugGuiIcon().hidden = false;
    if (frameListener_) {
        if (Takrel::Scheduler::HasFrameListener(*frameListener_)) Takrel::Scheduler::RemoveFrameListener(*frameListener_);
        frameListener_.reset();
    }
}

void DebugRuntimeGUI::Update() { tabbar.Update(); }

void DebugRuntimeGUI::DrawContent(int) { DrawTabbar(tabbar, true); }

void DebugRuntimeGUI::CentreIconOnError() { RuntimeGUIMgr::Instance().GetDebugGuiIcon().CentreOnError(); }

// Draws one bar and calls itself for a nested one, which has no close tab.
void DebugRuntimeGUI::DrawTabbar(DebugWindowTabbar& bar, bool root) {
    using namespace Zemble;
    const std::vector<std::string>* names = bar.tabNames();
    if (!names) return;
    std::vector<GUIContent> labels;
    for (const std::string& name : *names) labels.emplace_back(name);
    if (root) labels.emplace_back("关闭");
    int index = GUILayout::Toolbar(bar.selectedIndex, labels,
                                   {GUILayout::Height(40), GUILayout::MaxWidth(float(Screen::width()))});
    // The close label comes after the real names: with two tabs it has index 2, equal to
    // names->size().
    if (size_t(index) >= names->size()) {
        RuntimeViewMgr::Instance().HideView(viewName_);
        return;
    }
    if (!bar.CurrentWindow()) return;
    if (index != bar.selectedIndex) {
        // Leave must reach the old window before selectedIndex changes, since CurrentWindow reads
        // that index.
        bar.CurrentWindow()->Leave();
        bar.selectedIndex = index;
        bar.CurrentWindow()->Enter();
    }
    IDebugWindow* current = bar.CurrentWindow();
    if (auto* nested = dynamic_cast<DebugWindowTabbar*>(current)) DrawTabbar(*nested, false);
    // For a nested bar this Draw is empty; the recursive call has already drawn its selected
    // window.
    current->Draw();
}
