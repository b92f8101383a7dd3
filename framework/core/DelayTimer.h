#pragma once
// Runs a callback once after a delay of scaled game time, on a scheduler frame listener, then
// disposes itself. Main thread only.
#include <functional>
#include <memory>

#include "framework/core/Scheduler.h"

namespace Takrel {

class DelayTimer : public std::enable_shared_from_this<DelayTimer> {
public:
    using Task = std::function<void()>;

    static std::shared_ptr<DelayTimer> Delay(float delay, Task task);

    float DelayTime() const { return delayTime; }
    float LeftTime() const { return leftTime; }
    bool IsRunning() const { return updateHandle != nullptr; }

    // Cancels a timer that has not fired. Refused (ArgumentNullException) once it has fired or
    // was disposed; InvalidOperationException after the scheduler dropped the listener.
    void Dispose();

    DelayTimer(float delay, Task task);

private:
    void Start();
    void Step();

    Scheduler::FrameListenerHandle updateHandle;
    float delayTime = 0.0f;
    float leftTime = 0.0f;
    Task task;
};

} // namespace Takrel
