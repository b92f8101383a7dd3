#pragma once
// The immediate-mode GUI: controls at given rectangles, called from OnGUI. Each call both
// handles the current event (a press, a drag, a key) and, in the Repaint event, draws itself,
// which the GUIRecorder keeps. The GUI matrix maps GUI units to screen pixels; colour, content
// colour and background colour tint what is drawn. Main thread only, inside a GUI pass
// (GUIPass); outside one the controls do nothing and return what they were given.
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/math/Color.h"
#include "platform/engine/gui/GUIRecorder.h"
#include "platform/engine/gui/GUISkin.h"
#include "platform/engine/gui/GUIStyle.h"
#include "platform/engine/math/Matrix4x4.h"
#include "platform/engine/math/Rect.h"
#include "platform/engine/assets/Texture.h"

namespace Zemble {

enum class ScaleMode { StretchToFill = 0, ScaleAndCrop = 1, ScaleToFit = 2 };

class GUI {
public:
    // The skin controls take their default styles from (the default skin unless set; null
    // restores it).
    static GUISkin& skin();
    static void SetSkin(GUISkin* skin);

    static Color color();
    static void SetColor(const Color& c);
    static Color contentColor();
    static void SetContentColor(const Color& c);
    static Color backgroundColor();
    static void SetBackgroundColor(const Color& c);
    static Matrix4x4 matrix();
    static void SetMatrix(const Matrix4x4& m);
    static bool changed();
    static void SetChanged(bool value);
    static bool enabled();
    static void SetEnabled(bool value);

    static void Label(const Rect& position, const GUIContent& content);
    static void Label(const Rect& position, const GUIContent& content, const GUIStyle& style);
    static void Box(const Rect& position, const GUIContent& content);
    static void Box(const Rect& position, const GUIContent& content, const GUIStyle& style);
    static bool Button(const Rect& position, const GUIContent& content);
    static bool Button(const Rect& position, const GUIContent& content, const GUIStyle& style);
    static bool Toggle(const Rect& position, bool value, const GUIContent& content);
    static bool Toggle(const Rect& position, bool value, const GUIContent& content, const GUIStyle& style);
    static int Toolbar(const Rect& position, int selected, const std::vector<GUIContent>& contents);
    static int Toolbar(const Rect& position, int selected, const std::vector<GUIContent>& contents, const GUIStyle& style);
    static float HorizontalSlider(const Rect& position, float value, float left, float right);
    static float HorizontalSlider(const Rect& position, float value, float left, float right, const GUIStyle& slider,
                                  const GUIStyle& thumb);
    static std::string TextField(const Rect& position, const std::string& text);
    static std::string TextField(const Rect& position, const std::string& text, const GUIStyle& style);
    static std::string TextArea(const Rect& position, const std::string& text);
    static std::string TextArea(const Rect& position, const std::string& text, const GUIStyle& style);
    static void DrawTexture(const Rect& position, const Ref<Texture>& image, ScaleMode mode = ScaleMode::StretchToFill,
                            bool alphaBlend = true);

    // A clipped view of a larger content rectangle, scrolled by the wheel over it.
    static Vector2 BeginScrollView(const Rect& position, Vector2 scrollPosition, const Rect& viewRect, const GUIStyle& style);
    static void EndScrollView();

    // Windows: func(id) draws the content in window-local units; the title bar is the
    // style's top padding; layout calls in it lay out inside the window. The window drawn last is on top and takes the mouse over its
    // rectangle from everything drawn before it. Returns the rectangle, moved by DragWindow.
    using WindowFunction = std::function<void(int id)>;
    static Rect Window(int id, const Rect& clientRect, const WindowFunction& func, const GUIContent& title);
    // fitContent: the layout area inside grows to its content (GUILayout::Window).
    static Rect Window(int id, const Rect& clientRect, const WindowFunction& func, const GUIContent& title,
                       const GUIStyle& style, bool fitContent = false);
    // Inside a window function: a press in the window-local rectangle drags the window.
    static void DragWindow(const Rect& position);
    // The window whose function runs now, -1 outside one.
    static int CurrentWindow();

    // Control identities for this event (the same sequence in every event of a pass).
    static int GetControlID();
    static int hotControl();
    static int keyboardControl();
    // 0 drops the keyboard focus (a text field loses it).
    static void SetKeyboardControl(int id);

    // The mouse in GUI units of the current matrix and scroll view.
    static Vector2 MousePosition();

    // GUI pass use: state back to its defaults at the start of each event.
    static void BeginEvent();
    static void ResetAll();
};

} // namespace Zemble
