#pragma once
// FrameStepper: drives the engine in tests. Construction resets the engine onto a stepped
// clock; destruction resets it again, so every test starts from an empty world.
//
//   Zemble::FrameStepper frames;             // fresh engine, clock at 0
//   auto* go = Zemble::GameObject::Create("Probe");
//   frames.Step();                           // one frame of 1/30 s
//   frames.Step(10, 0.1);                    // ten frames of 0.1 s
//   frames.StepSeconds(2.0, 0.5);            // frames of 0.5 s until 2 s have passed
#include <memory>

#include "platform/engine/core/Clock.h"

namespace Zemble {

class FrameStepper {
public:
    static constexpr double kDefaultDelta = 1.0 / 30.0;
    FrameStepper();
    ~FrameStepper();
    FrameStepper(const FrameStepper&) = delete;
    FrameStepper& operator=(const FrameStepper&) = delete;

    // Runs `frames` frames, advancing the clock by `delta` seconds before each.
    void Step(int frames = 1, double delta = kDefaultDelta);
    void StepSeconds(double seconds, double delta = kDefaultDelta);
    // Moves real time on without running a frame.
    void AdvanceClock(double seconds) { clock_->Advance(seconds); }
    SteppedClock& clock() { return *clock_; }

private:
    std::shared_ptr<SteppedClock> clock_;
};

} // namespace Zemble
