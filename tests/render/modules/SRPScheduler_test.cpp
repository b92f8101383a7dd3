/*
 * Exercises the scheduler that runs frame listeners and then posted tasks on each Update, logs
 * what they throw and carries on. Tasks may come from other threads, but they run inside Update.
 * Further cases cover disposal, the host that runs coroutines, and the hook that lets the engine's
 * frame loop call the scheduler while the engine is marked as running. The scheduler is a
 * singleton, so the fixture initialises it before each test, then disposes it and clears the host
 * and the running flag afterwards.
 */
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "platform/engine/base/Errors.h"
#include "platform/engine/core/Application.h"
#include "platform/engine/core/Engine.h"
#include "render/modules/SRPScheduler.h"
#include "support/LogCapture.h"

using Vesk::Rendering::SRP::Modules::NetTaskScheduler;
using Vesk::Rendering::SRP::Modules::SRPScheduler;

namespace {

// The scheduler member is a reference to the shared instance, so whatever a test leaves in it
// would reach the next one without the Dispose in the destructor.
class SRPSchedulerTest : public ::testing::Test {
protected:
    SRPSchedulerTest() { scheduler.Initialize(); }
    ~SRPSchedulerTest() override {
        scheduler.Dispose();
        SRPScheduler::SetRoutineHost(nullptr, nullptr);
        SRPScheduler::SetEngineRunning(false);
    }
    SRPScheduler& scheduler = SRPScheduler::Instance();
    testsupport::LogCapture log;
    std::vector<std::string> calls;
};

} // namespace

TEST_F(SRPSchedulerTest, InstanceStartsInitialised) {
    EXPECT_TRUE(scheduler.IsInitialized());
    EXPECT_EQ(&SRPScheduler::Instance(), &scheduler);
}

// A listener that throws is removed after its first run: the first Update gives a, bad, c and the
// second just a, c, which leaves two listeners and one logged error.
TEST_F(SRPSchedulerTest, AFailingListenerRunsOnceIsLoggedAndTheOthersStillRun) {
    scheduler.AddFrameListener([this] { calls.push_back("a"); });
    scheduler.AddFrameListener([this] {
        calls.push_back("bad");
        throw Zemble::InvalidOperationException("listener broke");
    });
    scheduler.AddFrameListener([this] { calls.push_back("c"); });
    scheduler.Update();
    scheduler.Update();
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "bad", "c", "a", "c"}));
    EXPECT_EQ(log.Errors(), std::vector<std::string>{"InvalidOperationException: listener broke"});
    EXPECT_EQ(scheduler.FrameListenerCount(), 2);
}

TEST_F(SRPSchedulerTest, ListenersRunBeforeTasksAndTasksRunInPostingOrder) {
    scheduler.AddFrameListener([this] { calls.push_back("listener"); });
    scheduler.PostTask([this] { calls.push_back("t1"); });
    scheduler.PostTask([this] {
        calls.push_back("t2");
        throw Zemble::ArgumentException("task broke");
    });
    scheduler.PostTask([this] {
        calls.push_back("t3");
        // Posting from inside a running task is allowed. The new task waits for the next pass, so
        // a task that posts itself again cannot keep one Update going forever.
        scheduler.PostTask([this] { calls.push_back("posted by t3"); });
    });
    scheduler.Update();
    EXPECT_EQ(calls, (std::vector<std::string>{"listener", "t1", "t2", "t3"}));
    EXPECT_TRUE(log.Contains("ArgumentException: task broke"));
    scheduler.Update();
    EXPECT_EQ(calls.back(), "posted by t3") << "a task posted during the pass runs in the next one";
    // Four calls from the first pass, then the listener and the late task from the second, make
    // six.
    EXPECT_EQ(calls.size(), 6u);
}

TEST_F(SRPSchedulerTest, TasksPostedFromOtherThreadsRunInTheNextUpdate) {
    std::vector<int> seen;
    std::vector<std::thread> workers;
    for (int t = 0; t < 4; ++t)
        workers.emplace_back([this, t, &seen] {
            // The workers only post; the pushes to seen happen later inside Update on the test's
            // thread, so the vector needs no lock. Four threads with 250 posts each give the 1000
            // expected below.
            for (int i = 0; i < 250; ++i) scheduler.PostTask([&seen, t] { seen.push_back(t); });
        });
    for (auto& worker : workers) worker.join();
    EXPECT_EQ(scheduler.PostedTaskCount(), 1000);
    scheduler.Update();
    EXPECT_EQ(seen.size(), 1000u);
    EXPECT_EQ(scheduler.PostedTaskCount(), 0);
}

// The handles are captured by reference because each is assigned only when AddFrameListener
// returns; the listeners read them later, during Update.
TEST_F(SRPSchedulerTest, ListenersMayRemoveThemselvesAndOthersDuringTheWalk) {
    NetTaskScheduler::ListenerHandle first, second, third;
    first = scheduler.AddFrameListener([&] {
        calls.push_back("first");
        scheduler.RemoveFrameListener(first);
        // The second listener is removed before the walk reaches it, so it does not run even in
        // this same pass.
        scheduler.RemoveFrameListener(second);
    });
    second = scheduler.AddFrameListener([&] { calls.push_back("second"); });
    third = scheduler.AddFrameListener([&] {
        calls.push_back("third");
        scheduler.AddFrameListener([&] { calls.push_back("added"); });
    });
    scheduler.Update();
    // The listener added behind the last node comes after the successor already read: next frame.
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "third"}));
    calls.clear();
    // The third listener adds another one on each run, so it is removed first and the next pass
    // shows the added one alone.
    scheduler.RemoveFrameListener(third);
    scheduler.Update();
    EXPECT_EQ(calls, (std::vector<std::string>{"added"}));
}

// Dispose drops waiting listeners and tasks without running them, a second Dispose is harmless,
// and Initialize brings none of them back.
TEST_F(SRPSchedulerTest, DisposeEmptiesEverythingOnceAndInitializeStartsAfresh) {
    scheduler.AddFrameListener([this] { calls.push_back("listener"); });
    scheduler.PostTask([this] { calls.push_back("task"); });
    scheduler.Dispose();
    EXPECT_FALSE(scheduler.IsInitialized());
    scheduler.Dispose();
    scheduler.Initialize();
    scheduler.Update();
    EXPECT_TRUE(calls.empty());
    scheduler.PostTask([this] { calls.push_back("after"); });
    scheduler.Update();
    EXPECT_EQ(calls, std::vector<std::string>{"after"});
}

TEST_F(SRPSchedulerTest, EngineUpdateRunsOnlyWhileTheEngineIsRunning) {
    scheduler.PostTask([this] { calls.push_back("task"); });
    SRPScheduler::SetEngineRunning(false);
    scheduler.EngineUpdate();
    // The refused update leaves the task in the queue, and it runs once the engine is marked as
    // running.
    EXPECT_TRUE(calls.empty());
    SRPScheduler::SetEngineRunning(true);
    scheduler.EngineUpdate();
    EXPECT_EQ(calls, std::vector<std::string>{"task"});
}

TEST_F(SRPSchedulerTest, RoutinesNeedThePipelineEngine) {
    auto routine = []() -> Zemble::Coroutine { co_return; };
    // With no host set there is nothing to run the routine, and the caller gets an invalid handle
    // instead of an exception.
    EXPECT_FALSE(scheduler.RunCoroutine(routine()).valid());
    int started = 0, stopped = 0;
    // This host just counts: it does not run the coroutine and returns an empty handle.
    SRPScheduler::SetRoutineHost(
        [&started](Zemble::Coroutine) {
            ++started;
            return Zemble::CoroutineHandle();
        },
        [&stopped] { ++stopped; });
    scheduler.RunCoroutine(routine());
    EXPECT_EQ(started, 1);
    Zemble::Application::SetIsPlaying(false);
    scheduler.Dispose();
    EXPECT_EQ(stopped, 0) << "outside play mode there is no engine component to stop";
    // The scheduler has to be initialised again, since disposing one that is already disposed
    // would not reach the stop function.
    scheduler.Initialize();
    Zemble::Application::SetIsPlaying(true);
    scheduler.Dispose();
    Zemble::Application::SetIsPlaying(false);
    EXPECT_EQ(stopped, 1) << "disposing stops the routines on the engine component";
}

TEST_F(SRPSchedulerTest, TheFrameLoopDrivesItWhileTheEngineRuns) {
    Zemble::Engine::Reset();
    Zemble::Engine::SetClock(std::make_shared<Zemble::SteppedClock>());
    SRPScheduler::DriveFromFrameLoop();
    // If the second call added another hook, the two running steps below would give four runs
    // instead of two.
    SRPScheduler::DriveFromFrameLoop();  // once only
    int runs = 0;
    scheduler.AddFrameListener([&runs] { ++runs; });
    Zemble::Engine::Step();
    // The hook is in place, but the engine is not marked as running, so the step does not reach
    // the listener.
    EXPECT_EQ(runs, 0);
    SRPScheduler::SetEngineRunning(true);
    Zemble::Engine::Step();
    Zemble::Engine::Step();
    EXPECT_EQ(runs, 2);
    Zemble::Engine::Reset();  // drops the hook
    Zemble::Engine::Step();
    EXPECT_EQ(runs, 2);
    // An engine reset removes the hook but not the listener, and the scheduler has to notice that
    // the hook is gone for this call to install it again. The count then goes from 2 to 3.
    SRPScheduler::DriveFromFrameLoop();
    Zemble::Engine::Step();
    EXPECT_EQ(runs, 3);
    SRPScheduler::StopDrivingFromFrameLoop();
    Zemble::Engine::Step();
    EXPECT_EQ(runs, 3);
    Zemble::Engine::Reset();
}
