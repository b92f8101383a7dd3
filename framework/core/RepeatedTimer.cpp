#include "framework/core/RepeatedTimer.h"

#include "framework/core/LogSystem.h"
#include "platform/engine/core/Time.h"

namespace Takrel {

namespace {
Logger& logger() {
    static Logger& l = LogSystem::GetLogger("RepeatedTimer");
    return l;
}
} // namespace

RepeatedTimer::RepeatedTimer(float delay, float interval, Task task)
    : FrameTimer(delay, std::move(task), logger()), repeatTime(interval) {}

std::shared_ptr<RepeatedTimer> RepeatedTimer::Repeat(float interval, Task task) {
    return Repeat(interval, interval, std::move(task));
}

std::shared_ptr<RepeatedTimer> RepeatedTimer::Repeat(float delay, float interval, Task task) {
    auto timer = std::make_shared<RepeatedTimer>(delay, interval, std::move(task));
    timer->Start();
    return timer;
}

void RepeatedTimer::Step() {
    if (Elapse(Zemble::Time::deltaTime() * speed)) leftTime = repeatTime;
}

} // namespace Takrel
