// Loading 200 small bundles from the cache through the asset facade (bundle manager, loader,
// open tasks, load objects, frames) against opening the same files with the engine directly
// and loading the same asset, measured in the same run. Reports ms per 200 bundles for both
// and their ratio (aim: under 1.5x).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "framework/assets/AssetBundleCache.h"
#include "framework/assets/AssetManager.h"
#include "framework/assets/StreamingAssets.h"
#include "framework/assets/WaitLoadAsset.h"
#include "framework/assets/WaitLoadObject.h"
#include "framework/core/Scheduler.h"
#include "platform/engine/core/Application.h"
#include "platform/engine/assets/AssetBundle.h"
#include "platform/engine/assets/AssetBundleManifest.h"
#include "platform/engine/base/Debug.h"
#include "platform/engine/core/FrameStepper.h"
#include "tools/bundle-packer/BundlePacker.h"

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

constexpr int kBundles = 200;

struct Store {
    fs::path root;
    std::vector<std::string> names;
    std::vector<std::string> files;  // the cached copies
};

void Write(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

// 200 one-text bundles, all in the cache; only the manifest is shipped.
Store MakeStore() {
    Store store;
    store.root = fs::temp_directory_path() / ("assets-bench-" + std::to_string(::getpid()));
    fs::remove_all(store.root);
    std::string json = R"({"manifest": "AssetBundle", "bundles": {)";
    for (int i = 0; i < kBundles; ++i) {
        char name[32];
        std::snprintf(name, sizeof(name), "bench/b%03d", i);
        std::string asset = "Assets/Bench/t" + std::to_string(i) + ".txt";
        json += std::string(i ? "," : "") + "\"" + name + "\": [\"" + asset + "\"]";
        Write(store.root / "src" / asset, std::string(256, char('a' + i % 26)));
        store.names.push_back(name);
    }
    Write(store.root / "src" / "bundles.json", json + "}}");
    auto result = Packer::BundlePacker().Pack((store.root / "src").string(), (store.root / "packed").string());
    if (!result.ok) std::fprintf(stderr, "pack failed: %s\n", result.error.c_str());
    fs::path cache = store.root / "persistent" / "AssetCache";
    for (const auto& entry : fs::recursive_directory_iterator(store.root / "packed" / "AssetBundle")) {
        if (!entry.is_regular_file()) continue;
        fs::path relative = fs::relative(entry.path(), store.root / "packed" / "AssetBundle");
        if (relative == "AssetBundle" || relative == "version.txt") continue;
        fs::create_directories((cache / relative).parent_path());
        fs::copy_file(entry.path(), cache / relative, fs::copy_options::overwrite_existing);
    }
    fs::create_directories(store.root / "streaming" / "AssetBundle");
    fs::copy_file(store.root / "packed" / "AssetBundle" / "AssetBundle", store.root / "streaming" / "AssetBundle" / "AssetBundle");
    Write(store.root / "streaming" / "file_list.txt", "AssetBundle/AssetBundle\n");
    Zemble::Application::SetStreamingAssetsPath((store.root / "streaming").string());
    Zemble::Application::SetPersistentDataPath((store.root / "persistent").string());
    Takrel::StreamingAssets::Reset();
    return store;
}

void BM_LoadBundlesFromCacheThroughFacade(benchmark::State& state) {
    Zemble::Debug::SetConsoleEnabled(false);
    Store store = MakeStore();
    Zemble::FrameStepper frames;
    Takrel::Scheduler::Instance();
    Takrel::AssetManager::Reset();
    auto manifest = Takrel::AssetManager::LoadLocalManifest("AssetBundle");
    while (manifest && manifest->keepWaiting()) frames.Step();
    Takrel::AssetBundleCache& cache = Takrel::AssetManager::Cache();
    for (const auto& name : store.names)
        store.files.push_back(cache.GetLocalPath(name, Takrel::AssetManager::Manifest()->GetAssetBundleHash(name)));

    double facadeNs = 0, directNs = 0;
    int runs = 0;
    for (auto _ : state) {
        auto t0 = Clock::now();
        std::vector<std::shared_ptr<Takrel::WaitLoadObject>> waits;
        waits.reserve(kBundles);
        for (const auto& name : store.names) waits.push_back(Takrel::AssetManager::LoadObject(name, "", "TextAsset"));
        for (bool busy = true; busy;) {
            frames.Step();
            busy = false;
            for (auto& w : waits) busy = busy || w->keepWaiting();
        }
        for (auto& w : waits) benchmark::DoNotOptimize(w->GetObject());
        auto t1 = Clock::now();
        for (const auto& name : store.names) Takrel::AssetManager::UnloadAsseBundle(name);
        Takrel::AssetManager::UnloadAllUnUsedAssetBundle();

        // The same work with the engine directly: open each cached file and load its asset.
        auto t2 = Clock::now();
        std::vector<Zemble::AssetBundle*> bundles;
        bundles.reserve(kBundles);
        for (const auto& file : store.files) {
            Zemble::AssetBundle* bundle = Zemble::AssetBundle::LoadFromFile(file);
            benchmark::DoNotOptimize(bundle->LoadAsset("", "TextAsset"));
            bundles.push_back(bundle);
        }
        auto t3 = Clock::now();
        for (auto* b : bundles) b->Unload(true);
        facadeNs += std::chrono::duration<double, std::nano>(t1 - t0).count();
        directNs += std::chrono::duration<double, std::nano>(t3 - t2).count();
        ++runs;
    }
    state.counters["facade_ms"] = facadeNs / runs / 1e6;
    state.counters["direct_ms"] = directNs / runs / 1e6;
    state.counters["ratio"] = directNs > 0 ? facadeNs / directNs : 0;
    Takrel::AssetManager::Reset();
    fs::remove_all(store.root);
}

} // namespace

BENCHMARK(BM_LoadBundlesFromCacheThroughFacade)->Unit(benchmark::kMillisecond)->Iterations(20);
