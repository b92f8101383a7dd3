/*
 * Drives the GUI callback through the events of a frame. Run turns the frame's input into GUI
 * events and replays them one by one, each preceded by a Layout event, then ends with a Layout and
 * a Repaint. RunEvent makes the event current and brackets the callback with the matching layout
 * and recording calls. Install hands Run to the engine and notes the engine generation, which
 * tells EnsureInstalled when to do so again.
 */
#include "platform/engine/gui/GUIPass.h"

#include <vector>

#include "platform/engine/core/Engine.h"
#include "platform/engine/gui/GUI.h"
#include "platform/engine/gui/GUIEvent.h"
#include "platform/engine/gui/GUILayoutUtility.h"
#include "platform/engine/gui/GUIRecorder.h"
#include "platform/engine/input/Input.h"
#include "platform/engine/input/Screen.h"

namespace Zemble {

namespace {

// The engine generation at the last Install. Once Engine::Generation() returns another number, the
// driver counts as not installed.
int installedGeneration = -1;

// Clears the current event even when an OnGUI throws.
struct CurrentEvent {
    explicit CurrentEvent(GUIEvent* e) { GUIEvent::SetCurrent(e); }
    ~CurrentEvent() { GUIEvent::SetCurrent(nullptr); }
};

// Input measures y from the bottom of the screen, the GUI from the top: on a screen 1080 high, y
// 1000 becomes 80.
Vector2 GuiPosition(Vector2 screen) { return Vector2(screen.x, float(Screen::height()) - screen.y); }

// Takes the event by value, so the current event points to a private copy that outlives the
// callback.
void RunEvent(GUIEvent event, const std::function<void()>& runOnGUI) {
    Rect screen(0, 0, float(Screen::width()), float(Screen::height()));
    CurrentEvent current(&event);
    GUI::BeginEvent();
    if (event.type == EventType::Layout) {
        GUILayoutUtility::BeginLayoutPass(screen);
        runOnGUI();
        GUILayoutUtility::EndLayoutPass();
        return;
    }
    GUILayoutUtility::BeginEventPass(screen);
    if (event.type == EventType::Repaint) {
        GUIRecorder::BeginRepaint();
        runOnGUI();
        GUIRecorder::EndRepaint();
        return;
    }
    runOnGUI();
}

void Run(const std::function<void()>& runOnGUI) {
    std::vector<GUIEvent> events;
    bool held = false;
    Vector2 mouse = GuiPosition(Vector2(Input::mousePosition().x, Input::mousePosition().y));
    // The frame's happenings replay from where the mouse was before them.
    for (const InputEvent& in : Input::FrameEvents()) {
        GUIEvent e;
        e.mousePosition = GuiPosition(in.position);
        switch (in.kind) {
        case InputEvent::Kind::MouseDown: e.type = EventType::MouseDown; e.button = in.button; held = true; break;
        case InputEvent::Kind::MouseUp: e.type = EventType::MouseUp; e.button = in.button; held = false; break;
        case InputEvent::Kind::MouseMove: e.type = held ? EventType::MouseDrag : EventType::MouseMove; break;
        case InputEvent::Kind::Scroll: e.type = EventType::ScrollWheel; e.delta = in.delta; break;
        case InputEvent::Kind::KeyDown: e.type = EventType::KeyDown; e.keyCode = in.key; e.character = in.character; e.mousePosition = mouse; break;
        case InputEvent::Kind::KeyUp: e.type = EventType::KeyUp; e.keyCode = in.key; e.mousePosition = mouse; break;
        }
        // Key events take the position of the last mouse event before them: after a click at (10,
        // 20), a key press is also reported at (10, 20).
        if (in.kind != InputEvent::Kind::KeyDown && in.kind != InputEvent::Kind::KeyUp) mouse = e.mousePosition;
        events.push_back(e);
    }
    for (const GUIEvent& e : events) {
        GUIEvent layout;
        layout.type = EventType::Layout;
        layout.mousePosition = e.mousePosition;
        // The callback may change what it draws in response to an event, so the tree is rebuilt
        // before each one. Three input events therefore mean eight runs of the callback, counting
        // the closing Layout and Repaint.
        RunEvent(layout, runOnGUI);
        RunEvent(e, runOnGUI);
    }
    GUIEvent layout;
    layout.type = EventType::Layout;
    layout.mousePosition = mouse;
    RunEvent(layout, runOnGUI);
    GUIEvent repaint;
    repaint.type = EventType::Repaint;
    repaint.mousePosition = mouse;
    RunEvent(repaint, runOnGUI);
}

} // namespace

void GUIPass::Install() {
    Engine::SetGUIDriver([](const std::function<void()>& runOnGUI) { Run(runOnGUI); });
    installedGeneration = Engine::Generation();
}

void GUIPass::EnsureInstalled() {
    if (!Installed()) Install();
}

bool GUIPass::Installed() { return installedGeneration == Engine::Generation(); }

} // namespace Zemble
