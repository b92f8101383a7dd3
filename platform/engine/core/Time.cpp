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
    if (!(scale >= 0.0f) || !std::isfinite(scale))
        throw ArgumentException("Time::SetTimeScale: the time scale must be a finite value of 0 or more (was " +
                                std::to_string(scale) + ")");
    timeScale_ = scale;
}

void Time::SetMaximumDeltaTime(float seconds) {
    if (!(seconds > 0.0f)) throw ArgumentException("Time::SetMaximumDeltaTime: the value must be above 0");
    maximumDeltaTime_ = seconds;
}

void Time::Reset() {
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
    double unscaled = std::clamp(realElapsed, 0.0, static_cast<double>(maximumDeltaTime_));
    unscaledDeltaTime_ = static_cast<float>(unscaled);
    deltaTime_ = static_cast<float>(unscaled * timeScale_);
    time_ += static_cast<double>(deltaTime_);
    unscaledTime_ += unscaled;
    ++frameCount_;
}

} // namespace Zemble
