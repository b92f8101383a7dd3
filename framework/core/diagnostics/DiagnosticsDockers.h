#pragma once
// The overlay's corner texts: each docker's text, rebuilt only when the docker says so, joined
// per corner in registration order and drawn as labels over the whole screen in pixels.
#include <string>
#include <vector>

#include "framework/core/diagnostics/IDiagnosticsDocker.h"
#include "platform/engine/gui/GUIStyle.h"

namespace Takrel {

class DiagnosticsDockers {
public:
    struct DockerRecord {
        IDiagnosticsDocker* Docker = nullptr;
        std::string Text;
    };

    std::vector<DockerRecord> dockers;
    Zemble::GUIStyle labelStyle;
    bool labelStyleMade = false;
    std::string textTL, textTR, textBL, textBR;

    void AddDocker(IDiagnosticsDocker* docker);
    void UpdateTexts();
    void DrawTexts();
    void Draw();
};

} // namespace Takrel
