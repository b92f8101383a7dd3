#pragma once
// FrameLists: the script components the frame loop calls (engine use). Live, started
// components are listed per callback their type overrides; removal leaves a hole that is closed after the
// walk, so components may come and go while a walk runs.
#include "platform/engine/core/ScriptBehaviour.h"

namespace Zemble {

class FrameLists {
public:
    static void Join(ScriptBehaviour* behaviour);
    static void Leave(ScriptBehaviour* behaviour);
    static void QueueStart(ScriptBehaviour* behaviour);

    static void RunStarts();
    static void RunFixedUpdate();
    static void RunUpdate();
    static void RunLateUpdate();
    static void RunOnGUI();
    enum class Notice { Focus, Pause, LowMemory, Quit };
    static void Notify(Notice notice, bool value);
    static void Reset();

    // Where a component keeps its index in each list.
    static int& UpdateSlot(ScriptBehaviour* b);
    static int& FixedUpdateSlot(ScriptBehaviour* b);
    static int& LateUpdateSlot(ScriptBehaviour* b);
    static int& GuiSlot(ScriptBehaviour* b);
    static int& NotifySlot(ScriptBehaviour* b);
};

} // namespace Zemble
