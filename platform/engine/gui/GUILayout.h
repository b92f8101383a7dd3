/*
 * Declares the static calls that user interface code makes to lay out controls without giving
 * rectangles. The sizing helpers build GUILayoutOption values, which a caller collects in a list
 * and hands to a control, group or scroll view. Controls that edit something take the current
 * value and return a value of the same type, so the caller passes its variable in and stores the
 * result back. Groups, areas and scroll views come as Begin and End calls that enclose the
 * controls between them.
 */
#pragma once
// Automatic layout on top of GUI: controls take their rectangles from the enclosing vertical
// or horizontal group, area or scroll view (see GUILayoutUtility).
//
//   GUILayout::BeginArea(Rect(50, 50, 400, 300), panelStyle);
//   GUILayout::BeginHorizontal();
//   GUILayout::Label("Name", {GUILayout::Width(200)});
//   name = GUILayout::TextField(name);
//   GUILayout::EndHorizontal();
//   GUILayout::EndArea();
#include <string>
#include <vector>

#include "platform/engine/gui/GUI.h"
#include "platform/engine/gui/GUILayoutOption.h"

namespace Zemble {

class GUILayout {
public:
    // Sets minimum and maximum to the same number and turns stretching off when
    // GUILayoutEntry::ApplyOptions runs. Options apply in list order: {Width(100),
    // ExpandWidth(true)} gives an entry that starts at 100 and may grow, while the reverse order
    // leaves it fixed at 100.
    static GUILayoutOption Width(float w) { return {GUILayoutOption::Type::FixedWidth, w}; }
    static GUILayoutOption Height(float h) { return {GUILayoutOption::Type::FixedHeight, h}; }
    // Also lifts the maximum if it lies below w: a label measured at 150 with MinWidth(200) gets
    // 200 for both limits.
    static GUILayoutOption MinWidth(float w) { return {GUILayoutOption::Type::MinWidth, w}; }
    // Also lowers the minimum if it lies above w, so a label measured at 150 with MaxWidth(100)
    // ends up 100 wide.
    static GUILayoutOption MaxWidth(float w) { return {GUILayoutOption::Type::MaxWidth, w}; }
    static GUILayoutOption MinHeight(float h) { return {GUILayoutOption::Type::MinHeight, h}; }
    static GUILayoutOption MaxHeight(float h) { return {GUILayoutOption::Type::MaxHeight, h}; }
    // The flag travels as 1 or 0 in the option's float. True lets the entry take spare room and
    // opens its maximum; false only clears stretching, so the entry is placed at its minimum
    // width.
    static GUILayoutOption ExpandWidth(bool e) { return {GUILayoutOption::Type::StretchWidth, e ? 1.0f : 0.0f}; }
    static GUILayoutOption ExpandHeight(bool e) { return {GUILayoutOption::Type::StretchHeight, e ? 1.0f : 0.0f}; }

    static void Label(const GUIContent& content, const GUILayoutOptions& options = {});
    static void Label(const GUIContent& content, const GUIStyle& style, const GUILayoutOptions& options = {});
    static void Box(const GUIContent& content, const GUILayoutOptions& options = {});
    static void Box(const GUIContent& content, const GUIStyle& style, const GUILayoutOptions& options = {});
    static bool Button(const GUIContent& content, const GUILayoutOptions& options = {});
    static bool Button(const GUIContent& content, const GUIStyle& style, const GUILayoutOptions& options = {});
    static bool Toggle(bool value, const GUIContent& content, const GUILayoutOptions& options = {});
    static bool Toggle(bool value, const GUIContent& content, const GUIStyle& style, const GUILayoutOptions& options = {});
    static int Toolbar(int selected, const std::vector<GUIContent>& contents, const GUILayoutOptions& options = {});
    static int Toolbar(int selected, const std::vector<GUIContent>& contents, const GUIStyle& style,
                       const GUILayoutOptions& options = {});
    static float HorizontalSlider(float value, float left, float right, const GUILayoutOptions& options = {});
    static float HorizontalSlider(float value, float left, float right, const GUIStyle& slider, const GUIStyle& thumb,
                                  const GUILayoutOptions& options = {});
    static std::string TextField(const std::string& text, const GUILayoutOptions& options = {});
    static std::string TextField(const std::string& text, const GUIStyle& style, const GUILayoutOptions& options = {});
    static std::string TextArea(const std::string& text, const GUILayoutOptions& options = {});
    static std::string TextArea(const std::string& text, const GUIStyle& style, const GUILayoutOptions& options = {});

    static void Space(float pixels);
    static void FlexibleSpace();

    static void BeginHorizontal(const GUILayoutOptions& options = {});
    static void BeginHorizontal(const GUIStyle& style, const GUILayoutOptions& options = {});
    static void EndHorizontal();
    static void BeginVertical(const GUILayoutOptions& options = {});
    static void BeginVertical(const GUIStyle& style, const GUILayoutOptions& options = {});
    static void EndVertical();
    static void BeginArea(const Rect& screenRect);
    static void BeginArea(const Rect& screenRect, const GUIStyle& style);
    static void EndArea();
    // A window sized to its content (at least the given rectangle), laid out with layout calls.
    static Rect Window(int id, const Rect& screenRect, const GUI::WindowFunction& func, const GUIContent& title);
    static Rect Window(int id, const Rect& screenRect, const GUI::WindowFunction& func, const GUIContent& title,
                       const GUIStyle& style);

    // Takes the scroll position and returns one, so the caller has to keep it from one call to the
    // next.
    static Vector2 BeginScrollView(Vector2 scrollPosition, const GUILayoutOptions& options = {});
    static Vector2 BeginScrollView(Vector2 scrollPosition, const GUIStyle& style, const GUILayoutOptions& options = {});
    static void EndScrollView();
};

} // namespace Zemble
