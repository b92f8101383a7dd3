/*
 * Exercises the static AssetManager facade from request to result: objects, levels, local lookups,
 * downloads and disposal. Each test first ships bundles with the game or puts them on a local test
 * server, and all but one then start the pipeline, without which requests fail for lack of a
 * manifest. Requests return a wait object or take a callback, and successful asynchronous ones
 * finish only as frames are stepped, so the tests pump StepUntil before reading Error or
 * GetObject. The manager is shared static state, so the order of shipping, starting, setting the
 * download URL and requesting matters.
 */
#include "support/assets/AssetTestFixture.h"

#include "framework/assets/AssetBundleCache.h"
#include "framework/assets/AssetBundleFileInfo.h"
#include "framework/assets/AssetBundleLoader.h"
#include "framework/assets/AssetBundleManager.h"
#include "framework/assets/AssetManager.h"
#include "framework/assets/WaitLoadFileInfo.h"
#include "framework/assets/WaitLoadLevelFull.h"
#include "framework/assets/WaitLoadObject.h"
#include "framework/assets/WaitUpdateAssetBundle.h"
#include "framework/core/Scheduler.h"
#include "platform/engine/assets/AssetBundle.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/assets/Material.h"
#include "platform/engine/core/SceneManager.h"
#include "platform/engine/assets/TextAsset.h"
#include "platform/engine/assets/Texture2D.h"

using namespace assets_test;
using namespace Takrel;

namespace {

class AssetManagerTest : public AssetsTest {};

} // namespace

// The panel's bundle depends on two others, so a successful load also proves that the manifest's
// dependency list was followed.
TEST_F(AssetManagerTest, LoadsAnObjectTemplateWithItsDependencies) {
    Ship(GameStore());
    StartPipeline();
    EXPECT_TRUE(AssetManager::IsRunning());
    auto wait = AssetManager::LoadObject<Zemble::GameObject>(AssetID("ui/panel", "Panel.prefab"));
    // The load cannot complete inside the call: it needs frames, so the wait must still be pending
    // here.
    EXPECT_TRUE(wait->keepWaiting());
    ASSERT_TRUE(StepUntil([&] { return !wait->keepWaiting(); }));
    EXPECT_EQ(wait->Error(), "");
    auto* panel = wait->GetObject<Zemble::GameObject>();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->name(), "Panel");
    // Asking for the wrong type gives null instead of a blind cast, and leaves the wait's error
    // empty.
    EXPECT_EQ(wait->GetObject<Zemble::TextAsset>(), nullptr);
    EXPECT_EQ(AssetManager::ProgressWaitingCount(), 0u);
    // The list leaves out the queried bundle itself, unlike GetBundlesWithoutCached, which puts it
    // first.
    EXPECT_EQ(AssetManager::GetDependBundles("ui/panel"), (std::vector<std::string>{"common/mat", "common/tex"}));
}

// StartPipeline is left out on purpose here. No frame is stepped either, so each result must
// already be final when the call returns.
TEST_F(AssetManagerTest, RequestsBeforeAManifestFailAtOnce) {
    Ship(GameStore());
    auto wait = AssetManager::LoadObject(AssetID("ui/panel", "Panel.prefab"), "");
    EXPECT_FALSE(wait->keepWaiting());
    EXPECT_EQ(wait->Error(), "Load asset bundle ui/panel:Panel.prefab failed.");
    EXPECT_EQ(wait->GetObject(), nullptr);
    EXPECT_TRUE(log->Contains("The manifest is null, can not load ui/panel"));
    auto level = AssetManager::LoadLevel(AssetID("scenes/town", "Town"), Zemble::LoadSceneMode::Additive);
    EXPECT_EQ(level->Error(), "Load Level scenes/town:Town failed.");
    // Without a manifest the queries answer false or empty, so callers cannot tell an unknown
    // bundle from a manifest that has not been loaded.
    EXPECT_FALSE(AssetManager::IsVersionCached("ui/panel"));
    EXPECT_TRUE(AssetManager::GetBundlesWithoutCached("ui/panel").empty());
    EXPECT_TRUE(AssetManager::GetDependBundles("ui/panel").empty());

    // A manifest that cannot be found gives a null wait, not a wait holding an error, so callers
    // must check the pointer before polling it.
    EXPECT_EQ(AssetManager::LoadLocalManifest("NoSuchManifest"), nullptr);
    EXPECT_TRUE(log->Contains("Can not load local manifest: NoSuchManifest"));
    EXPECT_TRUE(AssetManager::IsRunning()) << "the per-frame step is registered even when the manifest fails";
}

// Separates two kinds of failure. An asset missing from a known bundle ends with an empty error
// and a null object, so Error alone does not prove success; a bundle missing from the manifest
// does set an error.
TEST_F(AssetManagerTest, MissingAssetsLoadAsNoneWithoutError) {
    Ship(GameStore());
    StartPipeline();
    auto async = AssetManager::LoadObject("misc/alone", "nothing.txt", "");
    // The synchronous form also returns a wait object, and the test polls it like the other one
    // instead of assuming it is finished on return.
    auto sync = AssetManager::LoadObjectSync("misc/alone", "nothing.txt", "");
    ASSERT_TRUE(StepUntil([&] { return !async->keepWaiting() && !sync->keepWaiting(); }));
    EXPECT_EQ(async->Error(), "");
    EXPECT_EQ(async->GetObject(), nullptr);
    EXPECT_EQ(sync->Error(), "");
    EXPECT_EQ(sync->GetObject(), nullptr);
    auto found = AssetManager::LoadObjectSync(AssetID("misc/alone", "alone.txt"), Zemble::TextAsset::kAssetType);
    ASSERT_TRUE(StepUntil([&] { return !found->keepWaiting(); }));
    ASSERT_NE(found->GetObject<Zemble::TextAsset>(), nullptr);
    EXPECT_EQ(found->GetObject<Zemble::TextAsset>()->text(), "alone");
    // Error is read straight from the returned wait with no frame in between, because an unlisted
    // bundle fails inside the call.
    EXPECT_EQ(AssetManager::LoadObject("not/listed", "x", "")->Error(), "Load asset bundle not/listed:x failed.");
    EXPECT_TRUE(log->Contains("The bundle not/listed is not record in the manifest."));
}

TEST_F(AssetManagerTest, CallbackFormsRunOnALaterFrameAndLogErrors) {
    Ship(GameStore());
    StartPipeline();
    // Filled in order of arrival, not of request, which is why the checks below cannot index it by
    // request.
    std::vector<Zemble::Object*> results;
    int calls = 0;
    AssetManager::LoadObject(AssetID("common/mat", "Hero.mat"), Zemble::Material::kAssetType, [&](Zemble::Object* o) {
        ++calls;
        results.push_back(o);
    });
    AssetManager::LoadObject(AssetID("misc/alone", "none"), "", [&](Zemble::Object* o) {
        ++calls;
        results.push_back(o);
    });
    AssetManager::LoadObject(AssetID("not/listed", "x"), "", [&](Zemble::Object* o) {
        ++calls;
        results.push_back(o);
    });
    EXPECT_EQ(calls, 0) << "even a request that failed at once calls back on a later frame";
    frames.Step();
    // Only the unlisted bundle has answered after one frame; the two requests that need a real
    // bundle load take longer. Its null therefore lands in results[0].
    EXPECT_EQ(calls, 1);
    ASSERT_TRUE(StepUntil([&] { return calls == 3; }));
    EXPECT_EQ(results[0], nullptr);
    EXPECT_TRUE(log->Contains("Load asset bundle not/listed:x failed."));
    // The other two requests may finish in either order: one gives the material and the other null
    // for the missing asset, so whichever slot is filled is taken.
    auto* material = dynamic_cast<Zemble::Material*>(results[1] ? results[1] : results[2]);
    ASSERT_NE(material, nullptr);
    // A texture behind the material shows that its reference into another asset was resolved by
    // the load.
    EXPECT_NE(material->GetTexture("_MainTex"), nullptr);
}

TEST_F(AssetManagerTest, LevelsLoadFromBundlesWithOptionalProgress) {
    Ship(GameStore());
    StartPipeline();
    // Baseline for the listener checks: a progress handler may add a per-frame listener, and it
    // has to be gone again once the load ends.
    size_t listeners = Scheduler::FrameListenerCount();
    bool done = false;
    AssetManager::LoadLevel(AssetID("scenes/town", "Assets/Scenes/Town.scene"), Zemble::LoadSceneMode::Additive, [&] { done = true; });
    EXPECT_EQ(Scheduler::FrameListenerCount(), listeners) << "no progress handler, no listener";
    // The completion callback carries no error, so success is checked through the scene and its
    // root object instead.
    ASSERT_TRUE(StepUntil([&] { return done; }));
    EXPECT_TRUE(Zemble::SceneManager::GetSceneByName("Town").isLoaded());
    EXPECT_NE(Zemble::GameObject::Find("TownRoot"), nullptr);

    std::vector<float> progress;
    bool failedDone = false;
    // The same call with a progress handler, on a bundle that fails at once. Completion still
    // waits for the next frame, as with the object callbacks.
    AssetManager::LoadLevel("not/listed", "Nowhere", Zemble::LoadSceneMode::Additive, [&] { failedDone = true; },
                            [&](float p) { progress.push_back(p); });
    EXPECT_FALSE(failedDone);
    frames.Step();
    EXPECT_TRUE(failedDone) << "the completion runs on failure too";
    // Back at the baseline after a failed load, so the progress listener does not keep running
    // every frame.
    EXPECT_EQ(Scheduler::FrameListenerCount(), listeners);

    // The synchronous form: the engine's scene load, which takes effect in the next frame.
    Zemble::SceneManager::UnloadSceneAsync("Town");
    frames.Step(2);
    // The scene has to be gone first, or the load below would find Town loaded already and prove
    // nothing.
    ASSERT_FALSE(Zemble::SceneManager::GetSceneByName("Town").isLoaded());
    auto sync = AssetManager::LoadLevelSync(AssetID("scenes/town", "Town.scene"), Zemble::LoadSceneMode::Additive);
    ASSERT_TRUE(StepUntil([&] { return !sync->keepWaiting(); }));
    EXPECT_EQ(sync->Error(), "");
    EXPECT_EQ(sync->Progress(), 1.0f);
    // The wait ends, with progress at 1, before the scene is necessarily loaded, so the scene
    // state needs a wait of its own.
    ASSERT_TRUE(StepUntil([&] { return Zemble::SceneManager::GetSceneByName("Town").isLoaded(); }));

    // The folder and the extension are cut off and a plain name passes unchanged, so a level can
    // be requested by path or by name and still be found by GetSceneByName.
    EXPECT_EQ(WaitLoadLevelFull::SceneNameOf("Assets/Scenes/Town.scene"), "Town");
    EXPECT_EQ(WaitLoadLevelFull::SceneNameOf("Town"), "Town");
}

TEST_F(AssetManagerTest, BundleNamesAndLocalLoads) {
    Ship(GameStore());
    StartPipeline();
    // With true the names are full lower-case paths; with false only the file name is left, so
    // assets/ui/sub/readme.txt becomes readme.txt and its folder is lost.
    EXPECT_EQ(AssetManager::GetAssetsNamesInBundle("ui/panel", true),
              (std::vector<std::string>{"assets/ui/panel.prefab", "assets/ui/sub/readme.txt"}));
    EXPECT_EQ(AssetManager::GetAssetsNamesInBundle("ui/panel", false), (std::vector<std::string>{"panel.prefab", "readme.txt"}));
    EXPECT_TRUE(AssetManager::GetAssetsNamesInBundle("not/listed", false).empty());
    // The local form returns the object itself, with no wait to poll and no frame stepped.
    auto* texture = dynamic_cast<Zemble::Texture2D*>(AssetManager::LoadObjectLocal("common/tex", "icon.png", "Texture2D"));
    EXPECT_NE(texture, nullptr);
    // Bundles shipped with the game count as cached although nothing was downloaded, so the list
    // of missing bundles below is empty.
    EXPECT_TRUE(AssetManager::IsVersionCached("ui/panel"));
    EXPECT_TRUE(AssetManager::ExistedInStreaming("AssetBundle/version.txt"));
    EXPECT_TRUE(AssetManager::GetBundlesWithoutCached("ui/panel").empty());
}

// The bundles exist only on the server here, so the same queries that succeed for shipped bundles
// must first report them as missing.
TEST_F(AssetManagerTest, DownloadsWhatIsNotOnTheDevice) {
    PackedStore store = ServeOnly(GameStore());
    BundleServer server(store.dir);
    StartPipeline();
    AssetManager::SetDownloadingURL(server.BaseUrl());
    // The requested bundle comes first and its dependencies follow. Nothing has been fetched yet,
    // so all three are listed.
    EXPECT_EQ(AssetManager::GetBundlesWithoutCached("ui/panel"), (std::vector<std::string>{"ui/panel", "common/mat", "common/tex"}));
    EXPECT_FALSE(AssetManager::IsVersionCached("ui/panel"));
    std::vector<std::string> starts;
    AssetManager::DownloadStartEvent().Add([&](const std::string& url) { starts.push_back(url); });
    auto wait = AssetManager::LoadObject(AssetID("ui/panel", "Panel.prefab"), "GameObject");
    ASSERT_TRUE(StepUntil([&] { return !wait->keepWaiting(); }));
    EXPECT_EQ(wait->Error(), "");
    EXPECT_NE(wait->GetObject<Zemble::GameObject>(), nullptr);
    // One download per bundle: ui/panel, common/mat and common/tex.
    EXPECT_EQ(starts.size(), 3u);
    EXPECT_TRUE(AssetManager::IsVersionCached("ui/panel"));
    EXPECT_TRUE(fs::exists(store.BundleFile("ui/panel")));

    // UpdateBundle in its routine form reports progress each frame and ends without error.
    int updates = 0;
    std::optional<std::string> result;
    // The result is an optional because an empty string means success; has_value tells a finished
    // update from one still running.
    AssetManager::UpdateBundle("misc/alone", [&](float, int, int, int) { ++updates; }, [&](const std::string& e) { result = e; });
    ASSERT_TRUE(StepUntil([&] { return result.has_value(); }));
    EXPECT_EQ(*result, "");
    EXPECT_GT(updates, 0);
    EXPECT_TRUE(AssetManager::IsVersionCached("misc/alone"));
    // An update only brings the bundle onto the device and does not leave it open in memory.
    EXPECT_EQ(Zemble::AssetBundle::FindLoaded("misc/alone"), nullptr);

    std::optional<std::string> invalid;
    // An unlisted bundle reports its error inside the call, so no frame is stepped before the
    // check. A null progress handler is accepted.
    AssetManager::UpdateBundle("not/listed", nullptr, [&](const std::string& e) { invalid = e; });
    EXPECT_EQ(invalid, std::optional<std::string>("Bundle hash is invalid."));
    server.Stop();
}

TEST_F(AssetManagerTest, RemoteManifestAndFileInfo) {
    PackedStore store = ServeOnly(GameStore());
    // Each line holds a bundle name and its size, which GetSize looks up by name further down.
    WriteText(store.dir / "file_info.txt", "ui/panel 100\ncommon/tex 200\n");
    BundleServer server(store.dir);
    StartPipeline();
    AssetManager::SetDownloadingURL(server.BaseUrl());
    AssetManager::SetAssetVersion("42");
    std::optional<std::string> manifestError;
    // StartPipeline has already been called, so this replaces a running manager's manifest source
    // with the server's.
    AssetManager::LoadRemoteManifest("AssetBundle", [&](const std::string& e) { manifestError = e; });
    ASSERT_TRUE(StepUntil([&] { return manifestError.has_value(); }));
    EXPECT_EQ(*manifestError, "");
    EXPECT_TRUE(AssetManager::HasManifest());
    // Bundles, in contrast, are cached with their hash appended to the name, as the disposal test
    // with a server checks.
    EXPECT_TRUE(fs::exists(fs::path(AssetManager::CachePath()) / "AssetBundle")) << "kept under its plain name";

    std::optional<std::string> infoError;
    std::shared_ptr<AssetBundleFileInfo> info;
    AssetManager::LoadFileInfo([&](const std::string& e, std::shared_ptr<AssetBundleFileInfo> table) {
        infoError = e;
        info = table;
    });
    ASSERT_TRUE(StepUntil([&] { return infoError.has_value(); }));
    EXPECT_EQ(*infoError, "");
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->GetSize("common/tex"), 200);
    server.Stop();
}

// Disposal has two stages. The manifest and the pending waits are dropped inside the call, while
// the per-frame step keeps running until the returned predicate says that loads in progress have
// drained.
TEST_F(AssetManagerTest, DisposeWaitsForLoadsThenUnloadsEverything) {
    Ship(GameStore());
    StartPipeline();
    auto first = AssetManager::LoadObject("misc/alone", "alone.txt", "");
    ASSERT_TRUE(StepUntil([&] { return !first->keepWaiting(); }));
    // Left unfinished on purpose; the single step after it gives the load a chance to begin before
    // Dispose is called.
    auto pending = AssetManager::LoadObject("common/tex", "icon.png", "");
    frames.Step();
    auto wait = AssetManager::Dispose();
    EXPECT_FALSE(AssetManager::HasManifest());
    EXPECT_EQ(AssetManager::ProgressWaitingCount(), 0u);
    ASSERT_TRUE(StepUntil([&] { return wait.predicate(); }));
    // Only now may the manager stop: had it stopped inside Dispose, nothing would have driven the
    // remaining loads to their end.
    EXPECT_FALSE(AssetManager::IsRunning());
    EXPECT_TRUE(Zemble::AssetBundle::GetAllLoadedAssetBundles().empty());
    EXPECT_EQ(AssetManager::BundleManager().RegisteredCount(), 0u);
    // And it starts again.
    StartPipeline();
    // The same bundle is loaded as before disposal, which would show any stale registration left
    // behind.
    auto again = AssetManager::LoadObject("misc/alone", "alone.txt", "");
    ASSERT_TRUE(StepUntil([&] { return !again->keepWaiting(); }));
    EXPECT_NE(again->GetObject(), nullptr);
}

TEST_F(AssetManagerTest, DisposeLetsRunningDownloadsWriteAndDoesNotWaitForTheirOpen) {
    PackedStore store = ServeOnly(GameStore());
    BundleServer server(store.dir);
    StartPipeline();
    AssetManager::SetDownloadingURL(server.BaseUrl());
    // A limit of one lets a single download start, so the first request is running and the second
    // still queued when Dispose is called.
    AssetManager::SetAssetBundleLoadMaxCount(1, 5);
    auto running = AssetManager::LoadObject("misc/alone", "alone.txt", "");
    auto queued = AssetManager::LoadObject("ui/panel", "Panel.prefab", "");
    frames.Step();
    // Guards the setup: with both downloads under way the later check on unfetched bundles would
    // mean nothing.
    ASSERT_EQ(AssetManager::Loader().Tasks().size(), 1u);
    auto wait = AssetManager::Dispose();
    ASSERT_TRUE(StepUntil([&] { return wait.predicate(); }));
    // The running download is allowed to finish writing, under the bundle name, a dash and its
    // hash, so the data already fetched is not wasted.
    EXPECT_TRUE(fs::exists(fs::path(AssetManager::CachePath()) / ("misc/alone-" + store.hashes.at("misc/alone").ToString())));
    // The file was written but the bundle not left open, since its requester has been dropped.
    EXPECT_TRUE(Zemble::AssetBundle::GetAllLoadedAssetBundles().empty());
    EXPECT_EQ(server.Requests("ui/panel"), 0) << "queued bundles are not fetched once disposed";
    EXPECT_FALSE(AssetManager::IsRunning());
    server.Stop();
}

// A second manifest load while the manager is running must reuse its frame listener; a second
// listener would step every load twice per frame.
TEST_F(AssetManagerTest, StartingTwiceStillStepsOncePerFrame) {
    Ship(GameStore());
    StartPipeline();
    size_t listeners = Scheduler::FrameListenerCount();
    auto again = AssetManager::LoadLocalManifest("AssetBundle");
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(Scheduler::FrameListenerCount(), listeners);
    ASSERT_TRUE(StepUntil([&] { return !again->keepWaiting(); }));
    EXPECT_EQ(again->Error(), "");
    auto wait = AssetManager::Dispose();
    ASSERT_TRUE(StepUntil([&] { return wait.predicate(); }));
    // Exactly one listener goes away, which also shows that only one had been registered.
    EXPECT_EQ(Scheduler::FrameListenerCount(), listeners - 1);
}
