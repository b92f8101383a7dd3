#pragma once
// What the frame timers share: a scheduler frame listener that holds and steps the timer, the
// time left, and the guarded run of the task (a missing or failing task is logged under the
// timer's logger, never raised into the frame; one whose target is gone is only counted). Main thread only.
#include <functional>
#include <memory>

#include "framework/core/Scheduler.h"

namespace Takrel {

class Logger;
class DisposedCallbacks;

class FrameTimer : public std::enable_shared_from_this<FrameTimer> {
public:
    using Task = std::function<void()>;

    virtual ~FrameTimer() = default;

    float LeftTime() const { return leftTime; }
    bool IsRunning() const { return updateHandle != nullptr; }

    // Takes the timer off the scheduler. Refused (ArgumentNullException) once it is off;
    // InvalidOperationException after the scheduler dropped the listener.
    void Dispose();

protected:
    FrameTimer(float left, Task task, Logger& logger, DisposedCallbacks& disposed);

    // Puts the timer on a frame listener; the listener keeps it alive.
    void Start();
    enum class Elapsed { Waiting, Ran, TaskGone };
    // Takes `elapsed` off the time left; once none is left, runs the task. TaskGone: the task's
    // target is gone for good (a disposed Lua state), counted without a log line of its own.
    Elapsed Elapse(float elapsed);
    virtual void Step() = 0;

    Scheduler::FrameListenerHandle updateHandle;
    float leftTime = 0.0f;

private:
    Task task_;
    Logger& logger_;
    DisposedCallbacks& disposed_;
};

} // namespace Takrel
