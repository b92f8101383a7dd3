/*
 * Advances the game clocks once per frame and deals the scaled time out in fixed steps. BeginFrame
 * feeds an accumulator, and each BeginFixedStep call takes one step from it until it returns
 * false, which also puts the frame's own deltaTime back.
 */
#include "platform/engine/core/Time.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/engine/core/Engine.h"
#include "platform/engine/base/Errors.h"

namespace Zemble {

float Time::realtimeSinceStartup() { return static_cast<float>(Engine::RealtimeSinceStartup()); }
double Time::realtimeSinceStartupAsDouble() { return Engine::RealtimeSinceStartup(); }

void Time::SetTimeScale(float scale) {
    // Written as a negated >= so that NaN, which fails every ordered comparison, is refused too.
    if (!(scale >= 0.0f) || !std::isfinite(scale))
        throw ArgumentException("Time::SetTimeScale: the time scale must be a finite value of 0 or more (was " +
                                std::to_string(scale) + ")");
    timeScale_ = scale;
}

void Time::SetMaximumDeltaTime(float seconds) {
    if (!(seconds > 0.0f)) throw ArgumentException("Time::SetMaximumDeltaTime: the value must be above 0");
    maximumDeltaTime_ = seconds;
}

void Time::SetFixedDeltaTime(float seconds) {
    if (!(seconds > 0.0f) || !std::isfinite(seconds))
        throw ArgumentException("Time::SetFixedDeltaTime: the step must be a finite value above 0");
    fixedDeltaTime_ = seconds;
}

bool Time::BeginFixedStep() {
    // Saved at the first step only: at later ones deltaTime_ already holds the step length and
    // would overwrite the frame's value.
    if (!inFixedTimeStep_) frameDeltaTime_ = deltaTime_;
    // A little slack so that 0.1 s of frames make 5 steps of 0.02 s despite rounding.
    double step = fixedDeltaTime_;
    // With a step of 0.02, an accumulator of 0.01999999 plus the slack of 0.00000002 still counts
    // as a full step; the max below then turns the tiny negative rest into 0.
    if (fixedAccumulator_ + 1e-6 * step < step) {
        EndFixedSteps();
        return false;
    }
    fixedAccumulator_ = std::max(0.0, fixedAccumulator_ - step);
    fixedTime_ += step;
    inFixedTimeStep_ = true;
    deltaTime_ = fixedDeltaTime_;
    return true;
}

void Time::EndFixedSteps() {
    if (inFixedTimeStep_) deltaTime_ = frameDeltaTime_;
    inFixedTimeStep_ = false;
}

void Time::Reset() {
    fixedTime_ = 0;
    fixedAccumulator_ = 0;
    frameDeltaTime_ = 0;
    inFixedTimeStep_ = false;
    deltaTime_ = 0;
    unscaledDeltaTime_ = 0;
    time_ = 0;
    unscaledTime_ = 0;
    levelLoadTime_ = 0;
    frameCount_ = 0;
    timeScale_ = 1;
    maximumDeltaTime_ = 1.0f / 3.0f;
    fixedDeltaTime_ = 0.02f;
}

void Time::BeginFrame(double realElapsed) {
    // Elapsed time below 0 counts as 0, and the cap applies before the scale: 2 s at scale 0.5
    // under the default cap gives about 0.333 unscaled and 0.167 scaled.
    double unscaled = std::clamp(realElapsed, 0.0, static_cast<double>(maximumDeltaTime_));
    unscaledDeltaTime_ = static_cast<float>(unscaled);
    deltaTime_ = static_cast<float>(unscaled * timeScale_);
    time_ += static_cast<double>(deltaTime_);
    unscaledTime_ += unscaled;
    fixedAccumulator_ += static_cast<double>(deltaTime_);
    ++frameCount_;
}

} // namespace Zemble
