#pragma once
// CoroutineRunner: runs the started routines (engine use; code starts routines through
// ScriptBehaviour::StartCoroutine). See Coroutine.h for when each wait resumes.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/engine/core/Coroutine.h"
#include "platform/engine/core/Ref.h"

namespace Zemble {

struct CoroutineState {
    Ref<ScriptBehaviour> owner;
    std::vector<std::shared_ptr<Coroutine>> stack;  // innermost routine last
    YieldInstruction wait;
    int yieldFrame = 0;
    std::uint64_t yieldSerial = 0;
    double resumeAt = 0;
    bool finished = false;
    bool running = false;
    bool stopRequested = false;
};

class CoroutineRunner {
public:
    static CoroutineHandle Start(ScriptBehaviour* owner, Coroutine routine);
    static void Stop(const CoroutineHandle& handle);
    static void StopAll(const ScriptBehaviour* owner);
    // The pass after Update (endOfFrame false) or the end-of-frame pass.
    static void RunPass(bool endOfFrame);
    static void Reset();
    static std::size_t RunningCount();
};

} // namespace Zemble
