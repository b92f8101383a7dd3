#pragma once
// Keyboard, mouse and touch input, as seen during a frame. Input is fed by the window layer
// (or by tests) between frames and takes effect at the start of the next frame: what went
// down or up in that frame, what is held, where the mouse is and which touches are current.
// Positions are screen pixels with the origin at the bottom-left corner. Main thread only.
//
//   Input::QueueKeyDown(KeyCode::F1);           // the next frame sees GetKeyDown(F1)
//   Input::QueueMouseMove({100, 700});
//   Input::QueueMouseButton(0, true);            // press and release: a click
//   Input::QueueMouseButton(0, false);
#include <string>
#include <vector>

#include "platform/engine/input/KeyCode.h"
#include "platform/engine/math/Vector2.h"
#include "platform/engine/math/Vector3.h"

namespace Zemble {

enum class TouchPhase { Began = 0, Moved = 1, Stationary = 2, Ended = 3, Canceled = 4 };

struct Touch {
    int fingerId = 0;
    Vector2 position;
    TouchPhase phase = TouchPhase::Began;
};

// One input happening of a frame, in the order it came (the GUI pass turns them into events).
struct InputEvent {
    enum class Kind { KeyDown, KeyUp, MouseDown, MouseUp, MouseMove, Scroll };
    Kind kind = Kind::MouseMove;
    KeyCode key = KeyCode::None;
    char32_t character = 0;  // the character a key down types, 0 for none
    int button = 0;
    Vector2 position;        // the mouse position (screen pixels, bottom-left origin)
    Vector2 delta;           // scroll amount
};

class Input {
public:
    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    static bool anyKeyDown();
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    static Vector3 mousePosition();
    static Vector2 mouseScrollDelta();
    // The characters typed in this frame.
    static std::string inputString();
    static int touchCount();
    // Out-of-range indices raise ArgumentOutOfRangeException.
    static Touch GetTouch(int index);
    static const std::vector<Touch>& touches();

    // Feeding, for the next frame.
    static void QueueKeyDown(KeyCode key, char32_t character = 0);
    static void QueueKeyUp(KeyCode key);
    // Key down and up in the same frame (typing a character).
    static void QueueKeyPress(KeyCode key, char32_t character = 0);
    static void QueueMouseMove(Vector2 position);
    static void QueueMouseButton(int button, bool down);
    static void QueueScroll(Vector2 delta);
    // A touch as the next frame reports it (its phase included).
    static void QueueTouch(const Touch& touch);

    // This frame's happenings in order (the GUI pass reads them).
    static const std::vector<InputEvent>& FrameEvents();

    // Nothing held, nothing queued (also done when the engine is reset).
    static void Reset();

private:
    static void Ensure();
    static void BeginFrame();
};

} // namespace Zemble
