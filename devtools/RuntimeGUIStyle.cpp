#include "devtools/RuntimeGUIStyle.h"

#include "platform/engine/gui/GUI.h"

namespace {

std::unique_ptr<Zemble::GUIStyle> Make(float r, float g, float b) {
    auto style = std::make_unique<Zemble::GUIStyle>(Zemble::GUI::skin().label);
    style->fontSize = 16;
    style->normal.textColor = Zemble::Color(r, g, b, 1);
    return style;
}

// Before Init a label still needs a style.
const Zemble::GUIStyle& Or(const std::unique_ptr<Zemble::GUIStyle>& style) {
    return style ? *style : Zemble::GUI::skin().label;
}

} // namespace

void RuntimeGUIStyle::Init() {
    white_ = Make(1, 1, 1);
    red_ = Make(1, 0, 0);
    green_ = Make(0, 1, 0);
    yellow_ = Make(1, 1, 0);
    ++generation_;
}

const Zemble::GUIStyle& RuntimeGUIStyle::White() { return Or(white_); }
const Zemble::GUIStyle& RuntimeGUIStyle::Red() { return Or(red_); }
const Zemble::GUIStyle& RuntimeGUIStyle::Green() { return Or(green_); }
const Zemble::GUIStyle& RuntimeGUIStyle::Yellow() { return Or(yellow_); }

void RuntimeGUIStyle::Reset() {
    white_.reset();
    red_.reset();
    green_.reset();
    yellow_.reset();
}
