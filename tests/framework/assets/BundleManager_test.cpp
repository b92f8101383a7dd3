/*
 * Drives the bundle manager through whole load and unload cycles over packed test stores and
 * checks reference counts, sweep timing, queue limits and error reports. Each test ships a store
 * first and then starts the pipeline, because the pipeline reads what was shipped. Requests go
 * through AssetManager, while the manager behind it is asked for counts and loading state. Nothing
 * advances by itself: loads, delays and sweeps move only when the test steps frames. A released
 * bundle stays open for a second of game time, so many checks step to just before or just after
 * that delay.
 */
#include "support/assets/AssetTestFixture.h"

#include "framework/assets/AssetBundleItem.h"
#include "framework/assets/AssetBundleManager.h"
#include "framework/assets/AssetManager.h"
#include "framework/assets/WaitLoadObject.h"
#include "platform/engine/assets/AssetBundle.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Time.h"

using namespace assets_test;
using namespace Takrel;

namespace {

class BundleManagerTest : public AssetsTest {
protected:
    AssetBundleManager& Manager() { return AssetManager::BundleManager(); }
    // Tells two states apart: 0 is a bundle still registered but unused, waiting for its sweep,
    // and -1 is one the manager no longer knows.
    int Count(const std::string& name) {
        auto item = Manager().FindItem(name);
        return item ? item->RefCount() : -1;
    }
    // Steps frames until the request has ended, well or badly. It checks only that the wait ends,
    // so callers look at Error() themselves. Each call also takes one reference on the bundle,
    // which the caller has to give back for the bundle to go.
    std::shared_ptr<WaitLoadObject> LoadAndWait(const std::string& bundle, const std::string& asset) {
        auto wait = AssetManager::LoadObject(bundle, asset, "");
        EXPECT_TRUE(StepUntil([&] { return !wait->keepWaiting(); }));
        return wait;
    }
};

} // namespace

TEST_F(BundleManagerTest, DependenciesAreCountedOncePerDependentAndReleasedWhenItGoes) {
    Ship(GameStore());
    StartPipeline();
    auto wait = LoadAndWait("ui/panel", "Panel.prefab");
    ASSERT_EQ(wait->Error(), "");
    auto* panel = wait->GetObject<Zemble::GameObject>();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(Count("ui/panel"), 1);
    EXPECT_EQ(Count("common/mat"), 1);  // held by ui/panel
    // Two dependents give two references: ui/panel counts common/tex directly even though
    // common/mat needs it too.
    EXPECT_EQ(Count("common/tex"), 2);  // held by ui/panel and common/mat

    LoadAndWait("ui/panel", "readme.txt");
    EXPECT_EQ(Count("ui/panel"), 2);
    EXPECT_EQ(Count("common/mat"), 1) << "a second request raises only the bundle's own count";
    EXPECT_EQ(Count("common/tex"), 2);

    EXPECT_TRUE(AssetManager::UnloadAsseBundle("ui/panel"));
    // Two requests took two references, so two unloads are needed to reach 0.
    EXPECT_TRUE(AssetManager::UnloadAsseBundle("ui/panel"));
    EXPECT_EQ(Count("ui/panel"), 0);
    // Unloaded one after the other, each 1 s after its last reference went.
    frames.StepSeconds(1.3, 0.1);
    // The bundles go as a chain. Closing ui/panel gives back one reference on each dependency, so
    // common/mat falls from 1 to 0 and common/tex from 2 to 1. Only then does the delay of
    // common/mat begin.
    EXPECT_EQ(Count("ui/panel"), -1);
    EXPECT_EQ(Count("common/mat"), 0);
    EXPECT_EQ(Count("common/tex"), 1);
    EXPECT_NE(Zemble::AssetBundle::FindLoaded("common/mat"), nullptr);
    frames.StepSeconds(1.2, 0.1);
    // Closing common/mat drops the last reference on common/tex, which then waits out a delay of
    // its own.
    EXPECT_EQ(Count("common/mat"), -1);
    EXPECT_EQ(Count("common/tex"), 0);
    frames.StepSeconds(1.2, 0.1);
    EXPECT_EQ(Count("common/tex"), -1);
    EXPECT_TRUE(Zemble::AssetBundle::GetAllLoadedAssetBundles().empty());
    // Unloading a bundle that is no longer registered returns false and does not push a count
    // below zero.
    EXPECT_FALSE(AssetManager::UnloadAsseBundle("ui/panel"));
}

TEST_F(BundleManagerTest, UnusedBundlesGoAtMostTwoPerSweepAfterOneSecondOfGameTime) {
    Ship(TextBundles(10));
    StartPipeline();
    for (int i = 0; i < 10; ++i) AssetManager::LoadObject("text/0" + std::to_string(i), "", "");
    // Waits for open bundles as well as for an empty loading list, so that no load still in
    // progress can delay the sweeps timed below.
    ASSERT_TRUE(StepUntil([&] { return Zemble::AssetBundle::GetAllLoadedAssetBundles().size() == 10 && Manager().LoadingCount() == 0; }));
    // Game time is what counts: a paused clock holds the unloads back.
    for (int i = 0; i < 10; ++i) AssetManager::UnloadAsseBundle("text/0" + std::to_string(i));
    const float releasedAt = Zemble::Time::time();
    Zemble::Time::SetTimeScale(0);
    // Three seconds of frames pass, but with a time scale of 0 game time stands still and all ten
    // bundles stay.
    frames.StepSeconds(3, 0.1);
    EXPECT_EQ(Manager().RegisteredCount(), 10u);
    Zemble::Time::SetTimeScale(1);

    std::vector<std::pair<float, size_t>> drops;  // game time, bundles left
    size_t last = 10;
    // The bound of 5 s of game time ends the loop if the sweeps stop, and the count of drops below
    // then fails instead of the test hanging.
    while (Manager().RegisteredCount() > 0 && Zemble::Time::time() < releasedAt + 5) {
        // Steps of 0.05 s are finer than the gap between sweeps, so two sweeps cannot fall into
        // one step and be recorded as one drop.
        frames.Step(1, 0.05);
        size_t now = Manager().RegisteredCount();
        if (now != last) drops.push_back({Zemble::Time::time(), now});
        last = now;
    }
    // Ten bundles at two per sweep make five drops, leaving 8, 6, 4, 2 and 0.
    ASSERT_EQ(drops.size(), 5u);
    EXPECT_GE(drops.front().first, releasedAt + 1.0f);
    // The first sweep may come up to 0.25 s after the delay has run out, since sweeps happen at
    // intervals and not at the exact moment.
    EXPECT_LT(drops.front().first, releasedAt + 1.0f + 0.25f);
    for (size_t i = 0; i < drops.size(); ++i) {
        EXPECT_EQ(drops[i].second, 8u - 2 * i);
        if (i) {
            // Sweeps are at least 0.2 s apart. The small allowance covers rounding when float
            // times are subtracted.
            EXPECT_GE(drops[i].first - drops[i - 1].first, 0.2f - 1e-4f);
        }
    }
    Zemble::Time::SetTimeScale(1);
}

TEST_F(BundleManagerTest, ReRequestingWithinTheDelayKeepsTheOpenBundle) {
    Ship(TextBundles(1));
    StartPipeline();
    LoadAndWait("text/00", "");
    int id = Zemble::AssetBundle::FindLoaded("text/00")->GetInstanceID();
    AssetManager::UnloadAsseBundle("text/00");
    // 0.8 s is still inside the one-second delay, so the new request finds the bundle open and
    // takes it into use again.
    frames.StepSeconds(0.8, 0.1);
    LoadAndWait("text/00", "");
    frames.StepSeconds(2, 0.1);
    ASSERT_NE(Zemble::AssetBundle::FindLoaded("text/00"), nullptr);
    // An equal instance ID proves that the bundle was never closed and reopened, which a check by
    // name alone would miss.
    EXPECT_EQ(Zemble::AssetBundle::FindLoaded("text/00")->GetInstanceID(), id);
}

TEST_F(BundleManagerTest, UnloadWhileLoadingReleasesTheReferenceAndTheLoadStillEnds) {
    Ship(TextBundles(1));
    StartPipeline();
    auto wait = AssetManager::LoadObject("text/00", "text00.txt", "");
    // The reference is counted as soon as the request is made, before the bundle is open.
    EXPECT_EQ(Count("text/00"), 1);
    EXPECT_TRUE(AssetManager::UnloadAsseBundle("text/00"));
    EXPECT_EQ(Count("text/00"), 0) << "the caller's reference is given back, not kept";
    // Giving back the last reference does not cancel the load: the waiting caller still gets its
    // object, without an error.
    ASSERT_TRUE(StepUntil([&] { return !wait->keepWaiting(); }));
    EXPECT_EQ(wait->Error(), "");
    EXPECT_NE(wait->GetObject(), nullptr);
    EXPECT_NE(Zemble::AssetBundle::FindLoaded("text/00"), nullptr);
    frames.StepSeconds(1.5, 0.1);
    EXPECT_EQ(Zemble::AssetBundle::FindLoaded("text/00"), nullptr) << "swept once open and unused for the delay";
    EXPECT_EQ(Count("text/00"), -1);
}

TEST_F(BundleManagerTest, OpensAreLimitedByTheQueueLength) {
    Ship(TextBundles(28));
    StartPipeline();
    // Pads to two digits, so the names run from text/00 to text/27.
    auto name = [](int i) { return "text/" + std::string(i < 10 ? "0" : "") + std::to_string(i); };
    for (int i = 0; i < 3; ++i) Manager().LoadAssetBundleInternal(name(i), false, false);
    // Called by hand so that the counts can be read between calls with no frame in between. Three
    // queued bundles are under the base limit of 5, so all three start.
    Manager().QueueLoad();
    EXPECT_EQ(Manager().LoadingCount(), 3u);
    for (int i = 3; i < 28; ++i) Manager().LoadAssetBundleInternal(name(i), false, false);
    ASSERT_EQ(Manager().QueuedCount(), 25u);
    // The limit grows with the queue: 25 / 10 is 2 in whole numbers, so 7 may load at once. Three
    // already do, so four more start, which leaves 25 - 4 = 21 queued.
    Manager().QueueLoad();  // 5 + 25 / 10 - 3
    EXPECT_EQ(Manager().LoadingCount(), 7u);
    EXPECT_EQ(Manager().QueuedCount(), 21u);
    ASSERT_TRUE(StepUntil([&] { return Manager().QueuedCount() == 0 && Manager().LoadingCount() == 0; }));
    EXPECT_EQ(Zemble::AssetBundle::GetAllLoadedAssetBundles().size(), 28u);
}

TEST_F(BundleManagerTest, ABundleWhoseDependencyFailsReportsTheDependencysError) {
    PackedStore store = Ship(GameStore());
    // The file is overwritten after packing and before the pipeline starts, so the manifest still
    // lists common/tex with its proper hash and only opening it fails.
    WriteText(store.BundleFile("common/tex"), "not a bundle");
    StartPipeline();
    auto wait = LoadAndWait("ui/panel", "Panel.prefab");
    // The caller asked for ui/panel but is told about common/tex, the bundle that really failed.
    EXPECT_EQ(wait->Error(), "The asset at: common/tex with hash " + store.hashes.at("common/tex").ToString() +
                                 " in cache is not an asset bundle.");
    EXPECT_EQ(wait->GetObject(), nullptr);
    EXPECT_TRUE(fs::exists(store.BundleFile("common/tex"))) << "shipped files are never deleted";
    // Failed items stay registered while referenced: a new request gets the same error.
    auto again = LoadAndWait("common/mat", "Hero.mat");
    // common/mat also depends on common/tex, so its request ends with the very same text.
    EXPECT_EQ(again->Error(), wait->Error());
}

TEST_F(BundleManagerTest, UnloadAllClosesBundlesButKeepsLoadedObjects) {
    Ship(GameStore());
    StartPipeline();
    auto wait = LoadAndWait("misc/alone", "alone.txt");
    Zemble::Ref<Zemble::Object> text = wait->GetObject();
    ASSERT_TRUE(text);
    Manager().UnloadAll();
    EXPECT_EQ(Manager().RegisteredCount(), 0u);
    EXPECT_EQ(Zemble::AssetBundle::FindLoaded("misc/alone"), nullptr);
    // The same reference held an object before UnloadAll and still does, so closing the bundle did
    // not destroy what was loaded from it.
    EXPECT_TRUE(text);
}

namespace {
// Two bundles that need each other: each holds a material on the other's texture.
SourceStore MutualStore() {
    SourceStore store = GameStore();
    store.bundles["pair/a"] = {"Assets/Pair/a.png", "Assets/Pair/UsesB.mat"};
    store.bundles["pair/b"] = {"Assets/Pair/b.png", "Assets/Pair/UsesA.mat"};
    store.files["Assets/Pair/a.png"] = store.files["Assets/Art/icon.png"];
    store.files["Assets/Pair/b.png"] = store.files["Assets/Art/icon.png"];
    store.files["Assets/Pair/UsesB.mat"] =
        R"({"shader": "Custom/Unlit", "properties": {"_MainTex": {"asset": "Assets/Pair/b.png", "type": "Texture2D"}}})";
    store.files["Assets/Pair/UsesA.mat"] =
        R"({"shader": "Custom/Unlit", "properties": {"_MainTex": {"asset": "Assets/Pair/a.png", "type": "Texture2D"}}})";
    return store;
}
} // namespace

TEST_F(BundleManagerTest, MutuallyDependentBundlesLoadTogetherAndGoTogether) {
    Ship(MutualStore());
    StartPipeline();
    auto* manifest = Manager().Manifest();
    ASSERT_NE(manifest, nullptr);
    // Without a real cycle in the manifest everything below would pass and prove nothing, so this
    // is checked first.
    ASSERT_EQ(manifest->GetAllDependencies("pair/a"), std::vector<std::string>{"pair/b"}) << "the store must make a cycle";
    ASSERT_EQ(manifest->GetAllDependencies("pair/b"), std::vector<std::string>{"pair/a"});

    // Both ways of loading run over one pipeline. The second round starts from closed bundles only
    // because the first ends with both of them gone.
    for (bool synchronous : {false, true}) {
        SCOPED_TRACE(synchronous ? "synchronous" : "queued");
        auto wait = synchronous ? AssetManager::LoadObjectSync("pair/a", "UsesB.mat", "") : LoadAndWait("pair/a", "UsesB.mat");
        ASSERT_TRUE(StepUntil([&] { return !wait->keepWaiting(); }));
        EXPECT_EQ(wait->Error(), "");
        EXPECT_NE(wait->GetObject(), nullptr);
        EXPECT_NE(Zemble::AssetBundle::FindLoaded("pair/b"), nullptr);
        // The other one, through the pair already open.
        auto other = LoadAndWait("pair/b", "UsesA.mat");
        EXPECT_EQ(other->Error(), "");
        EXPECT_NE(other->GetObject(), nullptr);

        // While either is used, both stay.
        EXPECT_TRUE(AssetManager::UnloadAsseBundle("pair/a"));
        frames.StepSeconds(1.5, 0.1);
        EXPECT_NE(Zemble::AssetBundle::FindLoaded("pair/a"), nullptr);
        EXPECT_NE(Zemble::AssetBundle::FindLoaded("pair/b"), nullptr);
        // An explicit sweep of unused bundles has to respect the dependency just as the timed one
        // does.
        Manager().UnloadAllUnusedAssetBundle();
        EXPECT_NE(Zemble::AssetBundle::FindLoaded("pair/a"), nullptr) << "pair/b still needs it";

        // Once neither is, both go: they do not hold each other for ever.
        EXPECT_TRUE(AssetManager::UnloadAsseBundle("pair/b"));
        // One span of 1.5 s is enough for both. If they went one after the other, as a plain chain
        // of dependencies does, each would need a full delay of its own.
        frames.StepSeconds(1.5, 0.1);
        EXPECT_EQ(Count("pair/a"), -1);
        EXPECT_EQ(Count("pair/b"), -1);
        EXPECT_EQ(Zemble::AssetBundle::FindLoaded("pair/a"), nullptr);
        EXPECT_EQ(Zemble::AssetBundle::FindLoaded("pair/b"), nullptr);
    }
}
