#pragma once
// Input helpers for GUI tests: clicks and drags at screen-pixel positions with the GUI's
// origin (top-left), queued for the next frame, and record lookups.
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/engine/gui/GUIRecorder.h"
#include "platform/engine/input/Input.h"
#include "platform/engine/input/Screen.h"

namespace GuiTest {

inline Zemble::Vector2 ToInput(Zemble::Vector2 gui) { return {gui.x, float(Zemble::Screen::height()) - gui.y}; }

inline Zemble::Vector2 Center(const Zemble::Rect& r) { return r.center(); }

inline void QueueClick(Zemble::Vector2 gui) {
    Zemble::Input::QueueMouseMove(ToInput(gui));
    Zemble::Input::QueueMouseButton(0, true);
    Zemble::Input::QueueMouseButton(0, false);
}

inline void QueueClick(const Zemble::GUIDrawRecord& record) { QueueClick(record.rect.center()); }

// The one record of the last repaint whose control is `control` and whose text is `text`.
inline Zemble::GUIDrawRecord Only(const std::string& control, const std::string& text) {
    std::vector<Zemble::GUIDrawRecord> found;
    for (const auto& r : Zemble::GUIRecorder::LastFrame())
        if (r.control == control && r.text == text) found.push_back(r);
    if (found.size() != 1)
        throw std::runtime_error("expected one " + control + " \"" + text + "\", found " + std::to_string(found.size()));
    return found[0];
}

inline bool Has(const std::string& control, const std::string& text) {
    for (const auto& r : Zemble::GUIRecorder::LastFrame())
        if (r.control == control && r.text == text) return true;
    return false;
}

} // namespace GuiTest
