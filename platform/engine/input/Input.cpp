/*
 * Collects input in a queue and applies it in one go when a frame starts, so answers stay the same
 * throughout the frame. The queue methods append events; the frame-start hook moves them into the
 * current frame and replays them in order to work out what is held and what changed. The getters
 * then read that result. All of it lives in one shared state tied to the engine's generation,
 * which the public methods check before use.
 */
#include "platform/engine/input/Input.h"

#include <set>

#include "platform/engine/core/Engine.h"
#include "platform/engine/base/Errors.h"
#include "platform/engine/base/Utf16.h"

namespace Zemble {

namespace {

// The queued lists belong to the coming frame. The held keys, held buttons and mouse position
// carry over from frame to frame, while the down and up marks, scroll and typed text are rebuilt
// at each frame start.
struct State {
    int generation = -1;
    int hook = 0;
    std::vector<InputEvent> queued;
    std::vector<Touch> queuedTouches;
    std::vector<InputEvent> frame;
    std::vector<Touch> touches;
    std::set<int> held, down, up;
    bool mouseHeld[3] = {false, false, false};
    bool mouseDown[3] = {false, false, false};
    bool mouseUp[3] = {false, false, false};
    Vector2 mouse{-1.0f, -1.0f};
    Vector2 scroll;
    std::string typed;
};

State& state() {
    static State s;
    return s;
}

// A character past U+FFFF is split into a surrogate pair before conversion. For U+1F600, v is
// 0xF600, which gives 0xD800 + 0x3D = 0xD83D and 0xDC00 + 0x200 = 0xDE00.
void AppendUtf8(std::string& out, char32_t c) {
    std::u16string units;
    if (c >= 0x10000) {
        char32_t v = c - 0x10000;
        units.push_back(char16_t(0xD800 + (v >> 10)));
        units.push_back(char16_t(0xDC00 + (v & 0x3FF)));
    } else {
        units.push_back(char16_t(c));
    }
    out += Utf16::ToUtf8(units);
}

bool ValidButton(int button) { return button >= 0 && button < 3; }

} // namespace

// A changed engine generation discards the old input and registers the frame hook anew. Within one
// generation it returns early, so the hook is added once and a frame's events are not replayed
// twice.
void Input::Ensure() {
    State& s = state();
    if (s.generation == Engine::Generation()) return;
    s = State{};
    s.generation = Engine::Generation();
    s.hook = Engine::AddFrameHook(FramePhase::FrameStart, [] { BeginFrame(); });
}

void Input::BeginFrame() {
    State& s = state();
    s.down.clear();
    s.up.clear();
    for (int b = 0; b < 3; ++b) s.mouseDown[b] = s.mouseUp[b] = false;
    s.scroll = Vector2::zero;
    s.typed.clear();
    s.frame = std::move(s.queued);
    // A moved-from vector has no promised content, so the queue is emptied explicitly. Otherwise
    // old events could come round again.
    s.queued.clear();
    s.touches = std::move(s.queuedTouches);
    s.queuedTouches.clear();
    for (const InputEvent& e : s.frame) {
        switch (e.kind) {
        case InputEvent::Kind::KeyDown:
            // A repeated key down while the key is held is not a new press, but its character is
            // still typed below.
            if (!s.held.count(int(e.key))) s.down.insert(int(e.key));
            s.held.insert(int(e.key));
            if (e.character >= 32) AppendUtf8(s.typed, e.character);
            break;
        case InputEvent::Kind::KeyUp:
            // A release counts only if the key was held. Down and up in one frame set both marks,
            // so GetKeyDown and GetKeyUp are true while GetKey is false.
            if (s.held.erase(int(e.key))) s.up.insert(int(e.key));
            break;
        case InputEvent::Kind::MouseDown:
            // The button needs no range check here, because QueueMouseButton refuses anything but
            // 0 to 2.
            if (!s.mouseHeld[e.button]) s.mouseDown[e.button] = true;
            s.mouseHeld[e.button] = true;
            break;
        case InputEvent::Kind::MouseUp:
            if (s.mouseHeld[e.button]) s.mouseUp[e.button] = true;
            s.mouseHeld[e.button] = false;
            break;
        case InputEvent::Kind::MouseMove: s.mouse = e.position; break;
        // Several scrolls in one frame add up: (0, 1) and (0, 2) give (0, 3).
        case InputEvent::Kind::Scroll: s.scroll = s.scroll + e.delta; break;
        }
    }
}

bool Input::GetKey(KeyCode key) { Ensure(); return state().held.count(int(key)) > 0; }
bool Input::GetKeyDown(KeyCode key) { Ensure(); return state().down.count(int(key)) > 0; }
bool Input::GetKeyUp(KeyCode key) { Ensure(); return state().up.count(int(key)) > 0; }
bool Input::anyKeyDown() {
    Ensure();
    const State& s = state();
    return !s.down.empty() || s.mouseDown[0] || s.mouseDown[1] || s.mouseDown[2];
}
bool Input::GetMouseButton(int button) { Ensure(); return ValidButton(button) && state().mouseHeld[button]; }
bool Input::GetMouseButtonDown(int button) { Ensure(); return ValidButton(button) && state().mouseDown[button]; }
bool Input::GetMouseButtonUp(int button) { Ensure(); return ValidButton(button) && state().mouseUp[button]; }
Vector3 Input::mousePosition() { Ensure(); return Vector3(state().mouse.x, state().mouse.y, 0.0f); }
Vector2 Input::mouseScrollDelta() { Ensure(); return state().scroll; }
std::string Input::inputString() { Ensure(); return state().typed; }
int Input::touchCount() { Ensure(); return static_cast<int>(state().touches.size()); }
// The reference shows the live list, whose content is replaced at the next frame start.
const std::vector<Touch>& Input::touches() { Ensure(); return state().touches; }

Touch Input::GetTouch(int index) {
    Ensure();
    if (index < 0 || index >= touchCount()) throw ArgumentOutOfRangeException("Index out of bounds.");
    return state().touches[size_t(index)];
}

void Input::QueueKeyDown(KeyCode key, char32_t character) {
    Ensure();
    InputEvent e;
    e.kind = InputEvent::Kind::KeyDown;
    e.key = key;
    e.character = character;
    state().queued.push_back(e);
}

void Input::QueueKeyUp(KeyCode key) {
    Ensure();
    InputEvent e;
    e.kind = InputEvent::Kind::KeyUp;
    e.key = key;
    state().queued.push_back(e);
}

void Input::QueueKeyPress(KeyCode key, char32_t character) {
    QueueKeyDown(key, character);
    QueueKeyUp(key);
}

namespace {
// The mouse position the queue will have reached when its last happening applies.
Vector2 QueuedMouse() {
    const State& s = state();
    for (auto it = s.queued.rbegin(); it != s.queued.rend(); ++it)
        if (it->kind == InputEvent::Kind::MouseMove) return it->position;
    return s.mouse;
}
} // namespace

void Input::QueueMouseMove(Vector2 position) {
    Ensure();
    InputEvent e;
    e.kind = InputEvent::Kind::MouseMove;
    e.position = position;
    state().queued.push_back(e);
}

void Input::QueueMouseButton(int button, bool down) {
    Ensure();
    if (!ValidButton(button)) throw ArgumentOutOfRangeException("Invalid mouse button index.");
    InputEvent e;
    e.kind = down ? InputEvent::Kind::MouseDown : InputEvent::Kind::MouseUp;
    e.button = button;
    e.position = QueuedMouse();
    state().queued.push_back(e);
}

void Input::QueueScroll(Vector2 delta) {
    Ensure();
    InputEvent e;
    e.kind = InputEvent::Kind::Scroll;
    e.delta = delta;
    e.position = QueuedMouse();
    state().queued.push_back(e);
}

// The touch list is replaced each frame, so a finger that stays down has to be queued again for
// every frame it should be seen in.
void Input::QueueTouch(const Touch& touch) {
    Ensure();
    state().queuedTouches.push_back(touch);
}

const std::vector<InputEvent>& Input::FrameEvents() {
    Ensure();
    return state().frame;
}

void Input::Reset() {
    State& s = state();
    if (s.generation == Engine::Generation()) {
        // The hook is still registered in this generation, so its id and the generation outlive
        // the wipe. Losing them would make Ensure add a second hook.
        int generation = s.generation, hook = s.hook;
        s = State{};
        s.generation = generation;
        s.hook = hook;
    } else {
        Ensure();
    }
}

} // namespace Zemble
