// The per-frame work of the pools with 10,000 live entries each (PrefabPool's and
// MaterialPool's sweeps, GameObjectPool's step over 10,000 handed-out instances) against a
// bare walk over an unordered_map of the same size testing one field, measured in the same
// run. Reports ns per entry for both and their ratio (aim: under 3x).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "framework/assets/AssetID.h"
#include "framework/assets/AssetManager.h"
#include "framework/assets/GameObjectPool.h"
#include "framework/assets/MaterialPool.h"
#include "framework/assets/PrefabPool.h"
#include "framework/assets/StreamingAssets.h"
#include "framework/assets/WaitLoadAsset.h"
#include "framework/core/Scheduler.h"
#include "platform/engine/core/Application.h"
#include "platform/engine/base/Debug.h"
#include "platform/engine/core/FrameStepper.h"
#include "tools/bundle-packer/BundlePacker.h"

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

// Fills three pools from asset bundles packed into a temporary directory, then times one sweep or
// update of each pool against a walk over a plain hash map. World does the setup in the order the
// steps depend on each other: store, manifest, template and material loads, and last one spawned
// instance per template. It is built once, on first use, and shared by the three benchmarks.
// Measure runs the pool step and the bare walk in turn and reports both per entry.
constexpr int kEntries = 10000;
constexpr int kPerBundle = 1000;

// "a<i>" (written without operator+, which g++ 12 misreports under -O2).
std::string AssetName(int i) {
    char text[32];
    std::snprintf(text, sizeof(text), "a%d", i);
    return text;
}

void Write(const fs::path& path, const std::string& text) {
    // The stream does not create missing directories itself. It is a temporary, so the file is
    // flushed and closed when the statement ends, before the packer reads it.
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

// 10,000 templates and 10,000 materials in bundles of 1,000, everything shipped.
fs::path MakeStore() {
    // The process id keeps runs at the same time apart, and the removal clears what an earlier
    // process with the same id may have left.
    fs::path root = fs::temp_directory_path() / ("pools-bench-" + std::to_string(::getpid()));
    fs::remove_all(root);
    std::string json = R"({"manifest": "AssetBundle", "bundles": {)";
    bool firstBundle = true;
    for (const char* kind : {"prefab", "mat"}) {
        for (int b = 0; b < kEntries / kPerBundle; ++b) {
            // The flag lives outside both loops, so a comma also separates the last prefab bundle
            // from the first material bundle.
            if (!firstBundle) json += ',';
            json.append("\"bench/").append(kind).append(std::to_string(b)).append("\": [");
            firstBundle = false;
            for (int i = 0; i < kPerBundle; ++i) {
                std::string asset = "Assets/Bench/";
                // Numbers run on across bundles: b = 3 and i = 25 give
                // Assets/Bench/prefab/a3025.prefab in bench/prefab3. World rebuilds the same
                // bundle and asset names when it loads, so the two must change together.
                asset.append(kind).append("/a").append(std::to_string(b * kPerBundle + i)).append(".").append(kind);
                if (i) json += ',';
                json.append("\"").append(asset).append("\"");
                Write(root / "src" / asset, std::string(kind) == "mat" ? R"({"shader": "Custom/Bench"})" : R"({"name": "A"})");
            }
            json += "]";
        }
    }
    // The leading comma relies on the bundles written by the loop above. This bundle holds the
    // shader that the materials name, and the final braces close the bundle list and the whole
    // object.
    json += R"(, "bench/shader": ["Assets/Bench/Bench.shader"])";
    Write(root / "src" / "Assets/Bench/Bench.shader", R"({"name": "Custom/Bench"})");
    Write(root / "src" / "bundles.json", json + "}}");
    auto result = Packer::BundlePacker().Pack((root / "src").string(), (root / "streaming").string());
    // A failed pack is only reported; the setup continues.
    if (!result.ok) std::fprintf(stderr, "pack failed: %s\n", result.error.c_str());
    Zemble::Application::SetStreamingAssetsPath((root / "streaming").string());
    Zemble::Application::SetPersistentDataPath((root / "persistent").string());
    Takrel::StreamingAssets::Reset();
    return root;
}

struct World {
    fs::path root;
    Zemble::FrameStepper frames;
    std::vector<Zemble::GameObject*> templates;
    std::vector<Zemble::Material*> materials;
    std::vector<Zemble::GameObject*> instances;

    World() {
        Zemble::Debug::SetConsoleEnabled(false);
        root = MakeStore();
        Takrel::Scheduler::Instance();
        Takrel::AssetManager::Reset();
        // Loading advances with the frames, so the loop steps them until the manifest stops
        // waiting. A null result skips the wait.
        auto manifest = Takrel::AssetManager::LoadLocalManifest("AssetBundle");
        while (manifest && manifest->keepWaiting()) frames.Step();
        Takrel::PrefabPool::Instance().Reset();
        Takrel::MaterialPool::Instance().Reset();
        Takrel::GameObjectPool::Instance().Reset();
        for (int b = 0; b < kEntries / kPerBundle; ++b)
            for (int i = 0; i < kPerBundle; ++i) {
                // Templates are requested by bare name, as a3025, and materials with their
                // extension, as a3025.mat.
                std::string n = AssetName(b * kPerBundle + i);
                // Null results are left out, so the vector sizes count successful loads. The
                // callbacks keep a pointer to this World, which must stay alive until they have
                // run.
                Takrel::PrefabPool::Instance().Load(Takrel::AssetID("bench/prefab" + std::to_string(b), n),
                                                    [this](Zemble::GameObject* t) { if (t) templates.push_back(t); });
                Takrel::MaterialPool::Instance().Load(Takrel::AssetID("bench/mat" + std::to_string(b), n + ".mat"),
                                                      [this](Zemble::Material* m) { if (m) materials.push_back(m); });
            }
        // Stops as soon as both lists are full, and after 2000 frames at the latest, so a failed
        // load cannot hang the setup. With fewer entries the run goes on after a message.
        for (int i = 0; i < 2000 && (templates.size() < kEntries || materials.size() < kEntries); ++i) frames.Step();
        if (templates.size() < kEntries || materials.size() < kEntries)
            std::fprintf(stderr, "loaded %zu templates, %zu materials\n", templates.size(), materials.size());
        // One instance from each template, so as many instances as templates are handed out at
        // once.
        for (auto* t : templates) instances.push_back(Takrel::GameObjectPool::Instance().Spawn(t, nullptr));
    }
    // Instances are dropped before the templates they came from, then the materials and the asset
    // manager, and the files go last.
    ~World() {
        Takrel::GameObjectPool::Instance().Reset();
        Takrel::PrefabPool::Instance().Reset();
        Takrel::MaterialPool::Instance().Reset();
        Takrel::AssetManager::Reset();
        fs::remove_all(root);
    }
};

struct Bare {
    int count = 1;
    float lastFreeTime = 0;
};

// The reference: a walk over a map of the same size that tests one field of each entry.
double BareWalkNs(const std::unordered_map<Takrel::AssetID, std::shared_ptr<Bare>>& map) {
    auto t0 = Clock::now();
    int kept = 0;
    // The count starts at 1, so the test holds for each entry. Reaching it follows a shared_ptr,
    // so the walk pays for a pointer jump per entry and not just for the map node.
    for (const auto& [id, entry] : map) kept += entry->count != 0 ? 1 : 0;
    // Without a use of the sum the compiler could drop the whole walk.
    benchmark::DoNotOptimize(kept);
    return std::chrono::duration<double, std::nano>(Clock::now() - t0).count();
}

std::unordered_map<Takrel::AssetID, std::shared_ptr<Bare>> BareMap() {
    std::unordered_map<Takrel::AssetID, std::shared_ptr<Bare>> map;
    // The names must differ, since emplace ignores a key that is already there and the map would
    // fall short of kEntries.
    for (int i = 0; i < kEntries; ++i) map.emplace(Takrel::AssetID("bench/x", AssetName(i)), std::make_shared<Bare>());
    return map;
}

// The step is a template parameter, so the lambda can be inlined and adds no indirect call to the
// timed part. The entry count is taken once by the caller and has to hold for the whole run.
template <class Step>
void Measure(benchmark::State& state, size_t entries, Step step) {
    auto bare = BareMap();
    double poolNs = 0, bareNs = 0;
    for (auto _ : state) {
        auto t0 = Clock::now();
        step();
        poolNs += std::chrono::duration<double, std::nano>(Clock::now() - t0).count();
        bareNs += BareWalkNs(bare);
    }
    // An empty pool counts as one entry, which avoids dividing by zero in ns_per_entry. As an
    // example, 10 iterations over 10000 entries taking 2000000 ns give 20 ns per entry.
    double n = static_cast<double>(state.iterations()) * static_cast<double>(entries ? entries : 1);
    state.counters["entries"] = static_cast<double>(entries);
    state.counters["ns_per_entry"] = poolNs / n;
    state.counters["bare_ns_per_entry"] = bareNs / (static_cast<double>(state.iterations()) * kEntries);
    // Both totals cover the same iterations, so their number cancels out. With 10000 entries on
    // both sides, 600000 ns against 300000 ns gives 2.
    state.counters["ratio"] = bareNs > 0 ? (poolNs / static_cast<double>(entries)) / (bareNs / kEntries) : 0;
}

World& TheWorld() {
    // Held by a pointer that is never deleted, so the pools are not reset during static
    // destruction, when singletons they use may already be gone.
    static World* world = new World();
    return *world;
}

void BM_PrefabPoolSweep(benchmark::State& state) {
    // This call fills the pools if no earlier benchmark has, so it must come before CacheCount is
    // read.
    World& w = TheWorld();
    Measure(state, Takrel::PrefabPool::Instance().CacheCount(), [] { Takrel::PrefabPool::Instance().Sweep(); });
    (void)w;
}
BENCHMARK(BM_PrefabPoolSweep);

void BM_MaterialPoolSweep(benchmark::State& state) {
    World& w = TheWorld();
    Measure(state, Takrel::MaterialPool::Instance().CacheCount(), [] { Takrel::MaterialPool::Instance().SweepCache(); });
    (void)w;
}
BENCHMARK(BM_MaterialPoolSweep);

void BM_GameObjectPoolStep(benchmark::State& state) {
    World& w = TheWorld();
    // The size here is the number of instances handed out, not of cached assets, since those are
    // what World spawned for this step.
    Measure(state, Takrel::GameObjectPool::Instance().LentCount(), [] { Takrel::GameObjectPool::Instance().Update(); });
    (void)w;
}
BENCHMARK(BM_GameObjectPoolStep);

} // namespace
