#include "framework/core/FrameTimer.h"

#include "framework/core/Logger.h"
#include "platform/engine/base/Errors.h"

namespace Takrel {

FrameTimer::FrameTimer(float left, Task task, Logger& logger) : leftTime(left), task_(std::move(task)), logger_(logger) {}

void FrameTimer::Start() {
    updateHandle = Scheduler::AddFrameListener([self = shared_from_this()] { self->Step(); });
}

bool FrameTimer::Elapse(float elapsed) {
    leftTime -= elapsed;
    if (leftTime > 0.0f) return false;
    try {
        if (!task_) throw Zemble::NullReferenceException("Object reference not set to an instance of an object");
        task_();
    } catch (const std::exception& error) {
        logger_.LogError(error);
    }
    return true;
}

void FrameTimer::Dispose() {
    Scheduler::RemoveFrameListener(updateHandle);
    updateHandle.reset();
}

} // namespace Takrel
