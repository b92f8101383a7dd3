// Terrain and cluster CPU work against the same work written as a plain loop, measured in the
// same run:
//  - the patch culling job over 4096 patches, inline (one thread; aim within 1.3x of the plain
//    loop) and on four job workers (aim at least 2.5x faster than the plain loop: ratio <= 0.4);
//  - the detail culling job over 100,000 instances, the same two ways;
//  - rebuilding the detail batches of 100,000 visible instances against copying their
//    matrices (aim within 3x);
//  - reading a 64 MiB cluster stream against memcpy of its bytes (aim at least half memcpy's
//    speed: ratio <= 2).
#include <benchmark/benchmark.h>

#include <array>
#include <chrono>
#include <cmath>
#include <cstring>
#include <vector>

#include "platform/engine/jobs/Jobs.h"
#include "render/modules/cluster/ClusterFileStreamReader.h"
#include "render/modules/culling/CPUCullingUtility.h"
#include "render/modules/terrain/PatchCullingJob.h"
#include "render/modules/terrain/SRPTerrainData.h"
#include "render/modules/terrain/TerrainDetailCullings.h"
#include "render/modules/terrain/TerrainDetailRendererCPU.h"

using namespace Vesk::Rendering::SRP;
using namespace Vesk::Rendering::SRP::Terrain;
using Clock = std::chrono::steady_clock;
using Zemble::Vector2;
using Zemble::Vector3;
using Zemble::Vector4;

namespace {

double Ns(Clock::duration d) { return double(std::chrono::duration_cast<std::chrono::nanoseconds>(d).count()); }

// The workers' runs use four workers (and the main thread, which helps while it waits).
constexpr int kWorkers = 4;

// Sets the mode (and, on the workers, their number) for one benchmark's life.
struct JobMode {
    // The member initializer runs before the constructor's body, so this holds the worker count
    // from before the change below.
    int allWorkers = Zemble::Jobs::WorkerCount();
    explicit JobMode(bool inlineMode) {
        Zemble::Jobs::SetInlineMode(inlineMode);
        if (!inlineMode) Zemble::Jobs::SetWorkerCount(kWorkers);
    }
    // Inline mode is switched off here whichever mode was chosen, so the next benchmark does not
    // inherit it; the earlier worker count is then put back.
    ~JobMode() {
        Zemble::Jobs::SetInlineMode(false);
        Zemble::Jobs::SetWorkerCount(allWorkers);
    }
};

// The jobs and the plain loops test against these same six planes, so both sides cull by the same
// frustum.
const std::array<Vector4, 6> kPlanes = {Vector4(0.8f, 0, 0.6f, 400), Vector4(-0.8f, 0, 0.6f, 1200), Vector4(0, 0.9f, 0.44f, 300),
                                        Vector4(0, -0.9f, 0.44f, 300), Vector4(0, 0, 1, 100), Vector4(0, 0, -1, 1500)};

// Input for the patch job together with a plain copy of it. The job reads native arrays filled
// from the same vectors that Plain() walks, so both sides see equal data.
struct PatchScene {
    static constexpr int kPatches = 4096;
    PatchCullingJob job;
    std::vector<Vector2> positions, ranges;
    // Three of the six entries are filled and the rest stay unset; the count of 3 given to the job
    // and to SelectMeshLod must match the filled ones.
    std::array<Vector4, 6> lods{Vector4(0, 0, 50, 0), Vector4(1, 100, 20, 0), Vector4(2, 200, 0, 0)};
    // Plain() reads y as a bit mask of allowed keywords: 7, then 3, then 0.
    std::array<Vector4, 3> shaderLods{Vector4(0, 7, 0, 0), Vector4(300, 3, 0, 0), Vector4(600, 0, 0, 0)};
    std::vector<VisiblePatch> plain;
    PatchScene() : plain(kPatches) {
        for (int p = 0; p < kPatches; ++p) {
            // A 64 by 64 grid with a step of 32, the patch size: p = 70 lies at x = 6 * 32 = 192,
            // z = 1 * 32 = 32.
            positions.emplace_back(float(32 * (p % 64)), float(32 * (p / 64)));
            // The upper height is the lower one plus a remainder, so it cannot fall below it: p =
            // 70 gives 2 and 2 + 12 = 14.
            ranges.emplace_back(float(p % 17), float(p % 17 + p % 29));
        }
        job.cameraPosition = Vector3(1000, 200, -100);
        job.patchSize = Vector4(32, 32, 0, 0);
        job.meshLodCount = 3;
        // Must agree with the `& 7u` in Plain(), or the two sides would pack different values.
        job.keywordMask = 7;
        // Persistent, because the scene is static in RunPatches and its arrays are used across
        // iterations and benchmarks.
        job.frustumPlanes = Zemble::NativeArray<Vector4>(std::span<const Vector4>(kPlanes), Zemble::Allocator::Persistent);
        job.patchPositions = Zemble::NativeArray<Vector2>(std::span<const Vector2>(positions), Zemble::Allocator::Persistent);
        job.patchHeightRanges = Zemble::NativeArray<Vector2>(std::span<const Vector2>(ranges), Zemble::Allocator::Persistent);
        job.bakeInfos = Zemble::NativeArray<PatchBakeInfo>(1, Zemble::Allocator::Persistent);
        job.meshLodTable = Zemble::NativeArray<Vector4>(std::span<const Vector4>(lods), Zemble::Allocator::Persistent);
        job.shaderLodTable = Zemble::NativeArray<Vector4>(std::span<const Vector4>(shaderLods), Zemble::Allocator::Persistent);
        job.visiblePatches = Zemble::NativeArray<VisiblePatch>(kPatches, Zemble::Allocator::Persistent);
    }
    // The same test as the job, on plain vectors.
    void Plain() {
        for (int p = 0; p < kPatches; ++p) {
            const Vector2 at = positions[size_t(p)], r = ranges[size_t(p)];
            const Vector3 lo(at.x, r.x, at.y), hi(at.x + 32, r.y, at.y + 32);
            const Vector3 c = (lo + hi) * 0.5f, e = (hi - lo) * 0.5f;
            if (!Culling::CPUCullingUtility::IntersectsFrustum(kPlanes, c, e)) {
                // A culled patch still gets its slot written, with index -1, so no result of an
                // earlier pass stays behind.
                plain[size_t(p)] = VisiblePatch{-1, 0, 0};
                continue;
            }
            const float d = Vector3::Distance(c, job.cameraPosition);
            int32_t level, index;
            // The job's own static helpers pick the levels, so the ratio is not skewed by a
            // different way of choosing them.
            PatchCullingJob::SelectMeshLod(lods.data(), 3, d, r.y - r.x, level, index);
            const uint32_t allowed = uint32_t(shaderLods[size_t(PatchCullingJob::SelectShaderLod(shaderLods.data(), d))].y);
            // The keyword bits take the low three bits and the index goes above them: allowed = 3
            // with index = 2 gives 3 + 16 = 19.
            plain[size_t(p)] = VisiblePatch{p, int32_t(allowed & 7u) + 8 * index, level};
        }
    }
};

// The scene is built on the first call and shared by both modes. Building it comes before the
// loop, so it is not in the ratio.
void RunPatches(benchmark::State& state, bool inlineMode) {
    static PatchScene scene;
    const JobMode mode(inlineMode);
    double jobNs = 0, plainNs = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        // Batches of 32 split the 4096 patches into 128 pieces. Complete() waits for them, so t1
        // is read only when the work is done.
        Zemble::Jobs::ScheduleParallelFor(scene.job, PatchScene::kPatches, 32).Complete();
        const auto t1 = Clock::now();
        scene.Plain();
        const auto t2 = Clock::now();
        benchmark::DoNotOptimize(scene.plain.data());
        jobNs += Ns(t1 - t0), plainNs += Ns(t2 - t1);
    }
    state.counters["ratio"] = plainNs > 0 ? jobNs / plainNs : 0;
}

void BM_PatchCullingJobInline_Ratio(benchmark::State& state) { RunPatches(state, true); }
void BM_PatchCullingJobWorkers_Ratio(benchmark::State& state) { RunPatches(state, false); }
BENCHMARK(BM_PatchCullingJobInline_Ratio);
BENCHMARK(BM_PatchCullingJobWorkers_Ratio);

// The detail counterpart of PatchScene: the job's lists and the plain vectors are filled with the
// same instances, and each side keeps its own results from pass to pass.
struct DetailScene {
    static constexpr int kInstances = 100000;
    CullJob job;
    std::vector<DetailInstance> instances;
    std::vector<Vector3> plain;
    DetailScene() : plain(kInstances) {
        job.resultList = Zemble::NativeList<Vector3>(Zemble::Allocator::Persistent);
        job.detailInfos = Zemble::NativeList<DetailInstance>(Zemble::Allocator::Persistent);
        for (int i = 0; i < kInstances; ++i) {
            // Rows of 400, one unit apart, 250 rows in all: i = 1234 lies at x = 34, z = 3. Half
            // extents of 0.5 make neighbouring boxes touch.
            DetailInstance d{0, Vector3(float(i % 400), 0, float(i / 400)), Vector3(0.5f, 0.5f, 0.5f)};
            instances.push_back(d);
            job.detailInfos.Add(d);
            // A visibility of -1 equals neither the 0 nor the 1 that a culling pass yields, so
            // this start value cannot be mistaken for an earlier result.
            job.resultList.Add(Vector3(-1, 0, 1));
        }
        job.cameraPos = Vector3(200, 2, -10);
        job.planes = Zemble::NativeArray<Vector4>(std::span<const Vector4>(kPlanes), Zemble::Allocator::Persistent);
        job.maxDistance = 256;
        job.meshLodDistance = job.shaderLodDistance = Vector2(200, 300);
    }
    void Plain() {
        for (int i = 0; i < kInstances; ++i) {
            const DetailInstance& d = instances[size_t(i)];
            const float dist = Vector3::Distance(d.center, job.cameraPos);
            // The cheap distance test comes first and spares far instances the plane test. The
            // instance at (0, 0, 249) is about 327 from the camera, beyond 256, and is rejected
            // there.
            const float visible = dist < job.maxDistance && Culling::CPUCullingUtility::IntersectsFrustum(kPlanes, d.center, d.extents) ? 1.0f : 0.0f;
            const float bucket = float(CullJob::GetLodIndex(dist, job.meshLodDistance, job.shaderLodDistance));
            const Vector3 before = plain[size_t(i)];
            // The third component flags a change: 0 if visibility and bucket equal those of the
            // last pass, else 1. The camera stands still, so it settles at 0 from the second pass
            // on. Exact comparison works because both values are small whole numbers.
            plain[size_t(i)] = Vector3(visible, bucket, before.x == visible && before.y == bucket ? 0.0f : 1.0f);
        }
    }
};

// As in RunPatches, the static scene outlives the call, so the second benchmark starts from the
// results the first one left.
void RunDetails(benchmark::State& state, bool inlineMode) {
    static DetailScene scene;
    const JobMode mode(inlineMode);
    double jobNs = 0, plainNs = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        Zemble::Jobs::ScheduleParallelFor(scene.job, DetailScene::kInstances, 32).Complete();
        const auto t1 = Clock::now();
        scene.Plain();
        const auto t2 = Clock::now();
        benchmark::DoNotOptimize(scene.plain.data());
        jobNs += Ns(t1 - t0), plainNs += Ns(t2 - t1);
    }
    state.counters["ratio"] = plainNs > 0 ? jobNs / plainNs : 0;
}

void BM_DetailCullJobInline_Ratio(benchmark::State& state) { RunDetails(state, true); }
void BM_DetailCullJobWorkers_Ratio(benchmark::State& state) { RunDetails(state, false); }
BENCHMARK(BM_DetailCullJobInline_Ratio);
BENCHMARK(BM_DetailCullJobWorkers_Ratio);

void BM_RebuildBatches_Ratio(benchmark::State& state) {
    constexpr int kInstances = 100000;
    TerrainDetailObj obj;
    // The renderer needs an owner only to unregister; this one never registers.
    auto* owner = Zemble::ScriptableObject::Create<SRPTerrainData>();
    TerrainDetailRendererCPU renderer(obj, *owner);
    renderer.instanceMatrices.assign(kInstances, Zemble::Matrix4x4::identity);
    // Dealt out in turn over nine buckets: the first gets 11,112 instances, the others 11,111
    // each.
    for (int i = 0; i < kInstances; ++i) renderer.buckets[size_t(i % 9)].instances.push_back(i);
    // Sized before the loop, so the timed memcpy pays for no allocation.
    std::vector<Zemble::Matrix4x4> copy(kInstances);
    double rebuildNs = 0, copyNs = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        benchmark::DoNotOptimize(renderer.RebuildBatches());
        const auto t1 = Clock::now();
        std::memcpy(copy.data(), renderer.instanceMatrices.data(), sizeof(Zemble::Matrix4x4) * kInstances);
        benchmark::ClobberMemory();
        const auto t2 = Clock::now();
        rebuildNs += Ns(t1 - t0), copyNs += Ns(t2 - t1);
    }
    state.counters["ratio"] = copyNs > 0 ? rebuildNs / copyNs : 0;
    // The renderer was built with a reference to the owner, so it is disposed of while the owner
    // still exists.
    renderer.Dispose();
    Zemble::Object::DestroyImmediate(owner);
}
BENCHMARK(BM_RebuildBatches_Ratio);

void BM_ClusterStreamRead_Ratio(benchmark::State& state) {
    // 64 * 1,048,576 = 67,108,864 bytes, header included.
    constexpr size_t kBytes = 64u << 20;
    std::vector<uint8_t> bytes(kBytes);
    const uint32_t vertexCount = 1000;
    const float scale = 0.01f;
    // After the 20-byte header the rest is shared evenly at four bytes an item: 67,108,844 / 8
    // gives 8,388,605 of each. Together with the header they end 4 bytes before the end of the
    // buffer, so the counts do not claim more than is there.
    const int32_t indices = int32_t((kBytes - 20) / 8), words = int32_t((kBytes - 20) / 8);
    // The header is five 4-byte fields, at offsets 0, 4, 8, 12 and 16; the payload stays zero. If
    // the layout the reader expects changes, these offsets must follow.
    std::memcpy(bytes.data(), &vertexCount, 4), std::memcpy(bytes.data() + 4, &scale, 4), std::memcpy(bytes.data() + 8, &scale, 4);
    std::memcpy(bytes.data() + 12, &indices, 4), std::memcpy(bytes.data() + 16, &words, 4);
    // Filling the target with zeros here touches its memory before timing, so memcpy is not
    // charged for the first access.
    std::vector<uint8_t> copy(kBytes);
    double readNs = 0, copyNs = 0;
    for (auto _ : state) {
        std::string error;
        const auto t0 = Clock::now();
        auto stream = Cluster::ClusterFileStreamReader::Read(std::span<const uint8_t>(bytes), error);
        const auto t1 = Clock::now();
        std::memcpy(copy.data(), bytes.data(), kBytes);
        benchmark::ClobberMemory();
        const auto t2 = Clock::now();
        // Checked after t2, so the test is in neither span. A failed read marks the run as an
        // error with the reader's message, as its time would say nothing about reading the stream.
        if (!stream) state.SkipWithError(error.c_str());
        benchmark::DoNotOptimize(stream);
        readNs += Ns(t1 - t0), copyNs += Ns(t2 - t1);
    }
    state.counters["ratio"] = copyNs > 0 ? readNs / copyNs : 0;
}
// A fixed count of ten passes, each handling 64 MiB twice, instead of one picked by the library.
BENCHMARK(BM_ClusterStreamRead_Ratio)->Iterations(10);

} // namespace
