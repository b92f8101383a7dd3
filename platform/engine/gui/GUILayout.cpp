/*
 * Places the GUI controls automatically: each call asks GUILayoutUtility for a rectangle that
 * suits its content, style and options, then passes it to the matching GUI function, which handles
 * the event or draws. Groups, areas and scroll views are opened and closed in pairs around the
 * controls they hold, and a missing or extra End would upset the nesting. The overloads without a
 * style take one from the current skin, or a plain shared one for groups. Nothing is remembered
 * here: the layout lives in GUILayoutUtility, and values go back to the caller.
 */
#include "platform/engine/gui/GUILayout.h"

#include <algorithm>

#include "platform/engine/gui/GUIEvent.h"
#include "platform/engine/gui/GUILayoutUtility.h"

namespace Zemble {

namespace {

bool Repaint() {
    GUIEvent* e = GUIEvent::current();
    return e && e->type == EventType::Repaint;
}

// Runs when a group opens, so its background is recorded before, and so beneath, the controls
// inside it. Styles without a name, or named "none", leave no record.
void DrawGroup(const Rect& rect, const GUIStyle& style) {
    if (!Repaint() || style.name.empty() || style.name == "none") return;
    GUI::Box(rect, GUIContent::none, style);
    // Box has just added its record, so the last one is this group's; only its control name is
    // changed.
    auto& records = const_cast<std::vector<GUIDrawRecord>&>(GUIRecorder::Current());
    if (!records.empty()) records.back().control = "Group";
}

// Built once and shared by the groups opened without a style. It is returned as a mutable
// reference, so a change made through it would reach all of them.
GUIStyle& NoStyle() {
    static GUIStyle style = [] {
        GUIStyle s;
        s.stretchWidth = true;
        return s;
    }();
    return style;
}

} // namespace

void GUILayout::Label(const GUIContent& content, const GUILayoutOptions& options) { Label(content, GUI::skin().label, options); }
void GUILayout::Label(const GUIContent& content, const GUIStyle& style, const GUILayoutOptions& options) {
    // The rectangle is requested whatever the event is, so the layout meets the same sequence of
    // requests each time. The other controls follow the same pattern.
    GUI::Label(GUILayoutUtility::GetRect(content, style, options), content, style);
}
void GUILayout::Box(const GUIContent& content, const GUILayoutOptions& options) { Box(content, GUI::skin().box, options); }
void GUILayout::Box(const GUIContent& content, const GUIStyle& style, const GUILayoutOptions& options) {
    GUI::Box(GUILayoutUtility::GetRect(content, style, options), content, style);
}
bool GUILayout::Button(const GUIContent& content, const GUILayoutOptions& options) { return Button(content, GUI::skin().button, options); }
bool GUILayout::Button(const GUIContent& content, const GUIStyle& style, const GUILayoutOptions& options) {
    return GUI::Button(GUILayoutUtility::GetRect(content, style, options), content, style);
}
bool GUILayout::Toggle(bool value, const GUIContent& content, const GUILayoutOptions& options) {
    return Toggle(value, content, GUI::skin().toggle, options);
}
bool GUILayout::Toggle(bool value, const GUIContent& content, const GUIStyle& style, const GUILayoutOptions& options) {
    return GUI::Toggle(GUILayoutUtility::GetRect(content, style, options), value, content, style);
}

int GUILayout::Toolbar(int selected, const std::vector<GUIContent>& contents, const GUILayoutOptions& options) {
    return Toolbar(selected, contents, GUI::skin().button, options);
}
int GUILayout::Toolbar(int selected, const std::vector<GUIContent>& contents, const GUIStyle& style, const GUILayoutOptions& options) {
    float cellW = 0, cellH = 0;
    // GUI::Toolbar makes all its buttons equally wide, so the widest and the tallest content set
    // the size of a cell.
    for (const GUIContent& c : contents) {
        Vector2 s = style.CalcSize(c);
        cellW = std::max(cellW, s.x);
        cellH = std::max(cellH, s.y);
    }
    size_t n = contents.size();
    float spacing = float(std::max(style.margin.left, style.margin.right));
    // Asks for exactly what GUI::Toolbar divides up again: three cells of 60 with a gap of 4 need
    // 188, and (188 - 8) / 3 is 60. The test for 0 matters because n is unsigned and n - 1 would
    // wrap to a huge number.
    float width = n == 0 ? 0.0f : cellW * float(n) + spacing * float(n - 1);
    Rect r = GUILayoutUtility::GetRect(width, cellH, style, options);
    return GUI::Toolbar(r, selected, contents, style);
}

float GUILayout::HorizontalSlider(float value, float left, float right, const GUILayoutOptions& options) {
    return HorizontalSlider(value, left, right, GUI::skin().horizontalSlider, GUI::skin().horizontalSliderThumb, options);
}
float GUILayout::HorizontalSlider(float value, float left, float right, const GUIStyle& slider, const GUIStyle& thumb,
                                  const GUILayoutOptions& options) {
    // The height comes from the slider style, else from the thumb, else it is 12.
    float h = slider.fixedHeight > 0 ? slider.fixedHeight : (thumb.fixedHeight > 0 ? thumb.fixedHeight : 12.0f);
    // Twice the thumb's width, so that the thumb has some room to move at the requested width.
    float w = thumb.fixedWidth > 0 ? thumb.fixedWidth * 2 : 20.0f;
    // A copy, so that the stretching affects only the layout request and the caller's style stays
    // as it was.
    GUIStyle sizing = slider;
    sizing.stretchWidth = true;
    Rect r = GUILayoutUtility::GetRect(w, h, sizing, options);
    return GUI::HorizontalSlider(r, value, left, right, slider, thumb);
}

std::string GUILayout::TextField(const std::string& text, const GUILayoutOptions& options) {
    return TextField(text, GUI::skin().textField, options);
}
std::string GUILayout::TextField(const std::string& text, const GUIStyle& style, const GUILayoutOptions& options) {
    // Measured with the text as passed in, so a character typed in this event can affect the size
    // only from the next call on.
    return GUI::TextField(GUILayoutUtility::GetRect(GUIContent(text), style, options), text, style);
}
std::string GUILayout::TextArea(const std::string& text, const GUILayoutOptions& options) {
    return TextArea(text, GUI::skin().textArea, options);
}
std::string GUILayout::TextArea(const std::string& text, const GUIStyle& style, const GUILayoutOptions& options) {
    return GUI::TextArea(GUILayoutUtility::GetRect(GUIContent(text), style, options), text, style);
}

void GUILayout::Space(float pixels) { GUILayoutUtility::GetSpace(pixels); }
void GUILayout::FlexibleSpace() { GUILayoutUtility::GetFlexibleSpace(); }

void GUILayout::BeginHorizontal(const GUILayoutOptions& options) { BeginHorizontal(NoStyle(), options); }
void GUILayout::BeginHorizontal(const GUIStyle& style, const GUILayoutOptions& options) {
    // The first argument sets the direction: false lays the children side by side, true stacks
    // them.
    GUILayoutGroup& g = GUILayoutUtility::BeginGroup(false, style, options);
    DrawGroup(g.rect, style);
}
void GUILayout::EndHorizontal() { GUILayoutUtility::EndGroup(); }
void GUILayout::BeginVertical(const GUILayoutOptions& options) { BeginVertical(NoStyle(), options); }
void GUILayout::BeginVertical(const GUIStyle& style, const GUILayoutOptions& options) {
    GUILayoutGroup& g = GUILayoutUtility::BeginGroup(true, style, options);
    DrawGroup(g.rect, style);
}
// Same call as in EndHorizontal: it takes no direction, so the Begin and End calls must nest
// correctly by themselves.
void GUILayout::EndVertical() { GUILayoutUtility::EndGroup(); }

void GUILayout::BeginArea(const Rect& screenRect) { BeginArea(screenRect, GUIStyle::none()); }
void GUILayout::BeginArea(const Rect& screenRect, const GUIStyle& style) {
    GUILayoutGroup& g = GUILayoutUtility::BeginArea(screenRect, style);
    DrawGroup(g.rect, style);
}
void GUILayout::EndArea() { GUILayoutUtility::EndArea(); }

Rect GUILayout::Window(int id, const Rect& screenRect, const GUI::WindowFunction& func, const GUIContent& title) {
    return Window(id, screenRect, func, title, GUI::skin().window);
}
Rect GUILayout::Window(int id, const Rect& screenRect, const GUI::WindowFunction& func, const GUIContent& title,
                       const GUIStyle& style) {
    Rect rect = screenRect;
    // Only the size is replaced by the one the layout answers for this id; the position stays the
    // caller's. This has to come before GUI::Window, which uses the rectangle for hit testing and
    // clipping.
    Vector2 size = GUILayoutUtility::WindowSize(id, Vector2(rect.width, rect.height));
    rect.width = size.x;
    rect.height = size.y;
    return GUI::Window(id, rect, func, title, style, true);
}

Vector2 GUILayout::BeginScrollView(Vector2 scrollPosition, const GUILayoutOptions& options) {
    return BeginScrollView(scrollPosition, GUI::skin().scrollView, options);
}
// The group is opened in every event, but the clip only outside the layout step, where the scroll
// position goes back unchanged.
Vector2 GUILayout::BeginScrollView(Vector2 scrollPosition, const GUIStyle& style, const GUILayoutOptions& options) {
    GUILayoutGroup& g = GUILayoutUtility::BeginGroup(true, style, options, true);
    if (GUILayoutUtility::InLayout()) return scrollPosition;
    // The group's content size becomes the view size, which decides how far GUI::BeginScrollView
    // lets the position go.
    return GUI::BeginScrollView(g.rect, scrollPosition, Rect(0, 0, g.contentWidth, g.contentHeight), style);
}
void GUILayout::EndScrollView() {
    // Mirrors the test in BeginScrollView. Without it, a layout step would pop a clip that was
    // never pushed, such as that of the window around this view.
    if (!GUILayoutUtility::InLayout()) GUI::EndScrollView();
    GUILayoutUtility::EndGroup();
}

} // namespace Zemble
