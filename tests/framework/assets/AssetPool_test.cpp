// The typed asset pools: name rules, clocks and delays per pool, the load queue, reference
// counts, eviction, failures and the bundle uses they give back.
#include <gtest/gtest.h>

#include <climits>

#include <cmath>
#include <functional>
#include <memory>

#include "PoolTestFixture.h"
#include "framework/assets/AssetBundleManager.h"
#include "framework/assets/AssetManager.h"
#include "framework/assets/FontPool.h"
#include "framework/assets/MaterialPool.h"
#include "framework/assets/PrefabPool.h"
#include "framework/assets/ScriptablePool.h"
#include "framework/assets/SpritePool.h"
#include "framework/assets/TexturePool.h"
#include "platform/engine/assets/AssetBundle.h"
#include "platform/engine/assets/Texture2D.h"
#include "platform/engine/core/Application.h"
#include "platform/engine/core/Time.h"
#include "framework/core/Scheduler.h"

using namespace Takrel;
using pools_test::PoolsTest;

namespace {

// Records what a load callback delivered. Tests hold it by shared_ptr because a callback may
// arrive many frames later, even after its pool has been reset or destroyed.
template <class T>
struct Got {
    // Counted instead of flagged, so that a callback running twice is noticed.
    int calls = 0;
    T* asset = nullptr;
};

// The returned callback holds its own reference to the record. One record may serve several loads:
// calls then adds up, and asset keeps only the last arrival.
template <class T>
std::function<void(T*)> Into(const std::shared_ptr<Got<T>>& got) {
    return [got](T* asset) {
        ++got->calls;
        got->asset = asset;
    };
}

// Real time moved on to a whole second, so that steps of 0.25 s land on exact values.
void AlignRealTime(Zemble::FrameStepper& frames) {
    // With r at 12.3 the clock moves by 0.7 to 13.0; with r exactly 12.0 it moves a full second,
    // so the step is always positive. Quarter seconds are exact in binary, so later sums stay
    // exact too.
    double r = Zemble::Time::realtimeSinceStartupAsDouble();
    frames.AdvanceClock(std::floor(r) + 1.0 - r);
}

} // namespace

// Three groups of rules show in the table. Prefab, sprite and texture names are lower-cased and
// get a default extension unless they end in an accepted one, compared without case. Textures
// accept both .png and .jpg, so icon.jpeg becomes icon.jpeg.png. Material, font and scriptable
// names stay untouched.
TEST(PoolNames, SuffixRulesPerPool) {
    struct Case {
        const PoolTraits& traits;
        const char* in;
        const char* out;
    } cases[] = {
        {PoolTraitsOf<Zemble::GameObject>(), "Hero", "hero.prefab"},
        {PoolTraitsOf<Zemble::GameObject>(), "Hero.PREFAB", "hero.prefab"},
        {PoolTraitsOf<Zemble::GameObject>(), "ui/Panel.prefab", "ui/panel.prefab"},
        {PoolTraitsOf<Zemble::GameObject>(), "Hero.png", "hero.png.prefab"},
        {PoolTraitsOf<Zemble::Sprite>(), "Icon", "icon.png"},
        {PoolTraitsOf<Zemble::Sprite>(), "Icon.PNG", "icon.png"},
        {PoolTraitsOf<Zemble::Sprite>(), "photo.jpg", "photo.jpg.png"},
        {PoolTraitsOf<Zemble::Texture>(), "icon.jpg", "icon.jpg"},
        {PoolTraitsOf<Zemble::Texture>(), "icon.JPG", "icon.jpg"},
        {PoolTraitsOf<Zemble::Texture>(), "Icon", "icon.png"},
        {PoolTraitsOf<Zemble::Texture>(), "icon.jpeg", "icon.jpeg.png"},
        {PoolTraitsOf<Zemble::Material>(), "Hero.Mat", "Hero.Mat"},
        {PoolTraitsOf<Zemble::Font>(), "Main", "Main"},
        {PoolTraitsOf<Zemble::ScriptableObject>(), "Sound.ASSET", "Sound.ASSET"},
    };
    for (const auto& c : cases) {
        AssetID id = c.traits.Normalise(AssetID("Bundle/X", c.in));
        EXPECT_EQ(id.AssetName(), c.out) << c.traits.poolName << " " << c.in;
        EXPECT_EQ(id.BundleName(), "Bundle/X") << "the bundle name is kept as given";
    }
}

// One row per pool: how to load and free its sample asset, its delay and its clock.
struct PoolCase {
    const char* name;
    std::function<void(std::shared_ptr<int>)> load;  // counts completions with an asset
    // Frees everything the load callbacks have collected, so that the entry goes idle and its
    // delay starts to run.
    std::function<void()> freeAll;
    std::function<size_t()> cacheCount;
    std::function<void(float)> setDefaultDelay;
    // Seconds an idle entry is kept by default; the test derives its step lengths from this value.
    float delay;
    // FrameTime stops when the time scale is 0, RealTime runs on regardless.
    PoolClock clock;
};

std::vector<PoolCase> PoolCases() {
    // Shared by all rows, so a row must free what it loaded before the next one loads. It is
    // static because the returned callbacks still use it after this function has ended.
    static std::vector<Zemble::Object*> held;
    // A null asset is not counted, so a failed load shows up as a wait that never reaches its
    // count.
    auto keep = [](std::shared_ptr<int> n) {
        return [n](auto* asset) {
            if (asset) {
                ++*n;
                held.push_back(asset);
            }
        };
    };
    // Builds the free step for one pool. The asset type is taken from the return type of FindCache
    // inside decltype, which is not evaluated, so no lookup of null takes place.
    auto freeHeld = [](auto& pool) {
        return [&pool] {
            using T = std::remove_pointer_t<decltype(pool.FindCache(nullptr)->GetObject())>;
            // The list holds plain Object pointers, so each is cast back to the pool's own type
            // before it is freed.
            for (auto* o : held) pool.Free(dynamic_cast<T*>(o));
            held.clear();
        };
    };
    auto& prefabs = PrefabPool::Instance();
    auto& sprites = SpritePool::Instance();
    auto& textures = TexturePool::Instance();
    auto& materials = MaterialPool::Instance();
    auto& fonts = FontPool::Instance();
    auto& data = ScriptablePool::Instance();
    // The helper keep is captured by copy because it is a local of this function. The pool names
    // are references to the shared instances, so capturing them by reference does not leave the
    // callbacks dangling.
    return {
        {"PrefabPool", [&, keep](auto n) { prefabs.Load(AssetID("actors/hero", "Hero"), keep(n)); }, freeHeld(prefabs),
         [&] { return prefabs.CacheCount(); }, [&](float v) { prefabs.SetDefaultReleaseAfterFree(v); }, 30, PoolClock::FrameTime},
        {"SpritePool", [&, keep](auto n) { sprites.Load(AssetID("ui/icons", "icon"), keep(n)); }, freeHeld(sprites),
         [&] { return sprites.CacheCount(); }, [&](float v) { sprites.SetDefaultReleaseAfterFree(v); }, 30, PoolClock::FrameTime},
        {"TexturePool", [&, keep](auto n) { textures.Load(AssetID("ui/icons", "photo.jpg"), keep(n)); }, freeHeld(textures),
         [&] { return textures.CacheCount(); }, [&](float v) { textures.SetDefaultReleaseAfterFree(v); }, 15, PoolClock::FrameTime},
        {"MaterialPool", [&, keep](auto n) { materials.Load(AssetID("common/mat", "Hero.mat"), keep(n)); }, freeHeld(materials),
         [&] { return materials.CacheCount(); }, [&](float v) { materials.SetDefaultReleaseAfterFree(v); }, 30, PoolClock::RealTime},
        {"FontPool", [&, keep](auto n) { fonts.Load(AssetID("fonts/main", "Main"), keep(n)); }, freeHeld(fonts),
         [&] { return fonts.CacheCount(); }, [&](float v) { fonts.SetDefaultReleaseAfterFree(v); }, 30, PoolClock::RealTime},
        {"ScriptablePool", [&, keep](auto n) { data.Load(AssetID("data/cfg", "Sound"), keep(n)); }, freeHeld(data),
         [&] { return data.CacheCount(); }, [&](float v) { data.SetDefaultReleaseAfterFree(v); }, 30, PoolClock::RealTime},
    };
}

// Runs each pool through two phases, first with game time frozen and then with it running. Which
// phase evicts the entry tells which clock the pool uses.
TEST_F(PoolsTest, EachPoolKeepsAnIdleEntryForItsDelayOnItsOwnClock) {
    for (const auto& pool : PoolCases()) {
        SCOPED_TRACE(pool.name);
        auto loaded = std::make_shared<int>(0);
        pool.load(loaded);
        ASSERT_TRUE(Until([&] { return *loaded == 1; }));
        ASSERT_EQ(pool.cacheCount(), 1u);
        pool.freeAll();
        // Game time stands still, real time runs: only the real-time pools evict.
        Zemble::Time::SetTimeScale(0);
        // For a delay of 30 this is 29 s of real time, one second short. The 3 s after it bring
        // the total to 32 s, past the delay with room for the next sweep.
        frames.StepSeconds(pool.delay - 1.0, 0.25);
        EXPECT_EQ(pool.cacheCount(), 1u) << "evicted before its delay";
        frames.StepSeconds(3.0, 0.25);
        EXPECT_EQ(pool.cacheCount(), pool.clock == PoolClock::RealTime ? 0u : 1u);
        // Game time runs again: the frame-time pools evict once it has passed the delay.
        Zemble::Time::SetTimeScale(1);
        // Frame-time pools have seen no time pass so far, so they need the whole delay again, plus
        // 2 s for the sweep to come round.
        frames.StepSeconds(pool.delay + 2.0, 0.25);
        EXPECT_EQ(pool.cacheCount(), 0u);
        // Eviction has to hand back the bundle use that the entry held. Adding up all the sample
        // bundles lets one check serve every row.
        EXPECT_EQ(BundleRefs("ui/icons") + BundleRefs("actors/hero") + BundleRefs("common/mat") + BundleRefs("fonts/main") +
                      BundleRefs("data/cfg"),
                  0);
    }
}

TEST_F(PoolsTest, IdleEntryIsEvictedOnlyStrictlyAfterItsDelay) {
    auto& pool = MaterialPool::Instance();
    auto got = std::make_shared<Got<Zemble::Material>>();
    pool.Load(AssetID("common/mat", "Hero.mat"), Into(got));
    ASSERT_TRUE(Until([&] { return got->calls == 1; }));
    ASSERT_NE(got->asset, nullptr);
    // The comparisons below are exact float equalities, which hold only if the clock sits on
    // values a float can represent.
    AlignRealTime(frames);
    frames.Step(1, 0.25);
    float freedAt = Zemble::Time::realtimeSinceStartup();
    pool.Free(got->asset);
    EXPECT_EQ(pool.FindCache(got->asset)->LastFreeTime(), freedAt);
    // 120 steps of 0.25 s are exactly 30 s. An entry aged exactly its delay must stay, because the
    // age has to exceed the delay.
    frames.Step(120, 0.25);  // now == freedAt + 30
    ASSERT_EQ(Zemble::Time::realtimeSinceStartup(), freedAt + 30.0f);
    EXPECT_EQ(pool.CacheCount(), 1u);
    EXPECT_EQ(BundleRefs("common/mat"), 1);
    // At 30.25 s the age is greater than 30, so the entry goes and its bundle use with it.
    frames.Step(1, 0.25);
    EXPECT_EQ(pool.CacheCount(), 0u);
    EXPECT_EQ(BundleRefs("common/mat"), 0);
}

// Hero and hero.prefab normalise to the same name, so both requests must meet in one entry.
// References are counted per request, bundle uses per entry.
TEST_F(PoolsTest, RequestsBeforeArrivalShareOneEntryAndOneFacadeLoad) {
    auto& pool = PrefabPool::Instance();
    auto a = std::make_shared<Got<Zemble::GameObject>>();
    auto b = std::make_shared<Got<Zemble::GameObject>>();
    pool.Load(AssetID("actors/hero", "Hero"), Into(a));
    pool.Load(AssetID("actors/hero", "hero.prefab"), Into(b));
    ASSERT_TRUE(Until([&] { return a->calls == 1 && b->calls == 1; }));
    ASSERT_NE(a->asset, nullptr);
    EXPECT_EQ(a->asset, b->asset);
    EXPECT_EQ(pool.CacheCount(), 1u);
    auto cache = pool.FindCache(AssetID("actors/hero", "hero.prefab"));
    ASSERT_NE(cache, nullptr);
    EXPECT_EQ(cache->ReferenceCount(), 2);
    EXPECT_EQ(BundleRefs("actors/hero"), 1) << "one facade load, one bundle use";
    // A loaded entry answers before Load returns when the request bypasses the queue.
    auto c = std::make_shared<Got<Zemble::GameObject>>();
    // The third argument skips the queue. As the asset is already there, the callback runs before
    // Load returns and no frame is needed.
    pool.Load(AssetID("actors/hero", "Hero"), Into(c), true);
    EXPECT_EQ(c->calls, 1);
    EXPECT_EQ(cache->ReferenceCount(), 3);
    // One free for each of the three requests. The entry stays cached with a count of 0 until its
    // delay has passed.
    for (int i = 0; i < 3; ++i) pool.Free(a->asset);
    EXPECT_EQ(cache->ReferenceCount(), 0);
}

// The second request asks for a load that bypasses the queue while the first is already under way.
// It joins that load instead of starting another or switching its mode.
TEST_F(PoolsTest, SyncRequestJoiningAnAsyncLoadCompletesWithIt) {
    auto& pool = SpritePool::Instance();
    auto a = std::make_shared<Got<Zemble::Sprite>>();
    auto b = std::make_shared<Got<Zemble::Sprite>>();
    pool.Load(AssetID("ui/icons", "icon"), Into(a));
    // Without this frame the first request would still be queued, and there would be no entry yet
    // for the second to join.
    frames.Step();  // the queued request starts its async load
    auto cache = pool.FindCache(AssetID("ui/icons", "icon.png"));
    ASSERT_NE(cache, nullptr);
    pool.Load(AssetID("ui/icons", "icon"), Into(b), true);
    EXPECT_FALSE(cache->IsSync()) << "the entry keeps its load mode";
    ASSERT_TRUE(Until([&] { return a->calls == 1 && b->calls == 1; }));
    EXPECT_NE(b->asset, nullptr);
    EXPECT_EQ(a->asset, b->asset);
    pool.Free(a->asset);
    pool.Free(b->asset);
}

// The number of loads allowed in flight is the base count plus one for every five requests
// waiting, by integer division. It is worked out anew at each dispatch, so it shrinks as the queue
// empties.
TEST_F(PoolsTest, QueueStartsBaseCountPlusOnePerFiveWaiting) {
    auto& pool = PrefabPool::Instance();
    ASSERT_EQ(pool.MaxLoadingCount(), 1);
    std::vector<std::shared_ptr<Got<Zemble::GameObject>>> got;
    for (int i = 0; i < 12; ++i) {
        got.push_back(std::make_shared<Got<Zemble::GameObject>>());
        char name[16];
        // Two digits give P00 to P11, twelve distinct assets in one bundle, so no two requests
        // share an entry.
        std::snprintf(name, sizeof(name), "P%02d", i);
        pool.Load(AssetID("many/prefabs", name), Into(got.back()));
    }
    // Load only queues here, so the whole batch is counted when the window is first computed.
    EXPECT_EQ(pool.QueueLength(), 12u) << "local bundles wait for the per-frame dispatch";
    EXPECT_EQ(pool.CacheCount(), 0u);
    frames.Step();
    EXPECT_EQ(pool.LoadingCount(), 3);  // 1 + 12 / 5
    EXPECT_EQ(pool.QueueLength(), 9u);
    // With 9 waiting the window is 2, so three loads in flight already fill it and nothing starts
    // until at least two have ended.
    frames.Step();
    // 1 + 9 / 5 = 2 against 3 (or fewer, when loads ended) in flight.
    EXPECT_LE(pool.LoadingCount(), 3);
    EXPECT_GE(pool.QueueLength(), 8u);
    ASSERT_TRUE(Until([&] {
        for (auto& g : got)
            if (g->calls != 1) return false;
        return true;
    }));
    EXPECT_EQ(pool.LoadingCount(), 0);
    EXPECT_EQ(pool.QueueLength(), 0u);
    for (auto& g : got) {
        ASSERT_NE(g->asset, nullptr);
        pool.Free(g->asset);
    }
    // All twelve assets come from the same bundle, yet each entry holds a use of its own, so
    // evicting one cannot close the bundle under the others.
    EXPECT_EQ(BundleRefs("many/prefabs"), 12) << "one use per entry until evicted";
    // Evicts the idle entries at once, without waiting for their delay.
    pool.ClearAllUnused();
    EXPECT_EQ(BundleRefs("many/prefabs"), 0);
}

// A restart resets the pools while queued loads are in flight: they still end, but count
// nothing down in the reset pool.
TEST_F(PoolsTest, LoadsInFlightAcrossAResetLeaveTheNewCountAlone) {
    auto& pool = PrefabPool::Instance();
    std::vector<std::shared_ptr<Got<Zemble::GameObject>>> got;
    for (int i = 0; i < 12; ++i) {
        got.push_back(std::make_shared<Got<Zemble::GameObject>>());
        char name[16];
        std::snprintf(name, sizeof(name), "P%02d", i);
        pool.Load(AssetID("many/prefabs", name), Into(got.back()));
    }
    frames.Step();
    // The three loads in flight are what the reset must cope with; the other nine requests are
    // still queued and are dropped by it.
    ASSERT_EQ(pool.LoadingCount(), 3);
    pool.Reset();
    EXPECT_EQ(pool.QueueLength(), 0u);
    // Requests start in the order they were queued, so the three in flight are the first three.
    // Their callbacks still arrive after the reset.
    ASSERT_TRUE(Until([&] { return got[0]->calls == 1 && got[1]->calls == 1 && got[2]->calls == 1; }));
    // Extra frames give a late countdown time to happen before the count is checked.
    for (int i = 0; i < 10; ++i) frames.Step();
    EXPECT_EQ(pool.LoadingCount(), 0);
    // If the old loads still counted down, the reset count would go from 0 to -1, -2 and -3, with
    // one message for each step.
    for (int n = 1; n <= 3; ++n)
        EXPECT_EQ(LogCount("[PrefabPool] loadingCount is occur error -" + std::to_string(n)), 0) << n;
    // The reset pool counts its own loads again.
    auto later = std::make_shared<Got<Zemble::GameObject>>();
    pool.Load(AssetID("many/prefabs", "P00"), Into(later));
    ASSERT_TRUE(Until([&] { return later->calls == 1; }));
    EXPECT_EQ(pool.LoadingCount(), 0);
    if (later->asset) pool.Free(later->asset);
}

// A restart cuts a sprite load whose request the bundle has taken: the bundles go, then the
// pools and the pipeline start again. The load ends with nothing and is not reported as the
// asset's fault (the asset is a sprite); the game after the restart loads it as before.
TEST_F(PoolsTest, ASpriteLoadCutByARestartIsNotReportedAsTheWrongType) {
    auto& pool = SpritePool::Instance();
    auto got = std::make_shared<Got<Zemble::Sprite>>();
    pool.Load(AssetID("ui/icons", "icon"), Into(got));
    // Until the pipeline has handed the request to the bundle: no wait of its own is left.
    bool asked = false;
    // Looks for the moment between two owners: the pool still counts the load, but the manager has
    // no wait left for it, so only the bundle is working on it. The loop gives up after 50 frames
    // or once the callback has run.
    for (int i = 0; i < 50 && !asked && got->calls == 0; ++i) {
        frames.Step();
        asked = pool.LoadingCount() == 1 && AssetManager::ProgressWaitingCount() == 0;
    }
    // If the load slipped through before that moment was seen, the rest would test nothing, so the
    // test stops here.
    ASSERT_TRUE(asked);
    ASSERT_EQ(got->calls, 0);
    // The order matters: unloading the bundles first cuts the request at its source, while the
    // pool still has the load on its books.
    Zemble::AssetBundle::UnloadAllAssetBundles(true);
    ResetAssetPools();
    AssetManager::Reset();
    EnsureAssetPipeline();
    ASSERT_TRUE(Until([&] { return got->calls == 1; }));
    // The requester is told by a null asset. The type error must stay out of the log, since a null
    // from a cut load says nothing about the asset's kind.
    EXPECT_EQ(got->asset, nullptr);
    EXPECT_EQ(LogCount("The asset ui/icons: icon.png is not a Sprite."), 0);

    auto again = std::make_shared<Got<Zemble::Sprite>>();
    // The same id is loaded again, so a leftover entry from the cut load would be noticed here.
    pool.Load(AssetID("ui/icons", "icon"), Into(again));
    ASSERT_TRUE(Until([&] { return again->calls == 1; }));
    ASSERT_NE(again->asset, nullptr);
    pool.Free(again->asset);
}

// A restart while the first manifest read is still under way: the read is dropped with the
// pipeline, a new one starts, and loads asked for after the restart arrive.
TEST_F(PoolsTest, ARestartDuringTheFirstManifestReadLetsLaterLoadsArrive) {
    AssetManager::Reset();
    EnsureAssetPipeline();
    // Makes sure that the manifest read is really under way; otherwise the restart below would hit
    // an idle or finished pipeline.
    ASSERT_TRUE(AssetPipelineStarting());
    // The restart's own sequence, before any frame has read the manifest.
    ASSERT_TRUE(AssetManager::IsRunning());
    // Pools are reset before the manager, and the pipeline is started last, so that the new
    // manifest read belongs to the new state.
    ResetAssetPools();
    AssetManager::Reset();
    EnsureAssetPipeline();
    auto sprite = std::make_shared<Got<Zemble::Sprite>>();
    auto prefab = std::make_shared<Got<Zemble::GameObject>>();
    // Both requests are made before any frame has run, so they have to wait for the second
    // manifest read. Two pools are used to show that the wait is not tied to one of them.
    SpritePool::Instance().Load(AssetID("ui/icons", "icon"), Into(sprite));
    PrefabPool::Instance().Load(AssetID("actors/hero", "Hero"), Into(prefab));
    ASSERT_TRUE(Until([&] { return sprite->calls == 1 && prefab->calls == 1; }));
    EXPECT_TRUE(AssetManager::HasManifest());
    EXPECT_TRUE(console.empty()) << ::testing::PrintToString(console);
    // The starting mark must be cleared by the second read even though the first was dropped
    // part-way.
    EXPECT_FALSE(AssetPipelineStarting());
    ASSERT_NE(sprite->asset, nullptr);
    ASSERT_NE(prefab->asset, nullptr);
    SpritePool::Instance().Free(sprite->asset);
    PrefabPool::Instance().Free(prefab->asset);
}

TEST_F(PoolsTest, RaisingTheBaseCountWidensTheWindow) {
    auto& pool = SpritePool::Instance();
    // With one request waiting the window is 0 + 1 / 5 = 0, so nothing can start however many
    // frames pass.
    pool.SetMaxLoadingCount(0);
    auto got = std::make_shared<Got<Zemble::Sprite>>();
    pool.Load(AssetID("ui/icons", "icon"), Into(got));
    frames.Step(3);
    EXPECT_EQ(pool.QueueLength(), 1u) << "no loads in flight allowed";
    // The new count takes effect at the next dispatch; no further Load call is needed to set the
    // queue moving.
    pool.SetMaxLoadingCount(4);
    ASSERT_TRUE(Until([&] { return got->calls == 1; }));
    pool.Free(got->asset);
}

// The loading count scripts set is any int: with the largest, five waiting loads (whose fifth
// widens the window by one) all start, and the window's sum does not overflow.
TEST_F(PoolsTest, TheLargestLoadingCountStartsEveryWaitingLoad) {
    auto& pool = TexturePool::Instance();
    const int before = pool.MaxLoadingCount();
    // For 5 waiting loads the window would be INT_MAX + 1 and for 11 it would be INT_MAX + 2, both
    // beyond the range of int if simply added.
    for (const int waiting : {5, 11}) {
        SCOPED_TRACE(waiting);
        // Keeps the requests queued while the batch is built. No frame is stepped until the count
        // is raised, so all of them are waiting when the window is computed.
        pool.SetMaxLoadingCount(0);
        auto got = std::make_shared<Got<Zemble::Texture>>();
        for (int i = 0; i < waiting; ++i) pool.Load(AssetID("ui/icons", "photo.jpg"), Into(got));
        EXPECT_EQ(pool.QueueLength(), static_cast<size_t>(waiting));
        pool.SetMaxLoadingCount(INT_MAX);
        ASSERT_TRUE(Until([&] { return got->calls == waiting; }));
        EXPECT_EQ(pool.QueueLength(), 0u);
        // All the requests name one asset, but each holds a reference, so it has to be freed as
        // many times as it was loaded.
        for (int i = 0; i < waiting; ++i) pool.Free(got->asset);
    }
    // The pool is a shared instance, so its earlier count is put back.
    pool.SetMaxLoadingCount(before);
}

// The destroy flag does not override other holders. With two references the first free only lowers
// the count, and the second evicts the entry at once instead of leaving it idle.
TEST_F(PoolsTest, FreeWithDestroyEvictsOnlyTheLastReference) {
    auto& pool = PrefabPool::Instance();
    auto got = std::make_shared<Got<Zemble::GameObject>>();
    pool.Load(AssetID("actors/hero", "Hero"), Into(got));
    pool.Load(AssetID("actors/hero", "Hero"), Into(got));
    ASSERT_TRUE(Until([&] { return got->calls == 2; }));
    auto cache = pool.FindCache(got->asset);
    ASSERT_NE(cache, nullptr);
    pool.Free(got->asset, true);
    EXPECT_EQ(cache->ReferenceCount(), 1);
    EXPECT_EQ(pool.CacheCount(), 1u);
    EXPECT_EQ(BundleRefs("actors/hero"), 1);
    pool.Free(got->asset, true);
    EXPECT_EQ(pool.CacheCount(), 0u);
    // The map from asset to entry must be emptied together with the cache; a leftover mapping
    // would point at an entry that is gone.
    EXPECT_EQ(pool.LookupCount(), 0u);
    EXPECT_EQ(BundleRefs("actors/hero"), 0);
}

TEST_F(PoolsTest, TextureEvictionUnloadsTheTextureItself) {
    auto& pool = TexturePool::Instance();
    auto got = std::make_shared<Got<Zemble::Texture>>();
    pool.Load(AssetID("ui/icons", "icon.png"), Into(got));
    ASSERT_TRUE(Until([&] { return got->calls == 1; }));
    ASSERT_NE(dynamic_cast<Zemble::Texture2D*>(got->asset), nullptr);
    // Ref reads as null once its object has been destroyed, so it can be checked after the free,
    // when the raw pointer must no longer be followed.
    Zemble::Ref<Zemble::Texture> texture(got->asset);
    pool.Free(got->asset, true);
    // No frame is stepped after the free, so the texture is destroyed during the eviction itself,
    // not later by a sweep.
    EXPECT_EQ(texture.get(), nullptr);
    EXPECT_EQ(BundleRefs("ui/icons"), 0);
}

// Bounds the work done in one frame when many entries fall due together. Eight prefabs go as 5 and
// then 3; two textures go one at a time.
TEST_F(PoolsTest, SweepEvictsAtMostItsCapPerSweep) {
    struct Case {
        const char* name;
        std::function<void()> loadAll;  // entries of distinct assets, all freed on arrival
        std::function<size_t()> count;
        std::function<void(float)> setDelay;
        // Largest number of entries one sweep may evict in this pool.
        size_t perSweep;
    };
    auto& prefabs = PrefabPool::Instance();
    auto& textures = TexturePool::Instance();
    int arrived = 0;
    Case cases[] = {
        {"PrefabPool",
         [&] {
             for (int i = 0; i < 8; ++i) {
                 char name[16];
                 std::snprintf(name, sizeof(name), "P%02d", i);
                 // Freed inside its own callback, so each entry is idle from the moment it arrives
                 // and only the delay keeps it cached.
                 prefabs.Load(AssetID("many/prefabs", name), [&](Zemble::GameObject* g) { prefabs.Free(g); ++arrived; });
             }
         },
         [&] { return prefabs.CacheCount(); }, [&](float v) { prefabs.SetDefaultReleaseAfterFree(v); }, 5},
        {"TexturePool",
         [&] {
             for (const char* n : {"icon", "photo.jpg"})
                 textures.Load(AssetID("ui/icons", n), [&](Zemble::Texture* t) { textures.Free(t); ++arrived; });
         },
         [&] { return textures.CacheCount(); }, [&](float v) { textures.SetDefaultReleaseAfterFree(v); }, 1},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        arrived = 0;
        c.loadAll();
        // A cap of 1 marks the texture row, which loads two assets; the prefab row loads eight.
        ASSERT_TRUE(Until([&] { return arrived == static_cast<int>(c.perSweep == 1 ? 2 : 8); }));
        size_t before = c.count();
        // At least one entry more than a sweep can take, or the cap would not show.
        ASSERT_GE(before, c.perSweep + 1);
        c.setDelay(0);  // every entry due at once
        while (before > 0) {
            ASSERT_TRUE(Until([&] { return c.count() < before; }));
            // The last sweep may find fewer entries than the cap: with 3 prefabs left the expected
            // drop is min(5, 3) = 3.
            EXPECT_EQ(before - c.count(), std::min(c.perSweep, before));
            before = c.count();
            // Half a second after a sweep the remaining entries are due but must still be there.
            frames.StepSeconds(0.5, 0.25);
            EXPECT_EQ(c.count(), before) << "at most one sweep per second";
        }
    }
}

// The first pool starts the pipeline itself; the manifest it asks for is read over a few
// frames, and loads asked for meanwhile wait for it instead of failing.
TEST_F(PoolsTest, LoadsWhileThePoolStartsThePipelineWaitForItsManifest) {
    AssetManager::Reset();
    auto& pool = TexturePool::Instance();
    // Resetting the pool is what starts the pipeline again here; the two checks that follow pin
    // down the state of interest, running but still without a manifest.
    pool.Reset();
    ASSERT_TRUE(AssetManager::IsRunning());
    ASSERT_FALSE(AssetManager::HasManifest());
    auto got = std::make_shared<Got<Zemble::Texture>>();
    pool.Load(AssetID("ui/icons", "icon"), Into(got));
    ASSERT_TRUE(Until([&] { return got->calls == 1; }));
    EXPECT_NE(got->asset, nullptr);
    EXPECT_FALSE(ConsoleHas("The manifest is null"));
    pool.Free(got->asset);
}

// Setting the default reaches different entries depending on the pool. For textures it rewrites
// entries already cached, while later ones start at 15 s again; prefab entries take over the value
// set before they were loaded.
TEST_F(PoolsTest, TexturePoolDefaultAppliesToExistingEntriesOnly) {
    auto& pool = TexturePool::Instance();
    EXPECT_EQ(pool.DefaultReleaseAfterFree(), 15.0f);
    auto got = std::make_shared<Got<Zemble::Texture>>();
    pool.Load(AssetID("ui/icons", "icon"), Into(got));
    ASSERT_TRUE(Until([&] { return got->calls == 1; }));
    pool.SetDefaultReleaseAfterFree(60);
    EXPECT_EQ(pool.FindCache(got->asset)->ReleaseAfterFree(), 60.0f);
    // The same record is used again, so got->asset now points to the photo and no longer to the
    // icon.
    pool.Load(AssetID("ui/icons", "photo.jpg"), Into(got));
    ASSERT_TRUE(Until([&] { return got->calls == 2; }));
    EXPECT_EQ(pool.FindCache(got->asset)->ReleaseAfterFree(), 15.0f) << "new texture entries keep 15 s";
    // The prefab pool hands its default to new entries.
    auto& prefabs = PrefabPool::Instance();
    prefabs.SetDefaultReleaseAfterFree(7);
    auto hero = std::make_shared<Got<Zemble::GameObject>>();
    prefabs.Load(AssetID("actors/hero", "Hero"), Into(hero), true);
    ASSERT_TRUE(Until([&] { return hero->calls == 1; }));
    EXPECT_EQ(prefabs.FindCache(hero->asset)->ReleaseAfterFree(), 7.0f);
    prefabs.Free(hero->asset);
    pool.Free(got->asset);
    // The icon's pointer was overwritten in the record, so its entry is found by id, using the
    // normalised name with .png.
    pool.Free(pool.FindCache(AssetID("ui/icons", "icon.png"))->GetObject());
}

// A strategy found on the loaded template sets the entry's delay to 5 s, and neither the pool's
// default nor a later change to it may replace that.
TEST_F(PoolsTest, TemplateStrategyGivesItsOwnReleaseDelay) {
    auto& pool = PrefabPool::Instance();
    auto got = std::make_shared<Got<Zemble::GameObject>>();
    pool.Load(AssetID("actors/boss", "Boss"), Into(got));
    ASSERT_TRUE(Until([&] { return got->calls == 1; }));
    auto cache = pool.FindCache(got->asset);
    ASSERT_NE(cache->Strategy(), nullptr);
    EXPECT_EQ(cache->ReleaseAfterFree(), 5.0f);
    pool.SetDefaultReleaseAfterFree(99);
    EXPECT_EQ(cache->ReleaseAfterFree(), 5.0f) << "the strategy wins over the pool default";
    pool.Free(got->asset);
    // 4 s are short of the strategy's 5 s. The next 2.5 s make 6.5 s, which leaves more than a
    // second for a sweep after the entry falls due.
    frames.StepSeconds(4.0, 0.25);
    EXPECT_EQ(pool.CacheCount(), 1u);
    EXPECT_EQ(BundleRefs("actors/boss"), 1);
    frames.StepSeconds(2.5, 0.25);
    EXPECT_EQ(pool.CacheCount(), 0u);
    EXPECT_EQ(BundleRefs("actors/boss"), 0);
}

// Freeing once too often must not leave a negative count behind, because the entry would then not
// be seen as idle at zero and would hold its bundle for good.
TEST_F(PoolsTest, ExtraFreeIsReportedAndDoesNotPinTheEntry) {
    struct Case {
        const char* name;
        // Null marks a pool that stays silent on an extra free.
        const char* message;  // engine console; none for the pools without one
    } cases[] = {{"PrefabPool", "[PrefabCache] referenceCount is error actors/hero: hero.prefab -1"},
                 {"MaterialPool", nullptr}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (std::string(c.name) == "PrefabPool") {
            auto& pool = PrefabPool::Instance();
            pool.SetDefaultReleaseAfterFree(1);
            auto got = std::make_shared<Got<Zemble::GameObject>>();
            pool.Load(AssetID("actors/hero", "Hero"), Into(got));
            ASSERT_TRUE(Until([&] { return got->calls == 1; }));
            pool.Free(got->asset);
            // The count drops to -1, is reported with that value, and is then set back to 0, as
            // the next check shows.
            pool.Free(got->asset);
            EXPECT_EQ(pool.FindCache(got->asset)->ReferenceCount(), 0);
            EXPECT_TRUE(ConsoleHas(c.message));
            ASSERT_TRUE(Until([&] { return pool.CacheCount() == 0; }));
        } else {
            auto& pool = MaterialPool::Instance();
            pool.SetDefaultReleaseAfterFree(1);
            auto wait = pool.Load(AssetID("common/mat", "Hero.mat"));
            ASSERT_TRUE(Until([&] { return !wait->keepWaiting(); }));
            // The console may already hold lines from the load, so only growth after this point
            // counts.
            size_t consoleLines = console.size();
            pool.Free(wait->LoadedObject());
            pool.Free(wait->LoadedObject());
            EXPECT_EQ(console.size(), consoleLines);
            // Despite the extra free the entry leaves after its delay of 1 s.
            ASSERT_TRUE(Until([&] { return pool.CacheCount() == 0; }));
        }
    }
    EXPECT_EQ(BundleRefs("actors/hero"), 0);
    EXPECT_EQ(BundleRefs("common/mat"), 0);
}

// Whatever the reason for the failure, each request is answered with null, the bundle use is
// returned, and the entry does not linger. A retry therefore starts from nothing.
TEST_F(PoolsTest, FailedLoadsCompleteWithNullAndGiveTheirBundleUseBack) {
    struct Case {
        const char* what;
        AssetID id;
        // Expected log text, built with the normalised name: Nobody appears as nobody.prefab, and
        // icon.png as icon.png.prefab.
        std::string error;
    } cases[] = {
        {"missing asset", AssetID("actors/hero", "Nobody"), "This asset: actors/hero: nobody.prefab is not a GameObject"},
        {"asset of another kind", AssetID("ui/icons", "icon.png"), "This asset: ui/icons: icon.png.prefab is not a GameObject"},
        {"bundle not in the manifest", AssetID("no/such", "X"), "Load asset bundle no/such:x.prefab failed."},
    };
    auto& pool = PrefabPool::Instance();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto a = std::make_shared<Got<Zemble::GameObject>>();
        auto b = std::make_shared<Got<Zemble::GameObject>>();
        pool.Load(c.id, Into(a), true);
        // Joins the entry of the first request, so a single failure has to be passed on to two
        // waiting callers.
        pool.Load(c.id, Into(b), true);
        ASSERT_TRUE(Until([&] { return a->calls == 1 && b->calls == 1; }));
        EXPECT_EQ(a->asset, nullptr);
        EXPECT_EQ(b->asset, nullptr);
        EXPECT_EQ(LogCount(c.error), 2) << "each request logs the error once";
        EXPECT_EQ(BundleRefs(c.id.BundleName()), 0) << "the failed entry keeps no bundle use";
        ASSERT_TRUE(Until([&] { return pool.CacheCount() == 0; })) << "dropped by the next sweep";
    }
    // Kinds are checked per pool.
    auto sprite = std::make_shared<Got<Zemble::Sprite>>();
    // The sprite rule turns readme.txt into readme.txt.png, which is the name in the message
    // below; the font pool keeps the name as given.
    SpritePool::Instance().Load(AssetID("ui/icons", "readme.txt"), Into(sprite));
    ASSERT_TRUE(Until([&] { return sprite->calls == 1; }));
    EXPECT_EQ(sprite->asset, nullptr);
    EXPECT_EQ(LogCount("The asset ui/icons: readme.txt.png is not a Sprite."), 1);
    // Without a callback Load returns a wait, and the failure is read from its Error.
    auto font = FontPool::Instance().Load(AssetID("ui/icons", "readme.txt"));
    ASSERT_TRUE(Until([&] { return !font->keepWaiting(); }));
    EXPECT_EQ(font->Error(), "The asset ui/icons: readme.txt is not a Font.");
    EXPECT_EQ(BundleRefs("ui/icons"), 0);
}

TEST_F(PoolsTest, NullAndForeignAssetsAreRefusedWithTheirMessages) {
    auto* stranger = Zemble::Object::Create<Zemble::Material>();
    // The name appears in the refusal message, so it has to be set for the exact match below.
    stranger->SetName("Stranger");
    PrefabPool::Instance().Free(nullptr);
    SpritePool::Instance().Free(nullptr);
    TexturePool::Instance().Free(nullptr);
    MaterialPool::Instance().Free(nullptr);
    FontPool::Instance().Free(nullptr);
    ScriptablePool::Instance().Free(nullptr);
    // A real object that no entry of this pool knows. The destroy flag is set as well, and the
    // free must still be refused.
    MaterialPool::Instance().Free(stranger, true);
    // Messages are matched to the letter, including the lower-case sprite in the Retain text
    // further down, so changing any wording breaks this test.
    for (const char* message : {"Try to free a null Prefab.", "Try to free a null Sprite.", "Try to free a null Texture.",
                                "Try to free a null Material.", "Try to free a null Font.", "Try to free a null ScriptableObject.",
                                "Try to free an instance Stranger not allocated by this pool."})
        EXPECT_EQ(LogCount(message), 1) << message;
    EXPECT_FALSE(PrefabPool::Instance().Retain(nullptr));
    EXPECT_FALSE(SpritePool::Instance().Retain(nullptr));
    EXPECT_EQ(LogCount("Try to Retain a null Prefab."), 1);
    EXPECT_EQ(LogCount("Try to Retain a null sprite."), 1);
    auto* go = Zemble::GameObject::Create("Loose");
    // Retain answers false for an object the pool did not load, so the caller knows that it holds
    // no reference.
    EXPECT_FALSE(PrefabPool::Instance().Retain(go));
    EXPECT_EQ(PrefabPool::Instance().Instantiate(nullptr), nullptr);
    EXPECT_EQ(LogCount("Try to Instantiate a null Prefab."), 1);
}

// Clear drops entries whatever their state. A load in progress cannot be taken back, so it runs to
// its end, answers its caller and then gives up its bundle use.
TEST_F(PoolsTest, ClearGivesBackTheBundleUsesOfLoadedAndLoadingEntries) {
    auto& pool = PrefabPool::Instance();
    auto loaded = std::make_shared<Got<Zemble::GameObject>>();
    pool.Load(AssetID("actors/hero", "Hero"), Into(loaded), true);
    ASSERT_TRUE(Until([&] { return loaded->calls == 1; }));
    auto loading = std::make_shared<Got<Zemble::GameObject>>();
    pool.Load(AssetID("actors/boss", "Boss"), Into(loading), true);
    ASSERT_EQ(loading->calls, 0);
    EXPECT_EQ(BundleRefs("actors/hero"), 1);
    // The use is taken when the load starts, not when the asset arrives, so there is one to give
    // back even for an unfinished entry.
    EXPECT_EQ(BundleRefs("actors/boss"), 1);
    pool.Clear();
    EXPECT_EQ(pool.CacheCount(), 0u);
    EXPECT_EQ(BundleRefs("actors/hero"), 0);
    ASSERT_TRUE(Until([&] { return loading->calls == 1; }));
    EXPECT_NE(loading->asset, nullptr) << "the request still gets its template";
    EXPECT_EQ(pool.LookupCount(), 0u) << "the forgotten entry does not register";
    EXPECT_EQ(BundleRefs("actors/boss"), 0);
    // The caller still holds the pointer, but its entry was forgotten by Clear, so the pool treats
    // it as a stranger's.
    pool.Free(loaded->asset);
    EXPECT_EQ(LogCount("Try to free an instance Hero not allocated by this pool."), 1);
}

// Runs on the same fixture with bundles that are not on the device at the start, so that the first
// load has to fetch them.
class ServedPoolsTest : public PoolsTest {
protected:
    bool Served() const override { return true; }
};

// The queue limits loads from local bundles. A bundle that still has to be fetched starts inside
// Load, even though the bypass argument is not given.
TEST_F(ServedPoolsTest, BundlesNotCachedLocallyBypassTheQueue) {
    auto& pool = PrefabPool::Instance();
    auto got = std::make_shared<Got<Zemble::GameObject>>();
    pool.Load(AssetID("actors/hero", "Hero"), Into(got));
    EXPECT_EQ(pool.QueueLength(), 0u);
    EXPECT_EQ(pool.CacheCount(), 1u) << "the load started inside Load";
    ASSERT_TRUE(Until([&] { return got->calls == 1; }));
    ASSERT_NE(got->asset, nullptr);
    EXPECT_EQ(pool.LoadingCount(), 0);
    pool.Free(got->asset);
    // Now in the local cache: the next request for another asset of it waits in the queue.
    pool.Load(AssetID("actors/hero", "Other"), Into(got));
    EXPECT_EQ(pool.QueueLength(), 1u);
    ASSERT_TRUE(Until([&] { return got->calls == 2; }));
    pool.Free(got->asset);
}

// A pool made with New is separate from the shared instance and cleans up in its destructor. Both
// its finished and its unfinished entry must return their bundle use.
TEST_F(PoolsTest, PoolOfItsOwnGivesBackWhatItHoldsWhenItGoes) {
    auto pool = TexturePool::New();
    auto got = std::make_shared<Got<Zemble::Texture>>();
    pool->Load(AssetID("ui/icons", "icon"), Into(got), true);
    ASSERT_TRUE(Until([&] { return got->calls == 1; }));
    pool->Load(AssetID("ui/icons", "photo.jpg"), Into(got), true);  // still loading when the pool goes
    EXPECT_EQ(TexturePool::Instance().CacheCount(), 0u) << "apart from the shared pool";
    // One use for the loaded icon and one for the photo still on its way.
    EXPECT_EQ(BundleRefs("ui/icons"), 2);
    pool.reset();
    // The callback of the unfinished load runs after the pool has gone, so that load must not
    // depend on the pool being alive.
    ASSERT_TRUE(Until([&] { return got->calls == 2; }));
    EXPECT_NE(got->asset, nullptr);
    EXPECT_EQ(BundleRefs("ui/icons"), 0);
}

// The short name and the full path both end in .prefab and are not merged by the name rule, so one
// asset gets two entries. The map from asset to entry can hold only one of them, and the later
// load takes it.
TEST_F(PoolsTest, TwoNamesOfOneAssetWarnAndTheNewerEntryOwnsTheLookup) {
    auto& pool = PrefabPool::Instance();
    auto a = std::make_shared<Got<Zemble::GameObject>>();
    auto b = std::make_shared<Got<Zemble::GameObject>>();
    pool.Load(AssetID("actors/hero", "Hero"), Into(a), true);
    ASSERT_TRUE(Until([&] { return a->calls == 1; }));
    pool.Load(AssetID("actors/hero", "assets/actors/hero.prefab"), Into(b), true);
    ASSERT_TRUE(Until([&] { return b->calls == 1; }));
    ASSERT_EQ(a->asset, b->asset);
    EXPECT_EQ(LogCount("The prefab actors/hero: assets/actors/hero.prefab has been loaded."), 1);
    auto older = pool.FindCache(AssetID("actors/hero", "hero.prefab"));
    auto newer = pool.FindCache(AssetID("actors/hero", "assets/actors/hero.prefab"));
    EXPECT_EQ(pool.FindCache(a->asset), newer);
    EXPECT_EQ(BundleRefs("actors/hero"), 2) << "one use per entry";
    // The older entry is out of reach through its asset; its eviction must not take the newer
    // entry's mapping with it.
    older->Release();
    pool.ClearAllUnused();
    EXPECT_EQ(pool.FindCache(AssetID("actors/hero", "hero.prefab")), nullptr);
    // Evicting the older entry may remove the mapping only if it still points to that entry; here
    // it points to the newer one and has to stay.
    EXPECT_EQ(pool.FindCache(a->asset), newer);
    EXPECT_EQ(BundleRefs("actors/hero"), 1);
    pool.Free(b->asset);
    EXPECT_EQ(newer->ReferenceCount(), 0);
}

// An asset destroyed by code outside its pool: its entry can never serve again. A later load of
// that id loads it anew instead of waiting for ever.
TEST_F(PoolsTest, ALoadAfterThePooledAssetWasDestroyedElsewhereLoadsItAgain) {
    auto& pool = MaterialPool::Instance();
    auto first = std::make_shared<Got<Zemble::Material>>();
    pool.Load(AssetID("common/mat", "Hero.mat"), Into(first));
    ASSERT_TRUE(Until([&] { return first->calls == 1; }));
    ASSERT_NE(first->asset, nullptr);
    // Leaves the entry idle in the cache, so that the next load would normally be answered from
    // it.
    pool.Free(first->asset);
    // The entry now refers to a destroyed object although its delay has not passed.
    Zemble::Object::DestroyImmediate(first->asset);
    auto second = std::make_shared<Got<Zemble::Material>>();
    pool.Load(AssetID("common/mat", "Hero.mat"), Into(second));
    ASSERT_TRUE(Until([&] { return second->calls == 1; }));
    ASSERT_NE(second->asset, nullptr);
    pool.Free(second->asset);
    // The dead entry was replaced, not kept beside the new one.
    EXPECT_EQ(pool.CacheCount(), 1u);
    EXPECT_EQ(BundleRefs("common/mat"), 1) << "the dead entry gave its bundle use back";
}

// Outside a running game the scheduler refuses the load routine: the request still completes,
// exactly once, with nothing.
TEST_F(PoolsTest, ALoadOutsideARunningGameCompletesOnceWithNothing) {
    auto& pool = MaterialPool::Instance();
    // Any existing scheduler object is removed first, so that the load has to ask for one while
    // the game is not running.
    if (Scheduler* scheduler = Scheduler::Instance()) Zemble::Object::DestroyImmediate(scheduler->gameObject());
    Zemble::Application::SetIsPlaying(false);
    auto got = std::make_shared<Got<Zemble::Material>>();
    // A non-null marker that is never followed. It shows that the callback really wrote null,
    // which a record starting at null could not.
    got->asset = reinterpret_cast<Zemble::Material*>(1);
    pool.Load(AssetID("common/mat", "Hero.mat"), Into(got));
    // Switched back on before stepping, so a routine that had only been postponed would now run
    // and raise the call count to 2.
    Zemble::Application::SetIsPlaying(true);
    frames.Step(3);
    EXPECT_EQ(got->calls, 1);
    EXPECT_EQ(got->asset, nullptr);
    pool.Reset();
}
