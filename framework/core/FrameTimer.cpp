/*
 * Counts a time down by the amounts its subclasses pass from Step, then runs the task under a
 * guard.
 */
#include "framework/core/FrameTimer.h"

#include "framework/core/DisposedCallbacks.h"
#include "framework/core/Logger.h"
#include "platform/engine/base/Errors.h"

namespace Takrel {

FrameTimer::FrameTimer(float left, Task task, Logger& logger, DisposedCallbacks& disposed)
    : leftTime(left), task_(std::move(task)), logger_(logger), disposed_(disposed) {}

void FrameTimer::Start() {
    // The listener's shared pointer keeps the timer alive; shared_from_this needs a shared_ptr
    // owner, so a constructor cannot call this.
    updateHandle = Scheduler::AddFrameListener([self = shared_from_this()] { self->Step(); });
}

FrameTimer::Elapsed FrameTimer::Elapse(float elapsed) {
    leftTime -= elapsed;
    // With 0.5 left, a step of 0.25 waits and a second one reaches 0 and runs the task.
    if (leftTime > 0.0f) return Elapsed::Waiting;
    try {
        if (!task_) throw Zemble::NullReferenceException("Object reference not set to an instance of an object");
        task_();
    } catch (const std::exception& error) {
        if (disposed_.Absorb(error)) return Elapsed::TaskGone;
        logger_.LogError(error);
    }
    return Elapsed::Ran;
}

void FrameTimer::Dispose() {
    Scheduler::RemoveFrameListener(updateHandle);
    updateHandle.reset();
}

} // namespace Takrel
