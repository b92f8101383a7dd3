// Jobs against the plain code they replace, measured in the same run:
// - a parallel-for over 1,000,000 light items against the same loop on one thread (aim: at
//   least 3x faster on 8 cores); counter "speedup" = single-thread time / parallel time, and
//   "split_speedup" the same for the loop cut by hand over fresh threads, which shows what the
//   machine gives at the moment (a loaded machine caps both);
// - scheduling and completing an empty job against std::async of an empty lambda (aim:
//   cheaper); counter "ratio" = job time / async time.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <future>
#include <thread>
#include <vector>

#include "platform/engine/jobs/JobHandle.h"
#include "platform/engine/jobs/Jobs.h"
#include "platform/engine/jobs/NativeArray.h"

using namespace Zemble;

namespace {

using Clock = std::chrono::steady_clock;

double Ns(Clock::duration d) { return std::chrono::duration<double, std::nano>(d).count(); }

struct LightItem {
    float x, y, z;
    float range;
};

// How strongly each point light reaches the origin: a handful of operations per item.
struct Attenuate {
    NativeArray<LightItem> lights;
    NativeArray<float> strength;
    void Execute(int index) {
        const LightItem& light = static_cast<const NativeArray<LightItem>&>(lights)[index];
        float distance = std::sqrt(light.x * light.x + light.y * light.y + light.z * light.z);
        float falloff = 1.0f - distance / light.range;
        strength[index] = falloff > 0.0f ? falloff * falloff / (1.0f + 25.0f * distance * distance) : 0.0f;
    }
    void Declare(JobAccess& access) const { access.Read(lights).Write(strength); }
};

void BM_ParallelForLightItemsVsSingleThread(benchmark::State& state) {
    constexpr int kItems = 1'000'000;
    const int batch = static_cast<int>(state.range(0));
    NativeArray<LightItem> lights(kItems, Allocator::Persistent);
    NativeArray<float> strength(kItems, Allocator::Persistent);
    for (int i = 0; i < kItems; ++i) lights[i] = {float(i % 97), float(i % 31) * 0.5f, float(i % 13), 60.0f + float(i % 7)};
    Attenuate job{lights, strength};
    Jobs::ScheduleParallelFor(job, kItems, batch).Complete();  // workers started and warm

    const int threadCount = Jobs::WorkerCount() + 1;
    double parallelNs = 0, singleNs = 0, splitNs = 0;
    for (auto _ : state) {
        auto t0 = Clock::now();
        Jobs::ScheduleParallelFor(job, kItems, batch).Complete();
        auto t1 = Clock::now();
        for (int i = 0; i < kItems; ++i) job.Execute(i);
        auto t2 = Clock::now();
        {
            std::vector<std::jthread> threads;
            for (int t = 0; t < threadCount; ++t)
                threads.emplace_back([&job, t, threadCount] {
                    Attenuate local = job;
                    for (int i = kItems / threadCount * t, end = t == threadCount - 1 ? kItems : i + kItems / threadCount;
                         i < end; ++i)
                        local.Execute(i);
                });
        }
        auto t3 = Clock::now();
        benchmark::DoNotOptimize(strength[kItems - 1]);
        parallelNs += Ns(t1 - t0);
        singleNs += Ns(t2 - t1);
        splitNs += Ns(t3 - t2);
    }
    double n = static_cast<double>(state.iterations());
    state.counters["parallel_ms"] = parallelNs / n / 1e6;
    state.counters["single_ms"] = singleNs / n / 1e6;
    state.counters["speedup"] = parallelNs > 0 ? singleNs / parallelNs : 0;
    state.counters["split_speedup"] = splitNs > 0 ? singleNs / splitNs : 0;
    state.counters["workers"] = Jobs::WorkerCount();
    lights.Dispose();
    strength.Dispose();
}
BENCHMARK(BM_ParallelForLightItemsVsSingleThread)->Arg(64)->Arg(1024)->Unit(benchmark::kMillisecond);

struct Empty {
    void Execute() {}
};

void BM_EmptyJobVsAsync(benchmark::State& state) {
    constexpr int kRounds = 200;
    Jobs::Schedule(Empty{}).Complete();
    double jobNs = 0, asyncNs = 0;
    for (auto _ : state) {
        auto t0 = Clock::now();
        for (int i = 0; i < kRounds; ++i) Jobs::Schedule(Empty{}).Complete();
        auto t1 = Clock::now();
        for (int i = 0; i < kRounds; ++i) std::async(std::launch::async, [] {}).get();
        auto t2 = Clock::now();
        jobNs += Ns(t1 - t0);
        asyncNs += Ns(t2 - t1);
    }
    double calls = static_cast<double>(state.iterations()) * kRounds;
    state.counters["job_ns"] = jobNs / calls;
    state.counters["async_ns"] = asyncNs / calls;
    state.counters["ratio"] = asyncNs > 0 ? jobNs / asyncNs : 0;
}
BENCHMARK(BM_EmptyJobVsAsync);

} // namespace
