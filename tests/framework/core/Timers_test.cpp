/*
 * Steps engine time by hand and counts how often repeated and delayed timers run their callbacks
 * in each frame. The timers live in the scheduler, which the fixture clears after each test, and
 * their callbacks add to one shared run counter. A log listener gathers error lines, so the tests
 * can tell a failure that is reported from one that must stay silent. The rest covers the ends of
 * a timer's life: firing, disposal, a cleared scheduler and a task whose target is gone.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "framework/core/DelayTimer.h"
#include "framework/core/RepeatedTimer.h"
#include "framework/core/LogSystem.h"
#include "framework/core/LogZemble.h"
#include "framework/core/Scheduler.h"
#include "platform/engine/base/Debug.h"
#include "platform/engine/base/Errors.h"
#include "platform/engine/core/FrameStepper.h"
#include "platform/engine/core/Time.h"

using Takrel::DelayTimer;
using Takrel::RepeatedTimer;
using Takrel::Scheduler;

namespace {

class TimerTest : public ::testing::Test {
protected:
    void SetUp() override {
        Zemble::Debug::SetConsoleEnabled(false);
        listener_ = Zemble::Debug::AddListener([this](Zemble::LogType type, const std::string& message, const std::string&) {
            if (type == Zemble::LogType::Error) errors.push_back(message);
        });
        Zemble::Time::SetMaximumDeltaTime(10.0f); // long frames stay long
        Takrel::LogSystem::AddAppender(std::make_shared<Takrel::LogZemble>());
        ASSERT_NE(Scheduler::Instance(), nullptr);
    }
    void TearDown() override {
        // The callbacks capture the fixture or a test's locals, so the timers must be gone before
        // those are.
        Scheduler::Clear();
        Takrel::LogSystem::ClearAppenders();
        // The listener captures this fixture and must not outlive it.
        Zemble::Debug::RemoveListener(listener_);
        Zemble::Debug::SetConsoleEnabled(true);
    }
    // Runs frames of `delta` seconds and returns how many runs happened in each.
    std::vector<int> RunsPerFrame(int frameCount, double delta) {
        std::vector<int> out;
        for (int i = 0; i < frameCount; ++i) {
            // The counter is never reset within a test, so each frame's share is the difference
            // across the step.
            int before = runs;
            frames.Step(1, delta);
            out.push_back(runs - before);
        }
        return out;
    }

    Zemble::FrameStepper frames;
    int runs = 0;
    std::vector<std::string> errors;

private:
    int listener_ = 0;
};

} // namespace

TEST_F(TimerTest, RepeatedTimerUnderSteppedTime) {
    struct Case {
        const char* name;
        float delay, interval, speed, timeScale;
        double delta;
        int frames;
        std::vector<int> expected;
    };
    // Frame lengths and intervals other than 0.1 are exact in binary, so the sums hit the limits
    // without rounding. At speed 2 a 0.25 s frame counts as 0.5 s, and a 1 s interval ends in
    // frames 2 and 4. In the last row the 0.5 s delay ends in frame 2 and the 1 s interval four
    // frames later, in frame 6.
    const std::vector<Case> cases = {
        {"interval 0 runs every frame", 0, 0, 1, 1, 0.1, 4, {1, 1, 1, 1}},
        {"1 s interval in frames of 0.25 s", 1, 1, 1, 1, 0.25, 8, {0, 0, 0, 1, 0, 0, 0, 1}},
        {"speed 2 runs twice as often", 1, 1, 2, 1, 0.25, 8, {0, 1, 0, 1, 0, 1, 0, 1}},
        {"speed 0 holds it", 1, 1, 0, 1, 0.5, 4, {0, 0, 0, 0}},
        {"time scale 0 holds it", 1, 1, 1, 0, 0.5, 4, {0, 0, 0, 0}},
        {"a 3 s frame runs once, the next run a full second later", 1, 1, 1, 1, 3.0, 1, {1}},
        {"first run after its own delay", 0.5f, 1, 1, 1, 0.25, 6, {0, 1, 0, 0, 0, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Scheduler::Clear();
        Zemble::Time::SetTimeScale(c.timeScale);
        auto timer = RepeatedTimer::Repeat(c.delay, c.interval, [this] { ++runs; });
        timer->SetSpeed(c.speed);
        EXPECT_EQ(RunsPerFrame(c.frames, c.delta), c.expected);
        timer->Dispose();
        // The time scale is global and TearDown does not restore it, so a row that sets 0 would
        // freeze the timers that come after it.
        Zemble::Time::SetTimeScale(1.0f);
    }

    // No catch-up after a long frame: the run resets the count to a full interval.
    auto timer = RepeatedTimer::Repeat(1.0f, [this] { ++runs; });
    EXPECT_EQ(RunsPerFrame(1, 3.0), std::vector<int>{1});
    EXPECT_FLOAT_EQ(timer->LeftTime(), 1.0f);
    // Three frames use up 0.75 s of the fresh 1 s interval without a run; the fourth completes it.
    EXPECT_EQ(RunsPerFrame(3, 0.25), (std::vector<int>{0, 0, 0}));
    EXPECT_EQ(RunsPerFrame(1, 0.25), std::vector<int>{1});
    EXPECT_FLOAT_EQ(timer->RepeatTime(), 1.0f);
    timer->Dispose();
}

TEST_F(TimerTest, FailingRepeatedCallbackLogsEachRunAndKeepsItsPeriod) {
    auto timer = RepeatedTimer::Repeat(0.5f, [this] {
        ++runs;
        throw Zemble::InvalidOperationException("tick broke");
    });
    // The counter goes up before the throw, so failed runs are counted too. The exception neither
    // leaves the step nor ends the timer: runs come in frames 2 and 4, with one error line for
    // each.
    EXPECT_EQ(RunsPerFrame(4, 0.25), (std::vector<int>{0, 1, 0, 1}));
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[0].find("[RepeatedTimer]"), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("InvalidOperationException: tick broke"), std::string::npos);
    EXPECT_TRUE(timer->IsRunning());
    timer->Dispose();
}

TEST_F(TimerTest, DisposeStopsATimerAndASecondDisposeIsRefused) {
    auto timer = RepeatedTimer::Repeat(0.0f, [this] { ++runs; });
    frames.Step();
    timer->Dispose();
    frames.Step(3);
    EXPECT_EQ(runs, 1);
    EXPECT_THROW(timer->Dispose(), Zemble::ArgumentException);

    // A timer disposing itself from its own callback, holding the only reference.
    std::shared_ptr<RepeatedTimer> self;
    // The callback drops the last outside reference while the timer is still calling it, so the
    // timer has to stay alive until the callback returns.
    self = RepeatedTimer::Repeat(0.0f, [this, &self] {
        ++runs;
        self->Dispose();
        self.reset();
    });
    frames.Step(3);
    // One run from the first timer and one from this one, although three frames were stepped.
    EXPECT_EQ(runs, 2);
    EXPECT_TRUE(errors.empty());

    // After the scheduler dropped its listener, the handle is stale.
    auto cleared = RepeatedTimer::Repeat(1.0f, [] {});
    Scheduler::Clear();
    // The exception type tells the two cases apart: ArgumentException for a handle already
    // disposed, InvalidOperationException for one whose listener the scheduler dropped.
    EXPECT_THROW(cleared->Dispose(), Zemble::InvalidOperationException);
}

TEST_F(TimerTest, DelayTimerFiresOnceThenEnds) {
    // Made and let go of: still fires.
    DelayTimer::Delay(0.0f, [this] { ++runs; });
    EXPECT_EQ(RunsPerFrame(3, 0.1), (std::vector<int>{1, 0, 0}));

    auto timer = DelayTimer::Delay(1.0f, [this] { ++runs; });
    EXPECT_FLOAT_EQ(timer->DelayTime(), 1.0f);
    Zemble::Time::SetTimeScale(0.0f);
    // Frames at time scale 0 use up none of the delay, so the full second is still ahead and ends
    // in the second 0.5 s frame below.
    EXPECT_EQ(RunsPerFrame(3, 0.5), (std::vector<int>{0, 0, 0}));
    Zemble::Time::SetTimeScale(1.0f);
    EXPECT_EQ(RunsPerFrame(3, 0.5), (std::vector<int>{0, 1, 0}));
    EXPECT_FALSE(timer->IsRunning());
    EXPECT_THROW(timer->Dispose(), Zemble::ArgumentException); // fired: nothing to hand back

    auto cancelled = DelayTimer::Delay(0.5f, [this] { ++runs; });
    cancelled->Dispose();
    EXPECT_EQ(RunsPerFrame(3, 0.5), (std::vector<int>{0, 0, 0}));

    DelayTimer::Delay(0.0f, [this] {
        ++runs;
        throw std::runtime_error("late");
    });
    // A throwing callback still counts as the one firing: it is logged once and not tried again in
    // the next frame.
    EXPECT_EQ(RunsPerFrame(2, 0.1), (std::vector<int>{1, 0}));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("[DelayTimer]"), std::string::npos) << errors[0];
    // Fired, cancelled and failed timers must all have removed their frame listeners by now.
    EXPECT_EQ(Scheduler::FrameListenerCount(), 0u);
}

namespace {
// It is a std::runtime_error too, and the DelayTimer test above expects a plain one to be logged.
// Only the TargetDisposed base marks this one as a quiet stop.
struct GoneTarget : std::runtime_error, Zemble::TargetDisposed {
    GoneTarget() : std::runtime_error("LuaFunction has been disposed"), Zemble::TargetDisposed(&kOwner) {}
    // Only the address matters, as the identity of the owner; the value is not read.
    static inline int kOwner = 0;
};
} // namespace

// A timer whose task belongs to a disposed Lua state stops, without an error line.
TEST_F(TimerTest, ATaskOfADisposedStateStopsItsTimerWithoutAnError) {
    int calls = 0;
    auto repeated = RepeatedTimer::Repeat(0.1f, 0.1f, [&] {
        ++calls;
        throw GoneTarget();
    });
    auto delayed = DelayTimer::Delay(0.1f, [&] {
        ++calls;
        throw GoneTarget();
    });
    // Taken while both timers are registered, so the count must fall by exactly two.
    std::size_t listeners = Scheduler::FrameListenerCount();
    RunsPerFrame(10, 0.1);
    // One call from each timer: the repeated one, due about every frame, must stop after its first
    // throw.
    EXPECT_EQ(calls, 2);
    // The streamed part is evaluated only if the check fails, so front() is not called on an empty
    // vector.
    EXPECT_TRUE(errors.empty()) << errors.front();
    EXPECT_EQ(Scheduler::FrameListenerCount(), listeners - 2);
}
