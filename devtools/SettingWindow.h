#pragma once
// A debug-window tab that edits the window scale, kept in "debug_runtime_gui_window_scale".
// Not registered by default.
#include "devtools/IDebugWindow.h"

class DebugRuntimeGUI;

class SettingWindow : public IDebugWindow {
public:
    void Init() override;
    void Release() override { target = nullptr; }
    void Enter() override {}
    void Leave() override {}
    void Draw() override;
    void Update() override;

    DebugRuntimeGUI* target = nullptr;
    float lastScale = 1;
};
