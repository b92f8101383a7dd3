/*
 * Drives a repeating countdown: the Repeat factories make a shared timer and start it, and Step
 * then feeds scaled frame time to Elapse and either waits, rearms or stops.
 */
#include "framework/core/RepeatedTimer.h"

#include "framework/core/DisposedCallbacks.h"
#include "framework/core/LogSystem.h"
#include "platform/engine/core/Time.h"

namespace Takrel {

namespace {
Logger& logger() {
    static Logger& l = LogSystem::GetLogger("RepeatedTimer");
    return l;
}
DisposedCallbacks& disposed() {
    // Made with new and never freed, so no static destructor can end it while a timer still refers
    // to it.
    static auto& callbacks = *new DisposedCallbacks("RepeatedTimer");
    return callbacks;
}
} // namespace

RepeatedTimer::RepeatedTimer(float delay, float interval, Task task)
    : FrameTimer(delay, std::move(task), logger(), disposed()), repeatTime(interval) {}

std::shared_ptr<RepeatedTimer> RepeatedTimer::Repeat(float interval, Task task) {
    return Repeat(interval, interval, std::move(task));
}

std::shared_ptr<RepeatedTimer> RepeatedTimer::Repeat(float delay, float interval, Task task) {
    auto timer = std::make_shared<RepeatedTimer>(delay, interval, std::move(task));
    timer->Start();
    return timer;
}

void RepeatedTimer::Step() {
    switch (Elapse(Zemble::Time::deltaTime() * speed)) {
    case Elapsed::Waiting: return;
    // The wait is set, not added to: with a repeatTime of 1, a run that comes 0.3 late is still
    // followed by a full wait of 1.
    case Elapsed::Ran: leftTime = repeatTime; return;
    case Elapsed::TaskGone:
        // Its task can never run again: the timer (and the listener holding it) stops.
        if (Scheduler::HasFrameListener(updateHandle)) Dispose();
        return;
    }
}

} // namespace Takrel
