#pragma once
// The developer tool window: opens the scene window (and the Lua profiler, which this build
// does not have).
#include "devtools/RuntimeBaseView.h"

class RuntimeToolView : public RuntimeBaseView {
public:
    RuntimeToolView();
    void DrawContent(int windowId) override;
};
