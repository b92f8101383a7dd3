/*
 * Counts frames and their capped durations until the window's time is used up, then reports the
 * rate and starts a new window.
 */
#include "devtools/FPSSampler.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/core/ComponentRegistry.h"
#include "platform/engine/core/Time.h"

ZEMBLE_REGISTER_COMPONENT(FPSSampler)

int FPSSampler::RateOf(int frames, float seconds) {
    // Guards the division; otherwise 5 frames in 2 s is 2.5 and gives 2, while 7 in 2 s is 3.5 and
    // gives 4.
    if (seconds <= 0) return 0;
    // nearbyint rounds halves to even under the default rounding mode.
    return int(std::nearbyint(double(frames) / double(seconds)));
}

void FPSSampler::Awake() {
    accumulated_ = 0;
    frames_ = 0;
    remaining_ = samplePeriod_;
}

void FPSSampler::Update() {
    float dt = std::min(Zemble::Time::unscaledDeltaTime(), thresholdDeltaTime_);
    remaining_ -= dt;
    accumulated_ += dt;
    ++frames_;
    if (remaining_ > 0) return;
    if (!FPSEvent.Empty()) FPSEvent.Invoke(RateOf(frames_, accumulated_));
    // The window restarts even when nobody listens, so a handler added later gets a rate from the
    // current window alone.
    accumulated_ = 0;
    frames_ = 0;
    remaining_ = samplePeriod_;
}
