// Render-module CPU work against the same work written as a plain loop, measured in the same
// run:
//  - the bounds culling jobs over 10,000 entries (screen size; frustum and distance), inline on
//    one thread (aim within 1.3x of the plain loop) and on the job workers (reported);
//  - the scene LOD screen-size job over 10,000 renderers, estimated and projected sizes, the
//    same two ways;
//  - an asset pool's frame update with 1,000 released assets in its cache against walking maps
//    of the same shape (aim within 2x).
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/engine/assets/AssetBundle.h"
#include "platform/engine/assets/AssetBundleIndex.h"
#include "platform/engine/assets/ZipWriter.h"
#include "platform/engine/core/Object.h"
#include "platform/engine/jobs/Jobs.h"
#include "platform/engine/math/Matrix4x4.h"
#include "render/modules/ABAssetPool.h"
#include "render/modules/AssetABDelegateLoader.h"
#include "render/modules/BoundsCullings.h"
#include "render/modules/SceneObjBoundsCullings.h"
#include "render/modules/culling/CPUCullingUtility.h"
#include "render/modules/lod/ScreenSizeJob.h"

using namespace Vesk::Rendering::SRP;
using Clock = std::chrono::steady_clock;
using Zemble::Vector3;
using Zemble::Vector4;

namespace {

double Ns(Clock::duration d) { return double(std::chrono::duration_cast<std::chrono::nanoseconds>(d).count()); }

// Sizes the inputs, the result arrays and the plain outputs alike. RunPair schedules every job
// over this many indices, so each scene must provide that many entries.
constexpr int kEntries = 10000;
// Written out by hand and not derived from a camera. The jobs and the plain loops are given the
// same six, so both sides do the same frustum tests.
const std::array<Vector4, 6> kPlanes = {Vector4(0.8f, 0, 0.6f, 400), Vector4(-0.8f, 0, 0.6f, 1200), Vector4(0, 0.9f, 0.44f, 300),
                                        Vector4(0, -0.9f, 0.44f, 300), Vector4(0, 0, 1, 100), Vector4(0, 0, -1, 1500)};

// A 100 by 100 grid with a spacing of 8, x from -400 to 392 and z from 0 to 792. Entry 250 is
// column 50 of row 2, so its centre is (0, 5, 16).
Vector3 CenterOf(int i) { return Vector3(float(i % 100) * 8.0f - 400.0f, float(i % 7), float(i / 100) * 8.0f); }
// Half sizes that vary with the index, from 0.5 to 4.5 in x and 0.5 to 2.5 in z. Entry 250 gets
// (0.5, 1, 1.5).
Vector3 ExtentsOf(int i) { return Vector3(0.5f + float(i % 5), 1.0f, 0.5f + float(i % 3)); }

// Times `job` (scheduled over kEntries and completed) against `plain`, one pair per iteration.
template <class Job, class Plain>
void RunPair(benchmark::State& state, bool inlineMode, const Job& job, Plain&& plain) {
    // The mode is global to the job system, so it is set before the loop and put back to false
    // afterwards, to keep it from leaking into the next benchmark.
    Zemble::Jobs::SetInlineMode(inlineMode);
    double jobNs = 0, plainNs = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        // Complete waits for the job, so the first interval covers scheduling, running and
        // joining.
        Zemble::Jobs::ScheduleParallelFor(job, kEntries, 32).Complete();
        const auto t1 = Clock::now();
        // The plain work runs on the calling thread in both modes, so with workers the ratio can
        // fall below 1.
        plain();
        const auto t2 = Clock::now();
        jobNs += Ns(t1 - t0), plainNs += Ns(t2 - t1);
    }
    Zemble::Jobs::SetInlineMode(false);
    // A ratio of the summed times, not a mean of per-iteration ratios, so a single short iteration
    // carries little weight.
    state.counters["ratio"] = plainNs > 0 ? jobNs / plainNs : 0;
}

// Holds the inputs of both culling jobs twice, in native containers for the jobs and in vectors
// for the plain loops. Each entry is added to both from the same value, so the two sides work on
// equal data.
struct BoundsScene {
    Modules::BoundsCullings::CullJob job;
    Modules::SceneObjBoundsCullings::CullJob sceneJob;
    std::vector<Modules::BoundsCullings::BoundsJobInfo> infos;
    std::vector<Modules::SceneObjBoundsCullings::SceneObjJobInfo> sceneInfos;
    // Output of both plain loops, sized once so that they do not allocate while being timed.
    std::vector<int32_t> plain;
    BoundsScene() : plain(kEntries) {
        job.cullingJobInfos = Zemble::NativeList<Modules::BoundsCullings::BoundsJobInfo>(Zemble::Allocator::Persistent);
        sceneJob.cullingJobInfos = Zemble::NativeList<Modules::SceneObjBoundsCullings::SceneObjJobInfo>(Zemble::Allocator::Persistent);
        for (int i = 0; i < kEntries; ++i) {
            infos.push_back({i, CenterOf(i), ExtentsOf(i), 30.0f, 0.02f});
            // Every fourth entry has a maximum distance of -1, which turns the distance test off.
            // These 2,500 entries always go on to the frustum test, while the rest may be rejected
            // earlier at 300.
            sceneInfos.push_back({i, CenterOf(i), ExtentsOf(i), i % 4 == 0 ? -1.0f : 300.0f});
            job.cullingJobInfos.Add(infos.back());
            sceneJob.cullingJobInfos.Add(sceneInfos.back());
        }
        job.cameraPos = sceneJob.cameraPosition = Vector3(0, 10, -50);
        // PlainScreenSize repeats this angle as a literal, so the two must be changed together.
        job.fov = 60.0f;
        job.results = Zemble::NativeArray<int32_t>(kEntries, Zemble::Allocator::Persistent);
        sceneJob.results = Zemble::NativeArray<int32_t>(kEntries, Zemble::Allocator::Persistent);
        sceneJob.planes = Zemble::NativeArray<Vector4>(std::span<const Vector4>(kPlanes), Zemble::Allocator::Persistent);
    }
    void PlainScreenSize() {
        const Vector3 cam = job.cameraPos;
        for (int i = 0; i < kEntries; ++i) {
            const auto& r = infos[size_t(i)];
            const Vector3 d = cam - r.center;
            const float d2 = d.x * d.x + d.y * d.y + d.z * d.z;
            // Entries within cullingNear count as visible without the screen-size test. Comparing
            // squares avoids a square root for each entry.
            plain[size_t(i)] = d2 > r.cullingNear * r.cullingNear
                                   ? (Culling::CPUCullingUtility::IsScreenSizeVisible(cam, 60.0f, r.center, r.extents, r.screenSizeCulling) ? 1 : 0)
                                   : 1;
        }
        // Makes the output count as used, so that the compiler cannot drop the loop.
        benchmark::DoNotOptimize(plain.data());
    }
    void PlainFrustum() {
        const Vector3 cam = sceneJob.cameraPosition;
        for (int i = 0; i < kEntries; ++i) {
            const auto& r = sceneInfos[size_t(i)];
            const Vector3 d = r.center - cam;
            // A negative limit skips the distance test, and an entry exactly at its limit is
            // culled. Entry 5001 is at (-392, 3, 400), a squared distance of 356,213 from the
            // camera against 90,000 allowed, so it gets 0 and skips the costlier frustum test.
            if (r.maxDistance >= 0 && d.x * d.x + d.y * d.y + d.z * d.z >= r.maxDistance * r.maxDistance) {
                plain[size_t(i)] = 0;
                continue;
            }
            plain[size_t(i)] = Culling::CPUCullingUtility::IntersectsFrustum(kPlanes, r.center, r.extents) ? 1 : 0;
        }
        benchmark::DoNotOptimize(plain.data());
    }
};

// Created on first use, shared by the four culling benchmarks and never destroyed.
BoundsScene& Bounds() {
    static BoundsScene* scene = new BoundsScene();
    return *scene;
}

// Bounds() is evaluated as an argument, so the scene is built before RunPair reads its first
// clock.
void BM_BoundsCullJobInline_Ratio(benchmark::State& state) { RunPair(state, true, Bounds().job, [] { Bounds().PlainScreenSize(); }); }
void BM_BoundsCullJobWorkers_Ratio(benchmark::State& state) { RunPair(state, false, Bounds().job, [] { Bounds().PlainScreenSize(); }); }
void BM_SceneObjCullJobInline_Ratio(benchmark::State& state) { RunPair(state, true, Bounds().sceneJob, [] { Bounds().PlainFrustum(); }); }
void BM_SceneObjCullJobWorkers_Ratio(benchmark::State& state) { RunPair(state, false, Bounds().sceneJob, [] { Bounds().PlainFrustum(); }); }
BENCHMARK(BM_BoundsCullJobInline_Ratio);
BENCHMARK(BM_BoundsCullJobWorkers_Ratio);
BENCHMARK(BM_SceneObjCullJobInline_Ratio);
BENCHMARK(BM_SceneObjCullJobWorkers_Ratio);

// Inputs for the screen-size job and for its plain counterpart, with the camera position, corners,
// planes and matrix given to both.
struct ScreenSizeScene {
    LOD::ScreenSizeJob job;
    std::vector<LOD::SceneLodCulling::CullingBounds> boxes;
    std::array<Vector3, 8> corners{};
    // A projection with no view transform. The job gets a copy, so both sides project the corners
    // with the same matrix.
    Zemble::Matrix4x4 vp = Zemble::Matrix4x4::Perspective(60.0f, 16.0f / 9.0f, 0.3f, 1000.0f);
    std::vector<float> plain;
    ScreenSizeScene() : plain(kEntries) {
        for (int i = 0; i < kEntries; ++i) boxes.push_back({CenterOf(i), ExtentsOf(i)});
        int k = 0;
        // Fills the eight sign combinations with z changing fastest: index 0 is (-1, -1, -1) and
        // index 1 is (-1, -1, 1). Scaled by a box's extents, they give its corners.
        for (float x : {-1.0f, 1.0f})
            for (float y : {-1.0f, 1.0f})
                for (float z : {-1.0f, 1.0f}) corners[size_t(k++)] = Vector3(x, y, z);
        job.screenSizeList = Zemble::NativeArray<float>(kEntries, Zemble::Allocator::Persistent);
        job.AggressiveExtentArray = Zemble::NativeArray<Vector3>(std::span<const Vector3>(corners), Zemble::Allocator::Persistent);
        job.boundsList = Zemble::NativeArray<LOD::SceneLodCulling::CullingBounds>(
            std::span<const LOD::SceneLodCulling::CullingBounds>(boxes), Zemble::Allocator::Persistent);
        job.planes = Zemble::NativeArray<Vector4>(std::span<const Vector4>(kPlanes), Zemble::Allocator::Persistent);
        job.cameraVPMatrix = vp;
        job.cameraPos = Vector3(0, 10, -50);
        // Plain repeats 25, 900 and the 60 degree angle as literals. A change on one side only
        // would make the two do different work.
        job.minDistance = 25.0f;
        job.maxDistance = 900.0f;
        job.fov = 60.0f;
    }
    // With evaluate set, the size is estimated from the distance; otherwise the eight corners are
    // projected. RunSizes passes the value it also sets on the job.
    void Plain(bool evaluate) {
        const Vector3 cam = job.cameraPos;
        // Tangent of half the vertical angle: 60 degrees gives tan 30, about 0.577.
        const float t = std::tan(60.0f * 0.017453292f * 0.5f);
        for (int i = 0; i < kEntries; ++i) {
            const auto& b = boxes[size_t(i)];
            // The result for entries at or beyond the maximum distance, or outside the frustum.
            float out = -1.0f;
            const Vector3 d = b.center - cam;
            const float d2 = d.x * d.x + d.y * d.y + d.z * d.z;
            if (d2 < 900.0f * 900.0f) {
                // Near entries count as full size, even outside the frustum, because this test
                // comes first.
                if (d2 <= 25.0f * 25.0f) {
                    out = 1.0f;
                } else if (Culling::CPUCullingUtility::IntersectsFrustum(kPlanes, b.center, b.extents)) {
                    if (evaluate) {
                        // Largest half size over half the view height at that distance. An extent
                        // of 4.5 at distance 100 gives 4.5 / 57.7, about 0.078.
                        out = std::max({b.extents.x, b.extents.y, b.extents.z}) / (std::sqrt(d2) * t);
                    } else {
                        // Starts as an inverted range, so the first projected corner inside the
                        // view sets both ends.
                        float lo[2] = {1, 1}, hi[2] = {-1, -1};
                        for (const Vector3& k : corners) {
                            const Vector4 c = vp * Vector4(b.center.x + b.extents.x * k.x, b.center.y + b.extents.y * k.y,
                                                           b.center.z + b.extents.z * k.z, 1.0f);
                            const float x = c.x / c.w, y = c.y / c.w;
                            lo[0] = std::min(lo[0], x), lo[1] = std::min(lo[1], y), hi[0] = std::max(hi[0], x), hi[1] = std::max(hi[1], y);
                        }
                        // Maps -1..1 to 0..1 and cuts off what lies outside the view. A box from
                        // 0.5 to 1.4 becomes 0.75 to 1, a size of 0.25.
                        auto uv = [](float v) { return std::clamp(v * 0.5f + 0.5f, 0.0f, 1.0f); };
                        const float s = std::max(uv(hi[0]) - uv(lo[0]), uv(hi[1]) - uv(lo[1]));
                        // A NaN coordinate fails the comparisons in min and max and leaves the
                        // range as it was. If that happened for all corners, the range would stay
                        // inverted and s would be -1, which becomes 0 here.
                        out = (s < 0.0f || std::isnan(s)) ? 0.0f : s;
                    }
                }
            }
            plain[size_t(i)] = out;
        }
        benchmark::DoNotOptimize(plain.data());
    }
};

ScreenSizeScene& Sizes() {
    static ScreenSizeScene* scene = new ScreenSizeScene();
    return *scene;
}

void RunSizes(benchmark::State& state, bool inlineMode, bool evaluate) {
    // The scene is shared, so the flag is set on each call before the job is scheduled; otherwise
    // the previous benchmark's mode would remain.
    Sizes().job.useEvalute = evaluate;
    RunPair(state, inlineMode, Sizes().job, [evaluate] { Sizes().Plain(evaluate); });
}
// The arguments are inline mode, then estimated size.
void BM_ScreenSizeJobEstimatedInline_Ratio(benchmark::State& state) { RunSizes(state, true, true); }
void BM_ScreenSizeJobProjectedInline_Ratio(benchmark::State& state) { RunSizes(state, true, false); }
void BM_ScreenSizeJobEstimatedWorkers_Ratio(benchmark::State& state) { RunSizes(state, false, true); }
void BM_ScreenSizeJobProjectedWorkers_Ratio(benchmark::State& state) { RunSizes(state, false, false); }
BENCHMARK(BM_ScreenSizeJobEstimatedInline_Ratio);
BENCHMARK(BM_ScreenSizeJobProjectedInline_Ratio);
BENCHMARK(BM_ScreenSizeJobEstimatedWorkers_Ratio);
BENCHMARK(BM_ScreenSizeJobProjectedWorkers_Ratio);

// A pool of one bundle whose 1,000 assets were loaded and released again: they wait in its
// cache for a cache time that does not run out during the run.
struct PoolScene {
    static constexpr int kAssets = 1000;
    std::unique_ptr<Modules::AssetABDelegateLoader> loader;
    Modules::ABAssetPool* pool = nullptr;
    // Filled by the load callbacks, and afterwards used to release the assets and build the
    // reference maps.
    std::vector<Zemble::Object*> loaded;
    // The reference: maps of the same shape as the pool's cache, walked the same way.
    std::map<int, std::pair<Zemble::Ref<Zemble::Object>, float>> released;
    std::unordered_map<std::string, std::unordered_map<std::string, Zemble::Ref<Zemble::Object>>> cache;
    // Kept as a member so that clearing it retains its capacity between walks.
    std::vector<int> due;

    // Writes a bundle to a temporary file, loads all its assets through the loader and releases
    // them again, which leaves them in the pool's cache. The reference maps are then filled from
    // the same objects.
    PoolScene() {
        namespace fs = std::filesystem;
        // The process id keeps concurrent runs from writing to the same file.
        const fs::path path = fs::temp_directory_path() / ("pool-bench-" + std::to_string(::getpid()));
        Zemble::AssetBundleIndex index;
        index.name = "bench/pool";
        Zemble::ZipWriter zip;
        std::string error;
        zip.Open(path.string(), error);
        for (int i = 0; i < kAssets; ++i) {
            const std::string entry = "Assets/Bench/a" + std::to_string(i) + ".txt";
            index.assets.push_back({"assets/bench/a" + std::to_string(i) + ".txt", "TextAsset", entry, {}});
            const std::string text = "asset " + std::to_string(i);
            zip.Add(entry, {reinterpret_cast<const uint8_t*>(text.data()), text.size()}, 0, error);
        }
        // Serialised only after the loop has listed every asset, then stored in the archive as an
        // entry of its own.
        const std::string json = index.ToJson();
        zip.Add(Zemble::AssetBundleIndex::EntryName, {reinterpret_cast<const uint8_t*>(json.data()), json.size()}, 0, error);
        zip.Close(error);
        // Both callbacks do nothing, because the bundle is handed over directly through
        // OnAssetBundleLoaded below.
        loader = std::make_unique<Modules::AssetABDelegateLoader>([](const std::string&, bool) {}, [](const std::string&) {});
        // Raised to the number of assets, as the constructor calls Update only once to get them
        // loaded.
        loader->loadSetting.loadMeshPerFrame = kAssets;
        loader->loadSetting.cacheTime = 1.0e9f;
        for (int i = 0; i < kAssets; ++i)
            loader->LoadObject("bench/pool", "a" + std::to_string(i), "a" + std::to_string(i), "TextAsset",
                               [this](Zemble::Object* o) { loaded.push_back(o); });
        Zemble::AssetBundle* bundle = Zemble::AssetBundle::LoadFromFile(path.string());
        loader->OnAssetBundleLoaded("bench/pool", bundle);
        loader->Update();
        // Runs after the update, when the callbacks have filled the list; released any earlier,
        // the list would be empty.
        for (Zemble::Object* o : loaded) loader->ReleaseObject(o);
        pool = loader->FindPool("bench/pool");
        for (Zemble::Object* o : loaded) {
            // The release time of 1 plus the cache time lies far beyond the clock that starts at
            // 10, so Walk visits every entry and finds none due.
            released[o->GetInstanceID()] = {Zemble::Ref<Zemble::Object>(o), 1.0f};
            cache["a" + std::to_string(o->GetInstanceID())][""] = Zemble::Ref<Zemble::Object>(o);
        }
        fs::remove(path);
    }
    void Walk(float now, float cacheTime) {
        due.clear();
        for (const auto& [id, r] : released)
            if (r.second + cacheTime <= now) due.push_back(id);
        benchmark::DoNotOptimize(due.data());
        benchmark::DoNotOptimize(cache.size());
    }
};

void BM_AssetPoolFrameUpdate_Ratio(benchmark::State& state) {
    // Static, because the library may call this function several times while it settles the
    // iteration count, and the bundle should be built only once.
    static PoolScene* scene = new PoolScene();
    double poolNs = 0, walkNs = 0;
    float now = 10.0f;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        benchmark::DoNotOptimize(scene->pool->Update(now));
        const auto t1 = Clock::now();
        // Uses the same clock value and cache time as the pool's update just before it.
        scene->Walk(now, scene->loader->loadSetting.cacheTime);
        const auto t2 = Clock::now();
        poolNs += Ns(t1 - t0), walkNs += Ns(t2 - t1);
        // Advances the clock by about one frame at 60 Hz, outside both timed intervals.
        now += 0.016f;
    }
    state.counters["ratio"] = walkNs > 0 ? poolNs / walkNs : 0;
    // Reports how many assets the pool still counts as loaded, to show that the run measured a
    // filled cache.
    state.counters["cached"] = double(scene->pool->loadedCount());
}
BENCHMARK(BM_AssetPoolFrameUpdate_Ratio);

} // namespace
