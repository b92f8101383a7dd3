#pragma once
// Runs a callback at a fixed interval of scaled game time, on a scheduler frame listener. At
// most one run per frame: time past zero is dropped, so a long frame causes no catch-up runs.
// The timer runs until disposed (or until the scheduler drops its listeners); whoever made it
// keeps it and disposes it. Main thread only.
#include <functional>
#include <memory>

#include "framework/core/Scheduler.h"

namespace Takrel {

class RepeatedTimer : public std::enable_shared_from_this<RepeatedTimer> {
public:
    using Task = std::function<void()>;

    // First run after `interval`, then every `interval`.
    static std::shared_ptr<RepeatedTimer> Repeat(float interval, Task task);
    // First run after `delay`, then every `interval`.
    static std::shared_ptr<RepeatedTimer> Repeat(float delay, float interval, Task task);

    float Speed() const { return speed; }
    void SetSpeed(float value) { speed = value; }
    float LeftTime() const { return leftTime; }
    float RepeatTime() const { return repeatTime; }
    bool IsRunning() const { return updateHandle != nullptr; }

    // Stops the timer. A second Dispose is refused (ArgumentNullException: no handle to hand
    // back); after the scheduler dropped the listener, InvalidOperationException.
    void Dispose();

    RepeatedTimer(float delay, float interval, Task task);

private:
    void Start();
    void Step();

    Scheduler::FrameListenerHandle updateHandle;
    float leftTime = 0.0f;
    float repeatTime = 0.0f;
    float speed = 1.0f;
    Task task;
};

} // namespace Takrel
