#pragma once
// Engine use: work to run at the start of the next frame (before Update), in posting order.
// Asynchronous bundle opens and loads complete through it, so they finish on a later frame
// than the one they were requested in. The queue is emptied when the engine resets.
#include <functional>

namespace Zemble {

class NextFrameQueue {
public:
    static void Post(std::function<void()> job);
    // Registers `hook` to run at every frame start, once per engine generation.
    static void EnsureFrameStartHook(int& generation, void (*hook)());
};

} // namespace Zemble
