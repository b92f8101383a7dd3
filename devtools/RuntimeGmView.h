#pragma once
// The developer GM window: a command line whose text the scripts' "ExecuteGm" receives
// unchanged, preset command texts, and "/cmd luadebug", which unpacks the cached Lua bundles
// into the persistent "Lua" folder for the device-side Lua debugging option.
#include <string>
#include <utility>
#include <vector>

#include "devtools/RuntimeBaseView.h"

class RuntimeGmView : public RuntimeBaseView {
public:
    RuntimeGmView();
    void DrawContent(int windowId) override;
    void SendCommand();
    static void UnpackLuaBundles();

    // The preset buttons, row by row: (label, command text).
    static const std::vector<std::vector<std::pair<std::string, std::string>>>& Presets();

    std::string commandText;
};
