/*
 * Draws the floating icon as a small window and keeps it within limits that Init takes from the
 * screen size. Each pass, DrawIcon handles dragging and asks ButtonText for a label that reflects
 * the console's counts. Pressing the button hides the icon and shows the debug window, whose
 * OnClose makes the icon visible again.
 */
#include "devtools/DebugRuntimeIcon.h"

#include <algorithm>

#include "devtools/DebugRuntimeGUI.h"
#include "devtools/RuntimeViewMgr.h"
#include "devtools/RuntimeViewName.h"
#include "platform/engine/base/Format.h"
#include "platform/engine/gui/GUI.h"
#include "platform/engine/gui/GUILayout.h"
#include "platform/engine/input/Screen.h"

using namespace Zemble;

// Leaves room for the 120 by 70 icon: a 1334 by 768 screen gives maxX 1214 and maxY 698. The size
// is read only here, so a later change needs another Init.
void DebugRuntimeIcon::Init() {
    maxX = float(Screen::width()) - 120;
    maxY = float(Screen::height()) - 70;
}

void DebugRuntimeIcon::OnGUI() {
    if (hidden) return;
    iconRect = GUILayout::Window(100, iconRect, [this](int id) { DrawIcon(id); }, GUIContent("调试窗口"));
    // The window hands back its rectangle as dragged in this event; keep that inside too.
    ClampPosition();
}

// Returns an empty string while the debug window does not exist, and DrawIcon then draws no
// controls. One kept error outranks any number of warnings; warnings and info share a text and
// differ in colour.
std::string DebugRuntimeIcon::ButtonText() const {
    auto* window = dynamic_cast<DebugRuntimeGUI*>(RuntimeViewMgr::Instance().GetView(RuntimeViewName::DebugWindow));
    if (!window) return {};
    ConsoleRuntimeWindow& console = window->console;
    console.Recount();
    LogType level = console.errorEntryCount > 0 ? LogType::Error : console.warningCount > 0 ? LogType::Warning : LogType::Log;
    std::string text = level == LogType::Error ? errorText : viewLogText;
    std::string inner = Format("<color=#{0}><b><size=18>{1}</size></b></color>",
                               ConsoleRuntimeWindow::HexOf(console.GetColor(level)), text);
    return Format("<size=18>{0}</size>", inner);
}

void DebugRuntimeIcon::DrawIcon(int) {
    GUI::DragWindow(dragRect);
    ClampPosition();
    GUILayout::Space(5);
    std::string text = ButtonText();
    if (text.empty()) return;
    centreOnError = GUILayout::Toggle(centreOnError, GUIContent("报错自动居中"));
    if (GUILayout::Button(GUIContent(text), {GUILayout::Width(120), GUILayout::Height(40)})) {
        hidden = true;
        RuntimeViewMgr::Instance().ShowView(RuntimeViewName::DebugWindow);
    }
}

// std::clamp needs its low bound not above its high one. On a screen 100 wide maxX is -20, and the
// inner max turns that into 0.
void DebugRuntimeIcon::ClampPosition() {
    iconRect.x = std::clamp(iconRect.x, minX, std::max(minX, maxX));
    iconRect.y = std::clamp(iconRect.y, minY, std::max(minY, maxY));
}

// Acts only when the user switched it on. With a 1334 by 768 screen and a 120 by 70 icon the
// position becomes (607, 349).
void DebugRuntimeIcon::CentreOnError() {
    if (!centreOnError) return;
    iconRect.x = (float(Screen::width()) - iconRect.width) / 2;
    iconRect.y = (float(Screen::height()) - iconRect.height) / 2;
}
