#pragma once
// Templates of a screen a scripted pointer can reach in the real client: a screen-space canvas
// over the client's 1280 x 720 screen with a ray caster, an event system with the standalone
// input module, and panels placed by their centres in screen pixels (bottom-left origin), as
// the input scripts give points.
#include <string>
#include <utility>

namespace clienttest {

// A panel centred at screen point (x, y), set up by the chained calls:
//   Panel("Tap", 200, 560).Size(100, 100).With(R"({"type": "Button"})").Json()
class Panel {
public:
    Panel(std::string name, float x = 640, float y = 360) : name_(std::move(name)), x_(x), y_(y) {}
    Panel& Size(float width, float height) { width_ = width; height_ = height; return *this; }
    // Components besides the rectangle and the image: JSON objects, comma-separated.
    Panel& With(const std::string& components) { components_ = components; return *this; }
    // Children: JSON objects, comma-separated (panels whose origin is this one's centre).
    Panel& Children(const std::string& children) { children_ = children; return *this; }
    // More fields of the rectangle ("\"pivot\": {...}").
    Panel& Rect(const std::string& fields) { rect_ = fields; return *this; }
    // No image: the ray caster passes through.
    Panel& Bare() { image_ = false; return *this; }
    // The parent's centre on the screen (the canvas's by default).
    Panel& In(float x, float y) { originX_ = x; originY_ = y; return *this; }

    std::string Json() const {
        auto number = [](float v) { return std::to_string(static_cast<int>(v)); };
        return R"({"name": ")" + name_ + R"(", "layer": 5, "components": [{"type": "RectTransform", "fields": {"sizeDelta": {"x": )" +
               number(width_) + R"(, "y": )" + number(height_) + R"(}, "anchoredPosition": {"x": )" + number(x_ - originX_) +
               R"(, "y": )" + number(y_ - originY_) + "}" + (rect_.empty() ? "" : ", " + rect_) + "}}" +
               (image_ ? R"(, {"type": "Image"})" : "") + (components_.empty() ? "" : ", " + components_) + R"(], "children": [)" +
               children_ + "]}";
    }

private:
    std::string name_;
    float x_, y_;
    float width_ = 100, height_ = 100;
    std::string components_, children_, rect_;
    bool image_ = true;
    float originX_ = 640, originY_ = 360;
};

// The screen template: the canvas, its ray caster and the panels, and the event system.
inline std::string ScreenPrefab(const std::string& name, const std::string& panels) {
    return R"({"name": ")" + name + R"(", "layer": 5, "components": [
        {"type": "RectTransform", "fields": {"anchorMin": {"x": 0, "y": 0}, "anchorMax": {"x": 1, "y": 1}}},
        {"type": "Canvas", "fields": {"renderMode": 0, "sortingOrder": 10}}, {"type": "GraphicRaycaster"}],
      "children": [{"name": "Events", "components": [{"type": "EventSystem"}, {"type": "StandaloneInputModule"}]}, )" +
           panels + "]}";
}

} // namespace clienttest
