#pragma once
// The GUI event being handled. Each GUI pass (one per frame) runs every OnGUI once per
// event: a Layout event before each other event, one event per input happening of the frame
// (mouse, key, scroll), and a Repaint at the end. Positions are GUI pixels with the origin at
// the top-left corner of the screen, before the GUI matrix.
#include "platform/engine/input/KeyCode.h"
#include "platform/engine/math/Vector2.h"

namespace Zemble {

enum class EventType {
    MouseDown = 0, MouseUp = 1, MouseMove = 2, MouseDrag = 3, KeyDown = 4, KeyUp = 5, ScrollWheel = 6,
    Repaint = 7, Layout = 8, Used = 12
};

class GUIEvent {
public:
    EventType type = EventType::Repaint;
    Vector2 mousePosition;
    int button = 0;
    KeyCode keyCode = KeyCode::None;
    char32_t character = 0;
    Vector2 delta;

    // Marks the event as handled: later controls see it as Used.
    void Use() { type = EventType::Used; }

    // The event of the running GUI pass, null outside one.
    static GUIEvent* current() { return current_; }
    static void SetCurrent(GUIEvent* event) {
        current_ = event;
        if (event) ++serial_;
    }
    // Counts the events made current: two calls in the same event see the same number.
    static unsigned long long serial() { return serial_; }

private:
    static inline GUIEvent* current_ = nullptr;
    static inline unsigned long long serial_ = 0;
};

} // namespace Zemble
