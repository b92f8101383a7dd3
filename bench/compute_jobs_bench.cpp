// Jobs against the plain code they replace, measured in the same run:
// - a parallel-for over 1,000,000 light items against the same loop on one thread (aim: at
//   least 3x faster on 8 cores); counter "speedup" = single-thread time / parallel time, and
//   "split_speedup" the same for the loop cut by hand over fresh threads, which shows what the
//   machine gives at the moment (a loaded machine caps both);
// - scheduling and completing an empty job against std::async of an empty lambda (aim:
//   cheaper); counter "ratio" = job time / async time;
// - a frustum-cull kernel over 100,000 boxes in groups of 64, dispatched from a command buffer
//   and run on one thread, against the same loop over plain arrays (aim: within 1.3x);
//   counter "ratio" = dispatch time / direct time.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <future>
#include <thread>
#include <vector>

#include "platform/engine/assets/ComputeBuffer.h"
#include "platform/engine/assets/ComputeShader.h"
#include "platform/engine/core/Object.h"
#include "platform/engine/jobs/JobHandle.h"
#include "platform/engine/jobs/Jobs.h"
#include "platform/engine/jobs/NativeArray.h"
#include "platform/engine/render/CommandBuffer.h"
#include "platform/engine/render/ComputeKernels.h"
#include "platform/engine/render/FrameLog.h"
#include "platform/engine/render/Graphics.h"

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
    // The strength falls to zero at the light's range, and the comparison keeps anything beyond it
    // from becoming positive again through the square. At distance 5 with range 10, falloff is 0.5
    // and the result 0.25 / 626, about 0.0004.
    void Execute(int index) {
        const LightItem& light = static_cast<const NativeArray<LightItem>&>(lights)[index];
        float distance = std::sqrt(light.x * light.x + light.y * light.y + light.z * light.z);
        float falloff = 1.0f - distance / light.range;
        strength[index] = falloff > 0.0f ? falloff * falloff / (1.0f + 25.0f * distance * distance) : 0.0f;
    }
    // Has to match what Execute touches: lights is only read, strength only written. An array
    // added there needs its entry here.
    void Declare(JobAccess& access) const { access.Read(lights).Write(strength); }
};

void BM_ParallelForLightItemsVsSingleThread(benchmark::State& state) {
    constexpr int kItems = 1'000'000;
    const int batch = static_cast<int>(state.range(0));
    NativeArray<LightItem> lights(kItems, Allocator::Persistent);
    NativeArray<float> strength(kItems, Allocator::Persistent);
    // x reaches 96 while the range stays between 60 and 66, so some lights fall out of reach and
    // both outcomes of the falloff test occur.
    for (int i = 0; i < kItems; ++i) lights[i] = {float(i % 97), float(i % 31) * 0.5f, float(i % 13), 60.0f + float(i % 7)};
    Attenuate job{lights, strength};
    Jobs::ScheduleParallelFor(job, kItems, batch).Complete();  // workers started and warm

    // One thread more than there are workers. In the hand-cut loop the calling thread does no
    // items itself; it starts the others and waits.
    const int threadCount = Jobs::WorkerCount() + 1;
    double parallelNs = 0, singleNs = 0, splitNs = 0;
    for (auto _ : state) {
        auto t0 = Clock::now();
        Jobs::ScheduleParallelFor(job, kItems, batch).Complete();
        auto t1 = Clock::now();
        for (int i = 0; i < kItems; ++i) job.Execute(i);
        auto t2 = Clock::now();
        {
            // The jthread destructors join at the end of this block, so t3 is read only after
            // every slice is done. Starting and joining the threads is therefore part of the split
            // time.
            std::vector<std::jthread> threads;
            for (int t = 0; t < threadCount; ++t)
                threads.emplace_back([&job, t, threadCount] {
                    Attenuate local = job;
                    // The last thread runs to kItems to pick up the remainder of the division.
                    // With 3 threads the slices start at 0, 333333 and 666666, and the last one
                    // holds 333334 items.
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
    // Persistent arrays are released by hand, which is only right once every job has completed and
    // every thread has been joined.
    lights.Dispose();
    strength.Dispose();
}
BENCHMARK(BM_ParallelForLightItemsVsSingleThread)->Arg(64)->Arg(1024)->Unit(benchmark::kMillisecond);

struct Empty {
    void Execute() {}
};

// Each round waits for its job before scheduling the next, so the figure is a full round trip and
// not the throughput of a filled queue. The one job before the loop keeps first-use costs out of
// the timing.
void BM_EmptyJobVsAsync(benchmark::State& state) {
    constexpr int kRounds = 200;
    Jobs::Schedule(Empty{}).Complete();
    double jobNs = 0, asyncNs = 0;
    for (auto _ : state) {
        auto t0 = Clock::now();
        for (int i = 0; i < kRounds; ++i) Jobs::Schedule(Empty{}).Complete();
        auto t1 = Clock::now();
        // The explicit policy matters: the default one may defer the lambda and run it inside
        // get() on the calling thread, with no thread involved.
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

// Eight floats, 32 bytes, with the fourth of each group left at 0 and unread by the test. sizeof
// this type is the buffer's stride, and the kernel loads the same type back.
struct CullBox {
    float center[4];
    float extents[4];
};
struct CullPlane {
    float n[3];
    float d;
};

// Both sides of the comparison call this, so they differ only in how boxes are fetched and results
// stored. It returns at the first plane that excludes the box. For normal (0, 0, 1), d 60 and z
// extent 0.5, a centre at z = -60 gives 0 + 0.5 and passes, while z = -61 gives -1 + 0.5 and is
// culled.
inline bool InFrustum(const CullBox& b, const CullPlane* planes) {
    for (int p = 0; p < 6; ++p) {
        const CullPlane& pl = planes[p];
        float dist = pl.n[0] * b.center[0] + pl.n[1] * b.center[1] + pl.n[2] * b.center[2] + pl.d;
        float radius = std::abs(pl.n[0]) * b.extents[0] + std::abs(pl.n[1]) * b.extents[1] + std::abs(pl.n[2]) * b.extents[2];
        if (dist + radius < 0) return false;
    }
    return true;
}

// Called for a whole group, so it loops over the group's threads itself. The ids are static and
// are built only on the first call.
void CullGroup(const ComputeKernelContext& k) {
    static const PropertyId boxesId("_Boxes"), planesId("_Planes"), visibleId("_Visible"), countId("_Count");
    ComputeBufferView boxes = k.Buffer(boxesId), planes = k.Buffer(planesId), visible = k.Buffer(visibleId);
    int count = k.Int(countId);
    CullPlane local[6];
    // Copied once per group, so the box loop does not load the planes again for every box.
    for (int p = 0; p < 6; ++p) local[p] = planes.Load<CullPlane>(p);
    for (uint32_t t = 0; t < k.threads.x; ++t) {
        // Turns group and thread into a box index: thread 5 of group 2 is 2 * 64 + 5 = 133. The
        // widening comes before the multiplication.
        int64_t i = int64_t(k.groupId.x) * k.threads.x + t;
        // The last group is only partly filled. Group 1562 starts at 99968, so it stops after 32
        // boxes instead of reading past the end.
        if (i >= count) break;
        if (InFrustum(boxes.Load<CullBox>(i), local)) visible.Append(uint32_t(i));
    }
}

void BM_CullKernelVsDirectLoop(benchmark::State& state) {
    constexpr int kBoxes = 100'000;
    constexpr int kGroup = 64;
    std::vector<CullBox> boxes(kBoxes);
    for (int i = 0; i < kBoxes; ++i)
        boxes[size_t(i)] = {{float(i % 211) - 105.0f, float(i % 37) - 18.0f, float(i % 173) - 86.0f, 0}, {0.5f, 1.0f, 0.5f, 0}};
    const std::vector<CullPlane> planes = {{{0.8f, 0, 0.6f}, 40}, {{-0.8f, 0, 0.6f}, 40}, {{0, 0.9f, 0.44f}, 20},
                                           {{0, -0.9f, 0.44f}, 20}, {{0, 0, 1}, 60}, {{0, 0, -1}, 60}};
    // The shader and the dispatch below rely on this name pair, and the group size must be the
    // kGroup used to work out the group count.
    ComputeKernels::Register("Bench/Cull", "CSCull", {kGroup, 1, 1}, CullGroup);  // groups in order, one thread
    auto* shader = Object::Create<ComputeShader>("Bench/Cull", std::vector<std::string>{"CSCull"});
    ComputeBuffer boxBuffer(kBoxes, sizeof(CullBox)), planeBuffer(6, sizeof(CullPlane));
    // Room for every box, in case all are visible; 4 is the size of the uint32_t index the kernel
    // appends.
    ComputeBuffer visible(kBoxes, 4, ComputeBufferType::Append);
    boxBuffer.SetData(boxes);
    planeBuffer.SetData(planes);
    CommandBuffer cb("Cull");
    cb.SetComputeBufferParam(shader, 0, "_Boxes", &boxBuffer);
    cb.SetComputeBufferParam(shader, 0, "_Planes", &planeBuffer);
    cb.SetComputeBufferParam(shader, 0, "_Visible", &visible);
    cb.SetComputeIntParam(shader, "_Count", kBoxes);
    // Recorded in the command buffer, so each execution starts from an empty list. Otherwise the
    // count would pile up over the iterations and the check after the loop would fail.
    cb.SetBufferCounterValue(&visible, 0);
    // Rounds up so that the tail gets a group: (100000 + 63) / 64 = 1563, where plain division
    // would give 1562 and leave out 32 boxes.
    cb.DispatchCompute(shader, 0, (kBoxes + kGroup - 1) / kGroup, 1, 1);
    FrameLog::instance().SetEnabled(false);
    // Sized for the case that every box passes, so the timed loop stores by index and never
    // allocates.
    std::vector<uint32_t> direct(kBoxes);

    double kernelNs = 0, directNs = 0;
    uint32_t directCount = 0;
    for (auto _ : state) {
        auto t0 = Clock::now();
        Graphics::ExecuteCommandBuffer(cb);
        auto t1 = Clock::now();
        directCount = 0;
        for (int i = 0; i < kBoxes; ++i)
            if (InFrustum(boxes[size_t(i)], planes.data())) direct[directCount++] = uint32_t(i);
        auto t2 = Clock::now();
        // Together these two make the compiler treat the stored indices as read, so it cannot drop
        // the direct loop's writes.
        benchmark::DoNotOptimize(direct.data());
        benchmark::ClobberMemory();
        kernelNs += Ns(t1 - t0);
        directNs += Ns(t2 - t1);
    }
    // Both counts belong to the last iteration, since each side starts from zero every time. Only
    // the number of visible boxes is compared, not their indices.
    if (visible.counterValue() != directCount) state.SkipWithError("the kernel and the loop disagree");
    double n = static_cast<double>(state.iterations());
    state.counters["kernel_ms"] = kernelNs / n / 1e6;
    state.counters["direct_ms"] = directNs / n / 1e6;
    state.counters["ratio"] = directNs > 0 ? kernelNs / directNs : 0;
    state.counters["visible"] = directCount;
    FrameLog::instance().SetEnabled(true);
    ComputeKernels::Unregister("Bench/Cull", "CSCull");
}
BENCHMARK(BM_CullKernelVsDirectLoop)->Unit(benchmark::kMillisecond);

} // namespace
