#pragma once
// The floating, draggable icon that opens the debug window; its button turns the console's
// warning or error colour, and with "报错自动居中" it jumps to the screen's middle on an error.
#include <limits>
#include <string>

#include "platform/engine/math/Rect.h"

class DebugRuntimeIcon {
public:
    void Init();
    void OnGUI();
    void DrawIcon(int windowId);
    void ClampPosition();
    void CentreOnError();
    // The button's text for the console's current state.
    std::string ButtonText() const;

    Zemble::Rect iconRect{0, 0, 120, 70};
    Zemble::Rect dragRect{0, 0, std::numeric_limits<float>::max(), 25};
    bool hidden = false;
    float minX = 0, minY = 0, maxX = 0, maxY = 0;
    std::string viewLogText = "查看日志";
    std::string errorText = "有报错！";
    bool centreOnError = false;
};
