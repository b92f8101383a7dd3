#pragma once
// Runs a callback at a fixed interval of scaled game time, on a scheduler frame listener. At
// most one run per frame: time past zero is dropped, so a long frame causes no catch-up runs.
// The timer runs until disposed (or until the scheduler drops its listeners); whoever made it
// keeps it and disposes it. Main thread only.
#include <memory>

#include "framework/core/FrameTimer.h"

namespace Takrel {

class RepeatedTimer : public FrameTimer {
public:
    // First run after `interval`, then every `interval`.
    static std::shared_ptr<RepeatedTimer> Repeat(float interval, Task task);
    // First run after `delay`, then every `interval`.
    static std::shared_ptr<RepeatedTimer> Repeat(float delay, float interval, Task task);

    float Speed() const { return speed; }
    void SetSpeed(float value) { speed = value; }
    float RepeatTime() const { return repeatTime; }

    RepeatedTimer(float delay, float interval, Task task);

private:
    void Step() override;

    float repeatTime = 0.0f;
    float speed = 1.0f;
};

} // namespace Takrel
