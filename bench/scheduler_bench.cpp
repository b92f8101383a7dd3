// Cost of the scheduler's frame listeners and posted tasks against a bare std::function loop
// doing the same work, measured in the same run. Each benchmark reports ns per callback for
// both and their ratio (aims: listeners under 2x, posts near an uncontended mutex).
#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <new>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include "framework/core/Scheduler.h"
#include "framework/native/SdkScheduler.h"
#include "platform/engine/base/Debug.h"
#include "platform/engine/core/FrameStepper.h"

using Takrel::Scheduler;
using Takrel::SdkScheduler;

// Counts heap allocations, to show that a steady frame pass makes none.
#include "support/CountingNew.inc"

namespace {

using Clock = std::chrono::steady_clock;

double Ns(Clock::duration d) { return std::chrono::duration<double, std::nano>(d).count(); }

// The cost of a frame with nothing scheduled, to take out of the frame measurements.
double EmptyFrameNs(Zemble::FrameStepper& frames) {
    constexpr int kFrames = 200;
    frames.Step(20);
    auto t0 = Clock::now();
    frames.Step(kFrames);
    return Ns(Clock::now() - t0) / kFrames;
}

void Report(benchmark::State& state, double schedulerNs, double bareNs, double calls) {
    state.counters["ns_per_call"] = schedulerNs / calls;
    state.counters["bare_ns_per_call"] = bareNs / calls;
    state.counters["ratio"] = bareNs > 0 ? schedulerNs / bareNs : 0;
}

void BM_FrameListenersVsBareLoop(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    Zemble::FrameStepper frames;
    Scheduler::Instance();
    double emptyFrame = EmptyFrameNs(frames);

    volatile long counter = 0;
    std::vector<std::function<void()>> bare;
    for (int i = 0; i < n; ++i) {
        Scheduler::AddFrameListener([&counter] { counter = counter + 1; });
        bare.emplace_back([&counter] { counter = counter + 1; });
    }
    double schedulerNs = 0, bareNs = 0, calls = 0;
    for (auto _ : state) {
        auto t0 = Clock::now();
        frames.Step();
        auto t1 = Clock::now();
        for (auto& f : bare) f();
        auto t2 = Clock::now();
        schedulerNs += Ns(t1 - t0) - emptyFrame;
        bareNs += Ns(t2 - t1);
        calls += n;
    }
    Report(state, schedulerNs, bareNs, calls);
    Scheduler::Clear();
}
BENCHMARK(BM_FrameListenersVsBareLoop)->Arg(1000)->Arg(10000);

void BM_PostedTasksVsBareLoop(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    Zemble::FrameStepper frames;
    Scheduler::Instance();
    double emptyFrame = EmptyFrameNs(frames);

    volatile long counter = 0;
    std::vector<std::function<void()>> bare;
    bare.reserve(static_cast<std::size_t>(n));
    std::mutex mutex;
    double schedulerNs = 0, bareNs = 0, mutexNs = 0, calls = 0;
    for (auto _ : state) {
        auto t0 = Clock::now();
        for (int i = 0; i < n; ++i) Scheduler::PostTask([&counter] { counter = counter + 1; });
        frames.Step();
        auto t1 = Clock::now();
        for (int i = 0; i < n; ++i) bare.emplace_back([&counter] { counter = counter + 1; });
        for (auto& f : bare) f();
        bare.clear();
        auto t2 = Clock::now();
        // The same with an uncontended lock around each push: what a post is aimed at.
        for (int i = 0; i < n; ++i) {
            std::lock_guard lock(mutex);
            bare.emplace_back([&counter] { counter = counter + 1; });
        }
        for (auto& f : bare) f();
        bare.clear();
        auto t3 = Clock::now();
        schedulerNs += Ns(t1 - t0) - emptyFrame;
        bareNs += Ns(t2 - t1);
        mutexNs += Ns(t3 - t2);
        calls += n;
    }
    Report(state, schedulerNs, bareNs, calls);
    state.counters["mutex_ns_per_call"] = mutexNs / calls;
    state.counters["ratio_to_mutex"] = mutexNs > 0 ? schedulerNs / mutexNs : 0;
}
BENCHMARK(BM_PostedTasksVsBareLoop)->Arg(1000)->Arg(10000);

// Allocations per frame that the scheduler adds to an engine frame, with listeners, a posted
// and a next-frame task every frame (all small callbacks): expected 0 once warmed up.
void BM_SteadyFramePassAllocations(benchmark::State& state) {
    Zemble::FrameStepper frames;
    auto perFrame = [&frames](int count) {
        long before = testsupport::allocations.load();
        frames.Step(count);
        return static_cast<double>(testsupport::allocations.load() - before) / count;
    };
    frames.Step(20);
    double engineOnly = perFrame(200);

    Scheduler::Instance();
    volatile long counter = 0;
    for (int i = 0; i < 100; ++i) Scheduler::AddFrameListener([&counter] { counter = counter + 1; });
    Scheduler::AddFrameListener([&counter] {
        Scheduler::PostTask([&counter] { counter = counter + 1; });
        Scheduler::Delay([&counter] { counter = counter + 1; });
    });
    frames.Step(20);
    double withScheduler = 0;
    for (auto _ : state) withScheduler = perFrame(200);
    state.counters["scheduler_allocations_per_frame"] = withScheduler - engineOnly;
    Scheduler::Clear();
}
BENCHMARK(BM_SteadyFramePassAllocations)->Iterations(5);

// The bridge's pump: tasks posted (as the Java callbacks do) and drained in one frame, against
// a plain loop over the same std::functions (aim: within 2x, as for the Scheduler).
void BM_SdkPostedTasksVsBareLoop(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    Zemble::FrameStepper frames;
    SdkScheduler::CheckInstance();
    double emptyFrame = EmptyFrameNs(frames);

    volatile long counter = 0;
    std::vector<std::function<void()>> bare;
    bare.reserve(static_cast<std::size_t>(n));
    std::mutex mutex;
    double schedulerNs = 0, bareNs = 0, mutexNs = 0, calls = 0;
    for (auto _ : state) {
        auto t0 = Clock::now();
        for (int i = 0; i < n; ++i) SdkScheduler::PostTask([&counter] { counter = counter + 1; });
        frames.Step();
        auto t1 = Clock::now();
        for (int i = 0; i < n; ++i) bare.emplace_back([&counter] { counter = counter + 1; });
        for (auto& f : bare) f();
        bare.clear();
        auto t2 = Clock::now();
        for (int i = 0; i < n; ++i) {
            std::lock_guard lock(mutex);
            bare.emplace_back([&counter] { counter = counter + 1; });
        }
        for (auto& f : bare) f();
        bare.clear();
        auto t3 = Clock::now();
        schedulerNs += Ns(t1 - t0) - emptyFrame;
        bareNs += Ns(t2 - t1);
        mutexNs += Ns(t3 - t2);
        calls += n;
    }
    Report(state, schedulerNs, bareNs, calls);
    state.counters["mutex_ns_per_call"] = mutexNs / calls;
    state.counters["ratio_to_mutex"] = mutexNs > 0 ? schedulerNs / mutexNs : 0;
}
BENCHMARK(BM_SdkPostedTasksVsBareLoop)->Arg(10000);

// Four threads posting at once (Java calls back on several threads), then one frame drains.
void BM_SdkPostFromFourThreads(benchmark::State& state) {
    const int perThread = static_cast<int>(state.range(0)) / 4;
    Zemble::FrameStepper frames;
    SdkScheduler::CheckInstance();
    std::atomic<long> counter{0};
    double postNs = 0, drainNs = 0, calls = 0;
    for (auto _ : state) {
        auto t0 = Clock::now();
        std::vector<std::thread> threads;
        for (int t = 0; t < 4; ++t)
            threads.emplace_back([&] {
                for (int i = 0; i < perThread; ++i)
                    SdkScheduler::PostTask([&counter] { counter.fetch_add(1, std::memory_order_relaxed); });
            });
        for (auto& thread : threads) thread.join();
        auto t1 = Clock::now();
        frames.Step();
        auto t2 = Clock::now();
        postNs += Ns(t1 - t0);
        drainNs += Ns(t2 - t1);
        calls += 4.0 * perThread;
    }
    state.counters["post_ns_per_task"] = postNs / calls;
    state.counters["drain_ns_per_task"] = drainNs / calls;
    if (counter.load() != static_cast<long>(calls)) state.SkipWithError("posted tasks were lost");
}
BENCHMARK(BM_SdkPostFromFourThreads)->Arg(10000);

} // namespace
