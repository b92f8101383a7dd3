/*
 * Packs two small text bundles into a temporary folder and builds a loader whose bundle requests
 * are only written down. A test starts a load, sees the request in bundleLoads, then answers it
 * with Deliver, which opens the packed file and hands it to the loader. Callbacks made by Record
 * collect the objects under a key, where Got and Arrived look them up. Scheduler, routine host and
 * loaded bundles are process-wide, so the destructor takes them down for the next test.
 */
#include "AssetLoaderFixture.h"

#include <unistd.h>

#include "platform/engine/assets/AssetBundle.h"
#include "platform/engine/assets/AssetBundleIndex.h"
#include "platform/engine/assets/ZipWriter.h"
#include "platform/engine/core/Application.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/ScriptBehaviour.h"
#include "render/modules/Loaders.h"
#include "render/modules/SRPScheduler.h"

namespace {
class LoaderRoutineHost : public Zemble::ScriptBehaviour {
    ZEMBLE_COMPONENT(LoaderRoutineHost, Zemble::ScriptBehaviour)
};
} // namespace
ZEMBLE_REGISTER_COMPONENT(LoaderRoutineHost)

namespace assetloader_test {

using Vesk::Rendering::SRP::Modules::Loaders;
using Vesk::Rendering::SRP::Modules::SRPScheduler;

// A failed ASSERT_TRUE returns from this function only, so the caller carries on with an
// incomplete bundle and a recorded failure.
void WriteTextBundle(const fs::path& path, const std::string& name, const std::vector<std::string>& stems) {
    Zemble::AssetBundleIndex index;
    index.name = name;
    Zemble::ZipWriter zip;
    std::string error;
    ASSERT_TRUE(zip.Open(path.string(), error)) << error;
    for (const auto& stem : stems) {
        std::string entry = "Assets/Lod/" + stem + ".txt";
        // The lower-case asset name points to a mixed-case zip entry: "rock" is listed as
        // assets/lod/rock.txt but stored as Assets/Lod/rock.txt.
        index.assets.push_back({"assets/lod/" + stem + ".txt", "TextAsset", entry, {}});
        std::string text = "text of " + stem;
        ASSERT_TRUE(zip.Add(entry, {reinterpret_cast<const uint8_t*>(text.data()), text.size()}, 0, error)) << error;
    }
    std::string json = index.ToJson();
    ASSERT_TRUE(zip.Add(Zemble::AssetBundleIndex::EntryName,
                        {reinterpret_cast<const uint8_t*>(json.data()), json.size()}, 0, error))
        << error;
    ASSERT_TRUE(zip.Close(error)) << error;
}

AssetLoaderTest::AssetLoaderTest() {
    Zemble::Application::SetIsPlaying(true);
    // The process id keeps test processes running side by side out of each other's folder.
    dir = fs::temp_directory_path() / ("asset-loader-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    WriteTextBundle(dir / "rocks", "lod/rocks", {"rock", "stone", "pebble"});
    WriteTextBundle(dir / "trees", "lod/trees", {"oak"});

    Loaders::Reset();
    SRPScheduler::Instance().Initialize();
    SRPScheduler::SetEngineRunning(true);
    SRPScheduler::DriveFromFrameLoop();
    auto* go = Zemble::GameObject::Create("RoutineHost");
    host = Zemble::Ref<Zemble::ScriptBehaviour>(go->AddComponent<LoaderRoutineHost>());
    SRPScheduler::SetRoutineHost(
        [this](Zemble::Coroutine routine) {
            return host ? host->StartCoroutine(std::move(routine)) : Zemble::CoroutineHandle();
        },
        [this] {
            if (host) host->StopAllCoroutines();
        });
    loader = std::make_unique<Loader>([this](const std::string& name, bool async) { bundleLoads.emplace_back(name, async); },
                                      [this](const std::string& name) { bundleReleases.push_back(name); });
}

AssetLoaderTest::~AssetLoaderTest() {
    loader.reset();
    SRPScheduler::Instance().Dispose();
    // Both host callbacks capture this fixture, so they must be cleared before it is gone.
    SRPScheduler::SetRoutineHost(nullptr, nullptr);
    SRPScheduler::StopDrivingFromFrameLoop();
    SRPScheduler::SetEngineRunning(false);
    Zemble::AssetBundle::UnloadAllAssetBundles(true);
    Loaders::Reset();
    fs::remove_all(dir);
}

Zemble::AssetBundle* AssetLoaderTest::Deliver(const std::string& bundleName) {
    // "lod/rocks" gives the file "rocks", matching the constructor's file names. Without a slash,
    // npos + 1 wraps to 0 and the whole name is used.
    std::string file = bundleName.substr(bundleName.find('/') + 1);
    Zemble::AssetBundle* bundle = Zemble::AssetBundle::FindLoaded(bundleName);
    if (!bundle) bundle = Zemble::AssetBundle::LoadFromFile((dir / file).string());
    EXPECT_NE(bundle, nullptr);
    loader->OnAssetBundleLoaded(bundleName, bundle);
    return bundle;
}

AssetLoaderTest::Loader::Callback AssetLoaderTest::Record(const std::string& key) {
    return [this, key](Zemble::Object* object) { arrived[key].emplace_back(object); };
}

Zemble::Object* AssetLoaderTest::Got(const std::string& key) const {
    auto it = arrived.find(key);
    // Null means either that nothing arrived or that the latest arrival was null; Arrived tells
    // the two apart.
    return it == arrived.end() || it->second.empty() ? nullptr : it->second.back().get();
}

size_t AssetLoaderTest::Arrived(const std::string& key) const {
    auto it = arrived.find(key);
    return it == arrived.end() ? 0 : it->second.size();
}

} // namespace assetloader_test
