#pragma once
// Runs a callback once after a delay of scaled game time, on a scheduler frame listener, then
// disposes itself. Main thread only.
#include <memory>

#include "framework/core/FrameTimer.h"

namespace Takrel {

class DelayTimer : public FrameTimer {
public:
    static std::shared_ptr<DelayTimer> Delay(float delay, Task task);

    float DelayTime() const { return delayTime; }

    DelayTimer(float delay, Task task);

private:
    void Step() override;

    float delayTime = 0.0f;
};

} // namespace Takrel
