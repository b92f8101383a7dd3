#include "framework/core/RepeatedTimer.h"

#include "framework/core/DisposedCallbacks.h"

#include "framework/core/LogSystem.h"
#include "platform/engine/base/Errors.h"
#include "platform/engine/core/Time.h"

namespace Takrel {

namespace {
Logger& logger() {
    static Logger& l = LogSystem::GetLogger("RepeatedTimer");
    return l;
}
DisposedCallbacks& disposed() {
    static auto& callbacks = *new DisposedCallbacks("RepeatedTimer");
    return callbacks;
}
} // namespace

RepeatedTimer::RepeatedTimer(float delay, float interval, Task callback)
    : leftTime(delay), repeatTime(interval), task(std::move(callback)) {}

std::shared_ptr<RepeatedTimer> RepeatedTimer::Repeat(float interval, Task task) {
    return Repeat(interval, interval, std::move(task));
}

std::shared_ptr<RepeatedTimer> RepeatedTimer::Repeat(float delay, float interval, Task task) {
    auto timer = std::make_shared<RepeatedTimer>(delay, interval, std::move(task));
    timer->Start();
    return timer;
}

void RepeatedTimer::Start() {
    // The listener holds the timer: it runs on even when its maker lets go of it.
    updateHandle = Scheduler::AddFrameListener([self = shared_from_this()] { self->Step(); });
}

void RepeatedTimer::Step() {
    leftTime -= Zemble::Time::deltaTime() * speed;
    if (leftTime > 0.0f) return;
    try {
        if (!task) throw Zemble::NullReferenceException("Object reference not set to an instance of an object");
        task();
    } catch (const std::exception& error) {
        if (disposed().Absorb(error)) {
            // Its task can never run again: the timer (and the listener holding it) stops.
            if (Scheduler::HasFrameListener(updateHandle)) Dispose();
            return;
        }
        logger().LogError(error);
    }
    leftTime = repeatTime;
}

void RepeatedTimer::Dispose() {
    Scheduler::RemoveFrameListener(updateHandle);
    updateHandle.reset();
}

} // namespace Takrel
