/*
 * Runs controls placed at given rectangles against the current GUI event, keeping what must last
 * between calls in one static State. An interactive control takes an id from a counter, tests the
 * mouse against its rectangle, and then either changes its value or hands a draw record to
 * GUIRecorder. BeginEvent restarts the counter and the drawing settings, while the pressed
 * control, the keyboard focus and a window drag carry over, so a press in one event finds its
 * release in a later one. Ids follow call order, so the same controls must be called in each event
 * of a pass. Scroll views and windows push a clip that shifts and cuts what is called inside them,
 * and that clip has to be popped again.
 */
#include "platform/engine/gui/GUI.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/core/Engine.h"
#include "platform/engine/gui/GUIEvent.h"
#include "platform/engine/gui/GUILayoutUtility.h"
#include "platform/engine/base/Utf16.h"

namespace Zemble {

namespace {

// One level of nesting: controls read only the innermost entry, so an entry must already include
// the shift and the cut of the levels around it.
struct Clip {
    Vector2 offset;  // added to local rectangles
    Rect clip;       // GUI units, absolute
};

// The values given here are the defaults that a new engine generation and ResetAll return to;
// BeginEvent restores only some of them.
struct State {
    GUISkin* skin = nullptr;
    Color color = Color::white, contentColor = Color::white, backgroundColor = Color::white;
    Matrix4x4 matrix = Matrix4x4::identity;
    bool changed = false;
    bool enabled = true;
    // The last id handed out in this event. Ids start at 1, which leaves 0 in hot and keyboard to
    // mean that no control holds them.
    int nextId = 0;
    // The control that took the mouse press and waits for its release; it outlives the event, as
    // does keyboard.
    int hot = 0;
    int keyboard = 0;
    int generation = -1;
    // The root clip reaches from -100000 to 100000 on both axes with no shift. It must stay in the
    // list, because clips.back() is read without an emptiness test.
    std::vector<Clip> clips{{Vector2::zero, Rect(-100000, -100000, 200000, 200000)}};
    // Windows of this event in drawing order, and those of the event before (the same calls
    // each event), which decide who is on top under the mouse.
    struct WindowEntry {
        int id;
        Rect rect;
    };
    // An entry's index is its place in the order of Window calls, and CoveredByWindow uses an
    // index into windows to search lastWindows.
    std::vector<WindowEntry> windows, lastWindows;
    std::vector<int> windowStack;  // indices into windows while their function runs
    // Points at the local rectangle of each Window call still running, so an entry is valid only
    // until that call returns.
    std::vector<Rect*> windowRects;
    // The id of the window being dragged, -1 for none. The id is the caller's own, so two windows
    // with one id would both follow the drag.
    int dragWindow = -1;
    Vector2 dragMouse, dragOrigin;
};

// Returns the one State, first resetting it when the engine's generation has moved on, so that no
// skin pointer or pressed control of an earlier generation is used. The reset assigns in place, so
// references obtained earlier still refer to the same object.
State& state() {
    static State s;
    if (s.generation != Engine::Generation()) {
        s = State{};
        s.generation = Engine::Generation();
    }
    return s;
}

// Outside a GUI pass this answers Used, so callers that test for Repaint need no null check of
// their own.
EventType Type() {
    GUIEvent* e = GUIEvent::current();
    return e ? e->type : EventType::Used;
}

Rect Absolute(const Rect& local) {
    const Vector2& o = state().clips.back().offset;
    return Rect(local.x + o.x, local.y + o.y, local.width, local.height);
}

// Maps two opposite corners and sorts them, so a matrix that mirrors an axis still gives a
// rectangle with positive size. With a scale of 2, (10, 10, 30, 20) becomes (20, 20, 60, 40).
Rect ToScreen(const Rect& r) {
    const Matrix4x4& m = state().matrix;
    Vector3 a = m.MultiplyPoint3x4(Vector3(r.x, r.y, 0));
    Vector3 b = m.MultiplyPoint3x4(Vector3(r.x + r.width, r.y + r.height, 0));
    return Rect::MinMaxRect(std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y));
}

// Rectangles that don't meet give an empty result instead of a negative size: x ranges 0..10 and
// 20..30 give x0 = 20 and x1 = 10, and the max turns that into 20..20.
Rect Intersect(const Rect& a, const Rect& b) {
    float x0 = std::max(a.xMin(), b.xMin()), y0 = std::max(a.yMin(), b.yMin());
    float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
    return Rect::MinMaxRect(x0, y0, std::max(x0, x1), std::max(y0, y1));
}

// Takes the mouse back through the inverse GUI matrix, so hit tests compare in GUI units: with a
// scale of 2, a pointer at pixel (200, 100) is at (100, 50). Without an event it lies far away
// from ordinary rectangles.
Vector2 AbsoluteMouse() {
    GUIEvent* e = GUIEvent::current();
    if (!e) return Vector2(-100000, -100000);
    Matrix4x4 inverse = Matrix4x4::Inverse(state().matrix);
    Vector3 p = inverse.MultiplyPoint3x4(Vector3(e->mousePosition.x, e->mousePosition.y, 0));
    return Vector2(p.x, p.y);
}

// A window drawn after the current one (or any window, outside windows) covers the mouse.
bool CoveredByWindow(Vector2 m) {
    // The windows called later in this event aren't known yet, so last event's list stands in for
    // them. Inside window 1 of 3 the search starts at index 2, so only the last window can cover;
    // outside windows it starts at 0, so each of them can.
    const State& s = state();
    size_t from = s.windowStack.empty() ? 0 : size_t(s.windowStack.back()) + 1;
    for (size_t i = from; i < s.lastWindows.size(); ++i)
        if (s.lastWindows[i].rect.Contains(m)) return true;
    return false;
}

// The clip test keeps a control that is scrolled out of view from reacting, even though its own
// rectangle still contains the mouse.
bool Inside(const Rect& local) {
    Vector2 m = AbsoluteMouse();
    return state().clips.back().clip.Contains(m) && Absolute(local).Contains(m) && !CoveredByWindow(m);
}

// Picks the style state, with active winning over hover in both the plain and the "on" set, and
// records the control with all it needs to be drawn later. The rectangle and the clip are stored
// in screen pixels, with guiRect keeping the GUI units.
void Draw(const char* control, const Rect& local, const GUIContent& content, const GUIStyle& style, bool hover, bool active,
          bool on) {
    const GUIStyleState* st = &style.normal;
    const char* name = "normal";
    if (on) {
        st = active ? &style.onActive : hover ? &style.onHover : &style.onNormal;
        name = active ? "onActive" : hover ? "onHover" : "onNormal";
    } else if (active) {
        st = &style.active;
        name = "active";
    } else if (hover) {
        st = &style.hover;
        name = "hover";
    }
    State& s = state();
    GUIDrawRecord r;
    r.control = control;
    r.guiRect = Absolute(local);
    r.rect = ToScreen(r.guiRect);
    r.clip = ToScreen(s.clips.back().clip);
    if (style.imagePosition != ImagePosition::ImageOnly) r.text = content.text;
    if (style.imagePosition != ImagePosition::TextOnly) r.image = content.image;
    r.style = style.name;
    r.state = name;
    r.on = on;
    r.background = st->background;
    // The content colour tints the text and the background colour the background, while the
    // general colour multiplies into both.
    r.textColor = st->textColor * s.contentColor * s.color;
    r.backgroundColor = s.backgroundColor * s.color;
    r.tint = s.color;
    r.fontSize = style.EffectiveFontSize();
    r.bold = style.bold();
    r.alignment = style.alignment;
    r.imagePosition = style.imagePosition;
    r.padding = style.padding;
    r.contentOffset = style.contentOffset;
    r.richText = style.richText;
    r.matrix = s.matrix;
    r.window = s.windowStack.empty() ? -1 : s.windows[size_t(s.windowStack.back())].id;
    GUIRecorder::Add(std::move(r));
}

// While some control is pressed, only that one can show hover, so dragging a held button across
// its neighbours doesn't light them up.
bool Hover(int id, const Rect& local) {
    const State& s = state();
    return s.enabled && (s.hot == 0 || s.hot == id) && Inside(local);
}

// A press-and-release control; true when released over it.
bool Clickable(int id, const Rect& local) {
    GUIEvent* e = GUIEvent::current();
    if (!e) return false;
    State& s = state();
    switch (e->type) {
    // Using the event turns its type into Used, so controls called later in this event no longer
    // see the press.
    case EventType::MouseDown:
        if (s.enabled && e->button == 0 && Inside(local)) {
            s.hot = id;
            e->Use();
        }
        break;
    case EventType::MouseUp:
        // The control that took the press consumes the release wherever it happens, so hot can't
        // stay set. Only a release over the control counts as a click; moving off before letting
        // go cancels it.
        if (s.hot == id) {
            s.hot = 0;
            e->Use();
            if (Inside(local)) {
                s.changed = true;
                return true;
            }
        }
        break;
    default: break;
    }
    return false;
}

// Steps back over UTF-8 continuation bytes (10xxxxxx) so that a whole character goes, not one byte
// of it. For "a" followed by the bytes C3 A9, i moves from 2 to 1, and "a" is left.
std::string DropLastCodePoint(const std::string& text) {
    if (text.empty()) return text;
    size_t i = text.size() - 1;
    while (i > 0 && (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) --i;
    return text.substr(0, i);
}

std::string Utf8Of(char32_t c) {
    std::u16string units;
    if (c >= 0x10000) {
        // Code points above 0xFFFF need a surrogate pair in UTF-16: U+1F600 gives v = 0xF600, and
        // so the units 0xD83D and 0xDE00.
        char32_t v = c - 0x10000;
        units.push_back(char16_t(0xD800 + (v >> 10)));
        units.push_back(char16_t(0xDC00 + (v & 0x3FF)));
    } else {
        units.push_back(char16_t(c));
    }
    return Utf16::ToUtf8(units);
}

// Shared by TextField and TextArea. Typing and Backspace work at the end of the text. The edited
// string is only returned, not stored, so the caller must pass it in again at the next event or
// the edit is lost.
std::string EditText(const Rect& position, const std::string& text, const GUIStyle& style, bool multiline) {
    State& s = state();
    // Taken before the event is looked at, so the ids of later controls don't depend on the
    // event's type.
    int id = GUI::GetControlID();
    GUIEvent* e = GUIEvent::current();
    if (!e) return text;
    std::string result = text;
    switch (e->type) {
    case EventType::MouseDown:
        if (Inside(position) && s.enabled) {
            s.keyboard = id;
            e->Use();
        } else if (s.keyboard == id) {
            // Drops the focus without using the event, so another control can still take this
            // press. If a field called earlier took it, this one sees Used and leaves the new
            // focus alone.
            s.keyboard = 0;
        }
        break;
    case EventType::KeyDown:
        if (s.keyboard == id) {
            if (e->keyCode == KeyCode::Backspace) {
                result = DropLastCodePoint(result);
            } else if (e->keyCode == KeyCode::Return && multiline) {
                // In a single-line field Return falls through to the character test below, where a
                // control character or 0 adds nothing.
                result += "\n";
            } else if (e->character >= 32 && e->character != 127) {
                result += Utf8Of(e->character);
            } else {
                // Leaves this switch before e->Use(), so keys that don't edit the text stay
                // available to controls called later.
                break;
            }
            // Backspace in an empty field consumes the key but doesn't report a change.
            if (result != text) s.changed = true;
            e->Use();
        }
        break;
    case EventType::Repaint:
        Draw(multiline ? "TextArea" : "TextField", position, GUIContent(text), style, Hover(id, position), s.keyboard == id, false);
        break;
    default: break;
    }
    return result;
}

} // namespace

GUISkin& GUI::skin() {
    State& s = state();
    return s.skin ? *s.skin : GUISkin::Default();
}
// Only the pointer is kept, so the skin must live until it is replaced or the next BeginEvent
// clears it.
void GUI::SetSkin(GUISkin* skin) { state().skin = skin; }
Color GUI::color() { return state().color; }
void GUI::SetColor(const Color& c) { state().color = c; }
Color GUI::contentColor() { return state().contentColor; }
void GUI::SetContentColor(const Color& c) { state().contentColor = c; }
Color GUI::backgroundColor() { return state().backgroundColor; }
void GUI::SetBackgroundColor(const Color& c) { state().backgroundColor = c; }
Matrix4x4 GUI::matrix() { return state().matrix; }
void GUI::SetMatrix(const Matrix4x4& m) { state().matrix = m; }
bool GUI::changed() { return state().changed; }
void GUI::SetChanged(bool value) { state().changed = value; }
bool GUI::enabled() { return state().enabled; }
void GUI::SetEnabled(bool value) { state().enabled = value; }
// Every call shifts the ids after it, so a control must not skip this in some events of a pass, or
// a press would be matched to the wrong control.
int GUI::GetControlID() { return ++state().nextId; }
int GUI::hotControl() { return state().hot; }
int GUI::keyboardControl() { return state().keyboard; }
void GUI::SetKeyboardControl(int id) { state().keyboard = id; }

Vector2 GUI::MousePosition() {
    Vector2 m = AbsoluteMouse();
    // Undoes the shift that Absolute adds, so the result compares directly with the rectangles
    // passed to controls at this nesting level.
    return m - state().clips.back().offset;
}

// Leaves hot, keyboard and the window drag alone, as these join a press to the events that follow
// it.
void GUI::BeginEvent() {
    State& s = state();
    s.skin = nullptr;
    s.color = s.contentColor = s.backgroundColor = Color::white;
    s.matrix = Matrix4x4::identity;
    s.changed = false;
    s.enabled = true;
    s.nextId = 0;
    // Drops clips that an unclosed scroll view left behind, keeping only the root.
    s.clips.resize(1);
    // The finished event's windows become the ones CoveredByWindow searches; the clear afterwards
    // gives the moved-from list a defined, empty state.
    s.lastWindows = std::move(s.windows);
    s.windows.clear();
    s.windowStack.clear();
    s.windowRects.clear();
}

// Unlike BeginEvent, this also forgets the pressed control, the keyboard focus, any window drag
// and last event's windows.
void GUI::ResetAll() {
    state() = State{};
    state().generation = Engine::Generation();
}

void GUI::Label(const Rect& position, const GUIContent& content) { Label(position, content, skin().label); }
void GUI::Label(const Rect& position, const GUIContent& content, const GUIStyle& style) {
    if (Type() == EventType::Repaint) Draw("Label", position, content, style, false, false, false);
}

void GUI::Box(const Rect& position, const GUIContent& content) { Box(position, content, skin().box); }
void GUI::Box(const Rect& position, const GUIContent& content, const GUIStyle& style) {
    if (Type() == EventType::Repaint) Draw("Box", position, content, style, false, false, false);
}

bool GUI::Button(const Rect& position, const GUIContent& content) { return Button(position, content, skin().button); }
bool GUI::Button(const Rect& position, const GUIContent& content, const GUIStyle& style) {
    int id = GetControlID();
    if (Type() == EventType::Repaint) {
        Draw("Button", position, content, style, Hover(id, position), state().hot == id, false);
        return false;
    }
    return Clickable(id, position);
}

bool GUI::Toggle(const Rect& position, bool value, const GUIContent& content) { return Toggle(position, value, content, skin().toggle); }
bool GUI::Toggle(const Rect& position, bool value, const GUIContent& content, const GUIStyle& style) {
    int id = GetControlID();
    if (Type() == EventType::Repaint) {
        Draw("Toggle", position, content, style, Hover(id, position), state().hot == id, value);
        return value;
    }
    // The flipped value comes back only in the event of the release; the caller has to keep it and
    // pass it in from then on.
    return Clickable(id, position) ? !value : value;
}

int GUI::Toolbar(const Rect& position, int selected, const std::vector<GUIContent>& contents) {
    return Toolbar(position, selected, contents, skin().button);
}
int GUI::Toolbar(const Rect& position, int selected, const std::vector<GUIContent>& contents, const GUIStyle& style) {
    int n = static_cast<int>(contents.size());
    // Returns before the division by n below.
    if (n == 0) return selected;
    float spacing = float(std::max(style.margin.left, style.margin.right));
    // Splits the width left after the gaps: 310 wide with three buttons and a gap of 5 gives (310
    // - 10) / 3 = 100, so the buttons start at 0, 105 and 210.
    float cell = (position.width - spacing * float(n - 1)) / float(n);
    int result = selected;
    bool repaint = Type() == EventType::Repaint;
    for (int i = 0; i < n; ++i) {
        Rect r(position.x + float(i) * (cell + spacing), position.y, cell, position.height);
        int id = GetControlID();
        if (repaint) {
            Draw("ToolbarButton", r, contents[size_t(i)], style, Hover(id, r), state().hot == id, i == selected);
        } else if (Clickable(id, r)) {
            // The loop goes on after a hit, so each button still takes its id and later controls
            // keep theirs.
            result = i;
        }
    }
    return result;
}

float GUI::HorizontalSlider(const Rect& position, float value, float left, float right) {
    return HorizontalSlider(position, value, left, right, skin().horizontalSlider, skin().horizontalSliderThumb);
}
// The range may run backwards, with left greater than right, so the value is worked out as a
// fraction of the way from left to right.
float GUI::HorizontalSlider(const Rect& position, float value, float left, float right, const GUIStyle& slider,
                            const GUIStyle& thumb) {
    State& s = state();
    int id = GetControlID();
    GUIEvent* e = GUIEvent::current();
    if (!e) return value;
    float thumbWidth = thumb.fixedWidth > 0 ? thumb.fixedWidth : 10.0f;
    // std::clamp needs its lower bound first, which left isn't when the range is reversed.
    float lo = std::min(left, right), hi = std::max(left, right);
    auto fromMouse = [&] {
        // Measures to the thumb's centre, so the thumb sits under the mouse. With x = 0, a width
        // of 110 and a thumb of 10, the mouse at 55 gives (55 - 5) / 100 = 0.5. The minimum of 1
        // avoids dividing by zero when the rectangle is no wider than the thumb.
        float track = std::max(1.0f, position.width - thumbWidth);
        float t = std::clamp((MousePosition().x - position.x - thumbWidth / 2.0f) / track, 0.0f, 1.0f);
        return std::clamp(left + t * (right - left), lo, hi);
    };
    switch (e->type) {
    case EventType::MouseDown:
        if (s.enabled && e->button == 0 && Inside(position)) {
            s.hot = id;
            float v = fromMouse();
            if (v != value) s.changed = true;
            value = v;
            e->Use();
        }
        break;
    case EventType::MouseDrag:
        // Tests the pressed id and not the rectangle, so the drag goes on when the mouse leaves
        // the slider; fromMouse clamps to the nearer end.
        if (s.hot == id) {
            float v = fromMouse();
            if (v != value) s.changed = true;
            value = v;
            e->Use();
        }
        break;
    case EventType::MouseUp:
        if (s.hot == id) {
            s.hot = 0;
            e->Use();
        }
        break;
    case EventType::Repaint: {
        Draw("Slider", position, GUIContent::none, slider, Hover(id, position), s.hot == id, false);
        // An empty range would divide by zero, so its thumb rests at the left end. A reversed
        // range works: 7.5 between 10 and 0 gives -2.5 / -10 = 0.25.
        float t = right == left ? 0.0f : std::clamp((value - left) / (right - left), 0.0f, 1.0f);
        float h = thumb.fixedHeight > 0 ? std::min(thumb.fixedHeight, position.height) : position.height;
        Rect tr(position.x + t * std::max(0.0f, position.width - thumbWidth), position.y + (position.height - h) / 2.0f, thumbWidth, h);
        Draw("SliderThumb", tr, GUIContent::none, thumb, Hover(id, position), s.hot == id, false);
        break;
    }
    default: break;
    }
    return value;
}

std::string GUI::TextField(const Rect& position, const std::string& text) { return TextField(position, text, skin().textField); }
std::string GUI::TextField(const Rect& position, const std::string& text, const GUIStyle& style) {
    return EditText(position, text, style, false);
}
std::string GUI::TextArea(const Rect& position, const std::string& text) { return TextArea(position, text, skin().textArea); }
std::string GUI::TextArea(const Rect& position, const std::string& text, const GUIStyle& style) {
    return EditText(position, text, style, true);
}

void GUI::DrawTexture(const Rect& position, const Ref<Texture>& image, ScaleMode mode, bool alphaBlend) {
    if (Type() != EventType::Repaint || !image) return;
    Rect r = position;
    if (mode == ScaleMode::ScaleToFit && image->width() > 0 && image->height() > 0) {
        // The smaller ratio makes the whole image fit: 200 x 100 in a square of 100 gives a scale
        // of 0.5, so 100 x 50, centred with 25 free above and below.
        float scale = std::min(position.width / float(image->width()), position.height / float(image->height()));
        float w = float(image->width()) * scale, h = float(image->height()) * scale;
        r = Rect(position.x + (position.width - w) / 2, position.y + (position.height - h) / 2, w, h);
    }
    GUIStyle style("texture");
    style.imagePosition = ImagePosition::ImageOnly;
    style.normal.textColor = Color::white;
    Draw("Texture", r, GUIContent(image), style, false, false, false);
    // Amends the record that Draw has just added, so nothing else may be recorded in between. The
    // texture becomes the background, tinted by the general colour without the background colour.
    auto& records = const_cast<std::vector<GUIDrawRecord>&>(GUIRecorder::Current());
    if (!records.empty()) {
        records.back().alphaBlend = alphaBlend;
        records.back().background = image;
        records.back().backgroundColor = state().color;
    }
}

// Pushes a clip in every case, even without an event, so each call needs its EndScrollView. The
// position comes back clamped, and the caller passes it in again at the next event.
Vector2 GUI::BeginScrollView(const Rect& position, Vector2 scrollPosition, const Rect& viewRect, const GUIStyle& style) {
    State& s = state();
    GUIEvent* e = GUIEvent::current();
    // How far the content can move: content 500 high in a view of 200 without padding gives 300,
    // and content that fits gives 0.
    float maxX = std::max(0.0f, viewRect.width - position.width + float(style.padding.horizontal()));
    float maxY = std::max(0.0f, viewRect.height - position.height + float(style.padding.vertical()));
    if (e && e->type == EventType::ScrollWheel && Inside(position)) {
        scrollPosition.y += e->delta.y * 20.0f;
        scrollPosition.x += e->delta.x * 20.0f;
        e->Use();
    }
    // Clamped in every event, not just after the wheel, so a position beyond the end is pulled
    // back when the content shrinks.
    scrollPosition.x = std::clamp(scrollPosition.x, 0.0f, maxX);
    scrollPosition.y = std::clamp(scrollPosition.y, 0.0f, maxY);
    if (e && e->type == EventType::Repaint) {
        Draw("ScrollView", position, GUIContent::none, style, false, false, false);
        if (maxY > 0.0f) {
            const GUISkin& sk = skin();
            float barWidth = sk.verticalScrollbar.fixedWidth > 0 ? sk.verticalScrollbar.fixedWidth : 8.0f;
            Rect bar(position.xMax() - barWidth, position.y, barWidth, position.height);
            Draw("Scrollbar", bar, GUIContent::none, sk.verticalScrollbar, false, false, false);
            // With height 200 and maxY 300 the thumb is 200 / 500 = 0.4 of the bar, so 80 high.
            // Scrolled to 150, it starts 120 * 0.5 = 60 below the top.
            float visible = position.height / (position.height + maxY);
            float thumbH = std::max(8.0f, position.height * visible);
            float thumbY = position.y + (position.height - thumbH) * (scrollPosition.y / maxY);
            Draw("ScrollbarThumb", Rect(bar.x, thumbY, barWidth, thumbH), GUIContent::none, sk.verticalScrollbarThumb, false, false, false);
        }
    }
    Rect abs = Absolute(position);
    Clip c;
    c.clip = Intersect(s.clips.back().clip, style.padding.Remove(abs));
    // Scrolling is only a shift of the origin: with the view at y = 50, no padding and a scroll of
    // 30, the offset is 20 and a row at 40 lands on 60.
    c.offset = Vector2(abs.x + float(style.padding.left) - scrollPosition.x, abs.y + float(style.padding.top) - scrollPosition.y);
    s.clips.push_back(c);
    return scrollPosition;
}

Rect GUI::Window(int id, const Rect& clientRect, const WindowFunction& func, const GUIContent& title) {
    return Window(id, clientRect, func, title, skin().window);
}

Rect GUI::Window(int id, const Rect& clientRect, const WindowFunction& func, const GUIContent& title, const GUIStyle& style,
                 bool fitContent) {
    State& s = state();
    Rect rect = clientRect;
    if (!GUIEvent::current()) return rect;
    // The window's own background and title are drawn under its content, as part of it.
    s.windows.push_back({id, Absolute(rect)});
    s.windowStack.push_back(int(s.windows.size()) - 1);
    // Lets DragWindow, called from func, move this local copy, which is then returned. The clip
    // below is worked out before func runs, so a move shows only once the caller passes the new
    // rectangle in.
    s.windowRects.push_back(&rect);
    if (Type() == EventType::Repaint) Draw("Window", rect, title, style, false, false, false);
    Rect abs = Absolute(rect);
    Clip c;
    c.clip = Intersect(s.clips.back().clip, abs);
    c.offset = Vector2(abs.x, abs.y);
    s.clips.push_back(c);
    Rect area(0, 0, rect.width, rect.height);
    if (fitContent) {
        GUILayoutUtility::BeginWindowArea(id, area, style);
    } else {
        GUILayoutUtility::BeginArea(area, style);
    }
    if (func) func(id);
    GUILayoutUtility::EndArea();
    // Closed in the reverse order of opening. The pointer to rect has to go before this function
    // returns.
    s.clips.pop_back();
    s.windowRects.pop_back();
    s.windowStack.pop_back();
    return rect;
}

// Call it after the window's other controls: a press they have used no longer arrives here as
// MouseDown, so a button in the drag area still works.
void GUI::DragWindow(const Rect& position) {
    State& s = state();
    GUIEvent* e = GUIEvent::current();
    if (!e || s.windowStack.empty()) return;
    int id = s.windows[size_t(s.windowStack.back())].id;
    Rect* rect = s.windowRects.back();
    Vector2 mouse = AbsoluteMouse();
    switch (e->type) {
    case EventType::MouseDown:
        if (s.enabled && e->button == 0 && Inside(position)) {
            s.dragWindow = id;
            s.dragMouse = mouse;
            s.dragOrigin = Vector2(rect->x, rect->y);
            e->Use();
        }
        break;
    case EventType::MouseDrag:
        if (s.dragWindow == id) {
            // Adds the whole movement since the press to the starting place, so nothing
            // accumulates from event to event. Pressed at x = 50 with the window at 10, a mouse at
            // 80 puts the window at 40.
            rect->x = s.dragOrigin.x + (mouse.x - s.dragMouse.x);
            rect->y = s.dragOrigin.y + (mouse.y - s.dragMouse.y);
            e->Use();
        }
        break;
    case EventType::MouseUp:
        if (s.dragWindow == id) {
            s.dragWindow = -1;
            e->Use();
        }
        break;
    default: break;
    }
}

int GUI::CurrentWindow() {
    const State& s = state();
    return s.windowStack.empty() ? -1 : s.windows[size_t(s.windowStack.back())].id;
}

void GUI::EndScrollView() {
    State& s = state();
    // The root clip stays even after an unmatched call, as the other functions read clips.back()
    // unchecked.
    if (s.clips.size() > 1) s.clips.pop_back();
}

} // namespace Zemble
