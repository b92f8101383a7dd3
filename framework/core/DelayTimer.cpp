/*
 * Delay creates and starts a timer, and Step then passes the frame's delta time to Elapse. Once
 * Elapse answers something other than Waiting, Step takes its listener off the scheduler and drops
 * the handle.
 */
#include "framework/core/DelayTimer.h"

#include "framework/core/DisposedCallbacks.h"
#include "framework/core/LogSystem.h"
#include "platform/engine/core/Time.h"

namespace Takrel {

namespace {
Logger& logger() {
    static Logger& l = LogSystem::GetLogger("DelayTimer");
    return l;
}
DisposedCallbacks& disposed() {
    // Allocated and never deleted: the DisposedCallbacks constructor stores its address in a
    // process-wide list that has no removal, so the instance must outlive every report.
    static auto& callbacks = *new DisposedCallbacks("DelayTimer");
    return callbacks;
}
} // namespace

DelayTimer::DelayTimer(float delay, Task task) : FrameTimer(delay, std::move(task), logger(), disposed()), delayTime(delay) {}

std::shared_ptr<DelayTimer> DelayTimer::Delay(float delay, Task task) {
    auto timer = std::make_shared<DelayTimer>(delay, std::move(task));
    timer->Start();
    return timer;
}

void DelayTimer::Step() {
    if (Elapse(Zemble::Time::deltaTime()) == Elapsed::Waiting) return;
    // The callback may have disposed the timer, or cleared the scheduler, already.
    if (Scheduler::HasFrameListener(updateHandle)) Scheduler::RemoveFrameListener(updateHandle);
    updateHandle.reset();
}

} // namespace Takrel
