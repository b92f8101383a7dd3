#pragma once
// What the GUI drew: every control and texture of a repaint, in drawing order, with its
// screen rectangle (after the GUI matrix and scroll offsets), text, image, style, the state
// the style was drawn in, the colours and the clip rectangle. Tests read the records of the
// last repaint; the rasteriser turns them into an image.
#include <string>
#include <vector>

#include "platform/engine/math/Color.h"
#include "platform/engine/gui/GUIStyle.h"
#include "platform/engine/math/Matrix4x4.h"
#include "platform/engine/math/Rect.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/assets/Texture.h"

namespace Zemble {

struct GUIDrawRecord {
    // "Box", "Label", "Button", "Toggle", "ToolbarButton", "TextField", "TextArea", "Slider",
    // "SliderThumb", "Texture", "Group" (a layout group's or area's background), "ScrollView", "Window".
    std::string control;
    Rect rect;          // screen pixels, origin top-left
    Rect guiRect;       // GUI units, before the matrix (scroll offsets applied)
    Rect clip;          // screen pixels
    std::string text;   // as given, tags included
    Ref<Texture> image;
    std::string style;  // the style's name
    std::string state;  // "normal", "hover", "active", "onNormal", "onHover", "onActive"
    bool on = false;    // toggles and toolbar buttons: selected
    Ref<Texture> background;  // the drawn state's background
    Color textColor;          // the state's text colour times the content colour and tint
    Color backgroundColor;    // background colour times the tint
    Color tint;               // the GUI colour at the time
    int fontSize = 0;
    bool bold = false;
    TextAnchor alignment = TextAnchor::UpperLeft;
    ImagePosition imagePosition = ImagePosition::ImageLeft;
    RectOffset padding;
    Vector2 contentOffset;
    bool richText = true;
    bool alphaBlend = true;   // textures
    Matrix4x4 matrix;
    int window = -1;          // the id of the window it was drawn in, -1 outside windows
};

class GUIRecorder {
public:
    // The records of the last completed repaint (empty before the first).
    static const std::vector<GUIDrawRecord>& LastFrame();
    // The records of the repaint in progress.
    static const std::vector<GUIDrawRecord>& Current();
    // How many repaints have completed (tests see whether a pass ran).
    static int RepaintCount();

    // Convenience for tests: the records whose text contains `text` / whose control is `control`.
    static std::vector<GUIDrawRecord> Find(const std::string& text);
    static std::vector<GUIDrawRecord> OfControl(const std::string& control);

    // GUI use.
    static void BeginRepaint();
    static void Add(GUIDrawRecord record);
    static void EndRepaint();
    static void Reset();
};

} // namespace Zemble
