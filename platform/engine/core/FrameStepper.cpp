/*
 * Drives the engine from a hand-advanced clock, resetting it before and after use.
 */
#include "platform/engine/core/FrameStepper.h"

#include "platform/engine/core/Engine.h"

namespace Zemble {

FrameStepper::FrameStepper() : clock_(std::make_shared<SteppedClock>()) {
    // Reset comes first because it installs a system clock itself.
    Engine::Reset();
    Engine::SetClock(clock_);
}

FrameStepper::~FrameStepper() { Engine::Reset(); }

void FrameStepper::Step(int frames, double delta) {
    for (int i = 0; i < frames; ++i) {
        clock_->Advance(delta);
        Engine::Step();
    }
}

void FrameStepper::StepSeconds(double seconds, double delta) {
    if (delta <= 0) return;
    double stepped = 0;
    // The tolerance absorbs rounding: ten additions of 0.1 fall just short of 1.0 and would cost
    // an eleventh frame.
    while (stepped + 1e-9 < seconds) {
        Step(1, delta);
        stepped += delta;
    }
}

} // namespace Zemble
