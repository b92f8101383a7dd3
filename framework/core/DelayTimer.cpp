#include "framework/core/DelayTimer.h"

#include "framework/core/DisposedCallbacks.h"

#include "framework/core/LogSystem.h"
#include "platform/engine/base/Errors.h"
#include "platform/engine/core/Time.h"

namespace Takrel {

namespace {
Logger& logger() {
    static Logger& l = LogSystem::GetLogger("DelayTimer");
    return l;
}
DisposedCallbacks& disposed() {
    static auto& callbacks = *new DisposedCallbacks("DelayTimer");
    return callbacks;
}
} // namespace

DelayTimer::DelayTimer(float delay, Task callback) : delayTime(delay), leftTime(delay), task(std::move(callback)) {}

std::shared_ptr<DelayTimer> DelayTimer::Delay(float delay, Task task) {
    auto timer = std::make_shared<DelayTimer>(delay, std::move(task));
    timer->Start();
    return timer;
}

void DelayTimer::Start() {
    leftTime = delayTime;
    updateHandle = Scheduler::AddFrameListener([self = shared_from_this()] { self->Step(); });
}

void DelayTimer::Step() {
    leftTime -= Zemble::Time::deltaTime();
    if (leftTime > 0.0f) return;
    try {
        if (!task) throw Zemble::NullReferenceException("Object reference not set to an instance of an object");
        task();
    } catch (const std::exception& error) {
        if (!disposed().Absorb(error)) logger().LogError(error);
    }
    // The callback may have disposed the timer, or cleared the scheduler, already.
    if (Scheduler::HasFrameListener(updateHandle)) Scheduler::RemoveFrameListener(updateHandle);
    updateHandle.reset();
}

void DelayTimer::Dispose() {
    Scheduler::RemoveFrameListener(updateHandle);
    updateHandle.reset();
}

} // namespace Takrel
