/*
 * Steps a controlled clock through frames of different lengths and time scales, and checks the
 * scaled, unscaled and real-time readings of Time.
 */
#include <gtest/gtest.h>

#include "platform/engine/base/Errors.h"
#include "platform/engine/core/FrameStepper.h"
#include "platform/engine/core/Time.h"

using namespace Zemble;

TEST(Time, ClocksFollowTheSteppedClockAndTheScale) {
    FrameStepper frames;
    EXPECT_EQ(Time::frameCount(), 0);
    struct Row {
        float scale;
        double delta;
        float deltaTime, unscaledDelta, time, unscaledTime;
    };
    // Deltas chosen exact in binary so sums compare exactly.
    const Row rows[] = {
        {1.0f, 0.125, 0.125f, 0.125f, 0.125f, 0.125f},
        {0.5f, 0.25, 0.125f, 0.25f, 0.25f, 0.375f},
        {0.0f, 0.25, 0.0f, 0.25f, 0.25f, 0.625f},
        {2.0f, 1.0, 0.6666667f, 0.3333333f, 0.9166667f, 0.9583333f},  // capped at maximumDeltaTime
    };
    int frame = 0;
    // The totals carry over from row to row. In the last one a delta of 1.0 is capped to 0.3333
    // and doubled by the scale to 0.6667, so time goes from 0.25 to 0.9167 and unscaledTime from
    // 0.625 to 0.9583.
    for (const Row& r : rows) {
        Time::SetTimeScale(r.scale);
        frames.Step(1, r.delta);
        ++frame;
        EXPECT_EQ(Time::frameCount(), frame);
        EXPECT_NEAR(Time::deltaTime(), r.deltaTime, 1e-6) << "frame " << frame;
        EXPECT_NEAR(Time::unscaledDeltaTime(), r.unscaledDelta, 1e-6) << "frame " << frame;
        EXPECT_NEAR(Time::time(), r.time, 1e-6) << "frame " << frame;
        EXPECT_NEAR(Time::unscaledTime(), r.unscaledTime, 1e-6) << "frame " << frame;
    }
    // Real time is read from the clock, also between frames, and ignores the cap and scale.
    EXPECT_DOUBLE_EQ(Time::realtimeSinceStartupAsDouble(), 1.625);
    frames.AdvanceClock(2.0);
    EXPECT_DOUBLE_EQ(Time::realtimeSinceStartupAsDouble(), 3.625);
    EXPECT_THROW(Time::SetTimeScale(-1.0f), ArgumentException);
    // The rejected value leaves the last row's scale in place.
    EXPECT_FLOAT_EQ(Time::timeScale(), 2.0f);
}
