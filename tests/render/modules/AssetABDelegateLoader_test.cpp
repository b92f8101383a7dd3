/*
 * Tests the asset loader that serves LOD requests out of asset bundles, one pool per bundle. A
 * request asks for its bundle once and waits in the pool. After the test delivers the bundle, each
 * stepped frame serves requests, and the result arrives in a callback recorded under a key. Assets
 * are counted per answered request, kept for the cache time after the last release and then
 * unloaded, and the bundle goes back when its pool is empty and idle. Nothing is served without a
 * frame step, so the order of deliver, step and check matters.
 */
#include "render/modules/AssetABDelegateLoader.h"

#include "AssetLoaderFixture.h"
#include "platform/engine/assets/AssetBundle.h"
#include "platform/engine/assets/TextAsset.h"
#include "platform/engine/core/Object.h"
#include "render/modules/ABAssetPool.h"
#include "render/modules/SRPScheduler.h"

using assetloader_test::AssetLoaderTest;
using Vesk::Rendering::SRP::Modules::ABAssetPool;
using Vesk::Rendering::SRP::Modules::SRPScheduler;

namespace {
using Pair = std::pair<std::string, bool>;
}

TEST_F(AssetLoaderTest, EarlyRequestsWaitForTheBundleAndShareOneCachedAsset) {
    // Never handed to the LOD module: the loader serves with the default settings.
    EXPECT_EQ(loader->loadSetting.loadMeshPerFrame, 5);
    EXPECT_EQ(loader->loadSetting.asyncLoadThreadCount, 5);
    EXPECT_FLOAT_EQ(loader->loadSetting.cacheTime, 120.0f);

    // Request ids count up from 1, and each request gets its own even when the asset is the same.
    EXPECT_EQ(loader->LoadObject("lod/rocks", "assets/lod/rock.txt", "rock", "TextAsset", Record("a")), 1);
    EXPECT_EQ(loader->LoadObject("lod/rocks", "assets/lod/rock.txt", "rock", "TextAsset", Record("b")), 2);
    // The flag is false for a bundle first asked for by LoadObject and true for LoadObjectAsync.
    EXPECT_EQ(bundleLoads, (std::vector<Pair>{{"lod/rocks", false}})) << "one bundle request per bundle";
    frames.Step(3);
    EXPECT_EQ(Arrived("a") + Arrived("b"), 0u) << "nothing is served before the bundle arrives";

    Deliver("lod/rocks");
    frames.Step();
    ASSERT_NE(Got("a"), nullptr);
    EXPECT_EQ(Got("a"), Got("b"));
    EXPECT_EQ(Got("a")->name(), "rock");
    ABAssetPool* pool = loader->FindPool("lod/rocks");
    ASSERT_NE(pool, nullptr);
    // One reference per answered request, although the asset is loaded only once. Each caller
    // therefore has to release it once.
    EXPECT_EQ(pool->RefCount(Got("a")), 2);
    EXPECT_EQ(pool->loadedCount(), 1);
    EXPECT_EQ(ABAssetPool::GetAssetPool(Got("a")), pool);
    EXPECT_EQ(loader->WaitingCallbackCount(), 0u);
}

TEST_F(AssetLoaderTest, ReleasedAssetsStayCachedForTheCacheTimeThenTheBundleGoesBack) {
    loader->loadSetting.cacheTime = 10.0f;
    loader->LoadObject("lod/rocks", "assets/lod/rock.txt", "rock", "TextAsset", Record("a"));
    loader->LoadObject("lod/rocks", "assets/lod/rock.txt", "rock", "TextAsset", Record("b"));
    Deliver("lod/rocks");
    frames.Step();
    // This reference doesn't keep the asset alive. It turns false when the pool unloads the
    // object, which the checks below use.
    Zemble::Ref<Zemble::Object> rock(Got("a"));
    ABAssetPool* pool = loader->FindPool("lod/rocks");
    ASSERT_TRUE(rock);
    // Remembered now because the object will be gone when the reloaded one is compared with it.
    // Ids are compared instead of addresses, as memory can be reused.
    const int rockId = rock->GetInstanceID();

    loader->ReleaseObject(rock.get());
    EXPECT_FALSE(pool->IsReleased(rock.get()));
    loader->ReleaseObject(rock.get());
    EXPECT_TRUE(pool->IsReleased(rock.get())) << "the second release stamps the time";
    EXPECT_EQ(log.Count(Zemble::LogType::Error), 0);

    // Taken back within the cache time: the same object, the unload cancelled.
    frames.Step(1, 5.0);
    loader->LoadObject("lod/rocks", "assets/lod/rock.txt", "rock", "TextAsset", Record("c"));
    frames.Step();
    EXPECT_EQ(Got("c"), rock.get());
    EXPECT_FALSE(pool->IsReleased(rock.get()));
    // 25 seconds after the release the first cache time of 10 is long over, so a pending unload
    // would have struck by now.
    frames.Step(1, 20.0);
    EXPECT_TRUE(rock) << "held again, it outlives the first cache time";
    EXPECT_TRUE(bundleReleases.empty());

    loader->ReleaseObject(rock.get());
    // 9.9 seconds is just inside the cache time, and the next 0.2 bring it to 10.1 and past it.
    frames.Step(1, 9.9);
    EXPECT_TRUE(rock);
    EXPECT_TRUE(bundleReleases.empty());
    frames.Step(1, 0.2);
    EXPECT_FALSE(rock) << "unloaded through the engine";
    EXPECT_EQ(bundleReleases, std::vector<std::string>{"lod/rocks"}) << "the pool's last asset: bundle back that frame";
    EXPECT_EQ(loader->PoolCount(), 0u);

    // A new request starts over: a new pool asks for the bundle again and loads a new object.
    loader->LoadObject("lod/rocks", "assets/lod/rock.txt", "rock", "TextAsset", Record("d"));
    EXPECT_EQ(bundleLoads.size(), 2u);
    Deliver("lod/rocks");
    frames.Step();
    ASSERT_NE(Got("d"), nullptr);
    EXPECT_NE(Got("d")->GetInstanceID(), rockId);
}

// Cancelling drops the callback but not the load. The asset still enters the cache, with no
// references and already stamped as released, so the cache time will clear it away.
TEST_F(AssetLoaderTest, ACancelledRequestsResultIsReleasedAtOnce) {
    int32_t id = loader->LoadObject("lod/rocks", "assets/lod/rock.txt", "rock", "TextAsset", Record("a"));
    loader->CancelLoad(id);
    Zemble::AssetBundle* bundle = Deliver("lod/rocks");
    frames.Step();
    EXPECT_EQ(Arrived("a"), 0u);
    // The callback never ran, so the object is fetched from the bundle itself in order to ask the
    // pool about it.
    Zemble::Object* rock = bundle->LoadAsset("rock");
    ABAssetPool* pool = loader->FindPool("lod/rocks");
    ASSERT_NE(pool, nullptr);
    EXPECT_EQ(pool->RefCount(rock), 0);
    EXPECT_TRUE(pool->IsReleased(rock));
}

TEST_F(AssetLoaderTest, MissingAssetsAndUnmatchedSubAssetsCompleteWithNothing) {
    // The rows fail in different ways: no such asset, a name that doesn't match and a type that
    // doesn't match.
    struct Case {
        const char* asset;
        const char* subAsset;
        const char* type;
    } cases[] = {
        {"assets/lod/none.txt", "none", "TextAsset"},
        {"assets/lod/rock.txt", "boulder", "TextAsset"},
        {"assets/lod/rock.txt", "rock", "Texture2D"},
    };
    int n = 0;
    for (const auto& c : cases) {
        std::string key = std::to_string(n++);
        loader->LoadObject("lod/rocks", c.asset, c.subAsset, c.type, Record(key));
        loader->LoadObjectAsync("lod/rocks", c.asset, c.subAsset, c.type, Record(key + "async"));
    }
    Deliver("lod/rocks");
    frames.Step(3);
    for (int i = 0; i < n; ++i) {
        SCOPED_TRACE(i);
        // Exactly one callback per request, so that null is an answer and the caller isn't left
        // waiting.
        EXPECT_EQ(Arrived(std::to_string(i)), 1u);
        EXPECT_EQ(Got(std::to_string(i)), nullptr);
        EXPECT_EQ(Arrived(std::to_string(i) + "async"), 1u);
        EXPECT_EQ(Got(std::to_string(i) + "async"), nullptr);
    }
    // Failures aren't cached and don't count as loaded assets, but the pool that met them still
    // exists.
    EXPECT_EQ(loader->FindPool("lod/rocks")->loadedCount(), 0);
    EXPECT_EQ(log.Count(Zemble::LogType::Error), 0);
}

TEST_F(AssetLoaderTest, ThePoolsMessages) {
    loader->LoadObject("lod/rocks", "assets/lod/rock.txt", "rock", "TextAsset", Record("a"));
    Zemble::AssetBundle* bundle = Deliver("lod/rocks");
    frames.Step();
    ABAssetPool* pool = loader->FindPool("lod/rocks");

    // The pool already has its bundle, so a second delivery is reported and the pool keeps a
    // bundle.
    Deliver("lod/rocks");
    EXPECT_TRUE(log.Contains(Zemble::LogType::Error, "[AssetPool] 不允许重复调用SetAssetBundle"));
    EXPECT_TRUE(pool->hasAssetBundle());

    // Taken straight from the bundle, so the pool has no record of it. Both the loader and the
    // pool have to reject its release instead of counting below zero.
    Zemble::Object* stone = bundle->LoadAsset("stone");
    loader->ReleaseObject(stone);
    EXPECT_TRUE(log.Contains(Zemble::LogType::Error, "[AssetPool] GetAssetPool Fail! stone"));
    pool->Release(stone);
    EXPECT_TRUE(log.Contains(Zemble::LogType::Error, "[AssetPool] 此资源不是通过Pool创建stone"));

    // The asset is held once, so the first release stamps it and the second finds it already being
    // released.
    loader->ReleaseObject(Got("a"));
    loader->ReleaseObject(Got("a"));
    EXPECT_TRUE(log.Contains(Zemble::LogType::Error, "[AssetPool]Bug! 释放一个正在释放的资源 rock"));

    // A bundle that no pool waits for goes back at once.
    loader->OnAssetBundleLoaded("lod/trees", nullptr);
    EXPECT_EQ(bundleReleases, std::vector<std::string>{"lod/trees"});
}

TEST_F(AssetLoaderTest, EachPoolServesAtMostItsBudgetPerFrame) {
    // The budget counts requests and not distinct assets, as all five ask for the same stone. It
    // applies per pool: in the first frame both pools serve 2, and rocks then goes 2, 4, 5 while
    // trees goes 2, 3.
    loader->loadSetting.loadMeshPerFrame = 2;
    for (int i = 0; i < 5; ++i)
        loader->LoadObject("lod/rocks", "assets/lod/stone.txt", "stone", "TextAsset", Record("rocks"));
    for (int i = 0; i < 3; ++i) loader->LoadObject("lod/trees", "assets/lod/oak.txt", "oak", "TextAsset", Record("trees"));
    Deliver("lod/rocks");
    Deliver("lod/trees");
    std::vector<size_t> rocks, trees;
    for (int frame = 0; frame < 4; ++frame) {
        frames.Step();
        rocks.push_back(Arrived("rocks"));
        trees.push_back(Arrived("trees"));
    }
    EXPECT_EQ(rocks, (std::vector<size_t>{2, 4, 5, 5}));
    EXPECT_EQ(trees, (std::vector<size_t>{2, 3, 3, 3}));
}

TEST_F(AssetLoaderTest, AsynchronousLoadsInFlightStayWithinTheLimit) {
    loader->loadSetting.asyncLoadThreadCount = 1;
    const char* stems[] = {"rock", "stone", "pebble"};
    for (const char* stem : stems) {
        loader->LoadObjectAsync("lod/rocks", std::string("assets/lod/") + stem + ".txt", stem, "TextAsset", Record(stem));
    }
    EXPECT_EQ(bundleLoads, (std::vector<Pair>{{"lod/rocks", true}}));
    Deliver("lod/rocks");
    ABAssetPool* pool = loader->FindPool("lod/rocks");
    int frame = 0;
    // The frame limit makes a load that never finishes fail the test instead of hanging it.
    while (frame < 20 && (Arrived("rock") + Arrived("stone") + Arrived("pebble")) < 3) {
        frames.Step();
        ++frame;
        EXPECT_LE(pool->asyncLoading(), 1);
        // Each of the three distinct requests is in exactly one place: waiting, in flight or
        // cached. A request lost or counted twice between these states breaks the sum.
        EXPECT_EQ(pool->RequestCount() + pool->asyncLoading() + pool->loadedCount(), 3u);
    }
    EXPECT_GE(frame, 3) << "one load in flight at a time";
    for (const char* stem : stems) {
        ASSERT_NE(Got(stem), nullptr) << stem;
        EXPECT_EQ(Got(stem)->name(), stem);
    }
    EXPECT_EQ(pool->loadedCount(), 3);
}

TEST_F(AssetLoaderTest, TwoAsyncLoadsOfOneAssetCacheItOnceAndStillLetThePoolGo) {
    loader->loadSetting.cacheTime = 1.0f;
    loader->LoadObjectAsync("lod/rocks", "assets/lod/rock.txt", "rock", "TextAsset", Record("a"));
    loader->LoadObjectAsync("lod/rocks", "assets/lod/rock.txt", "rock", "TextAsset", Record("b"));
    Deliver("lod/rocks");
    // One frame starts both loads, because the asset isn't cached yet when the second is served.
    // The result that finishes last has to join the cached entry and only add a reference.
    frames.Step();
    ABAssetPool* pool = loader->FindPool("lod/rocks");
    EXPECT_EQ(pool->asyncLoading(), 2) << "both started before either finished";
    frames.Step(2);
    ASSERT_NE(Got("a"), nullptr);
    EXPECT_EQ(Got("a"), Got("b"));
    EXPECT_EQ(pool->RefCount(Got("a")), 2);
    EXPECT_EQ(pool->loadedCount(), 1);

    // Once cached, an async request is answered in the frame it is served.
    loader->LoadObjectAsync("lod/rocks", "assets/lod/rock.txt", "rock", "TextAsset", Record("c"));
    frames.Step();
    EXPECT_EQ(Got("c"), Got("a"));
    EXPECT_EQ(pool->asyncLoading(), 0);

    // Three answered requests, a, b and c, hold the asset, so three releases are needed. The steps
    // after them add up to 1.5 seconds, past the cache time of 1. Had the double load been counted
    // as two assets, the pool wouldn't become empty.
    for (int i = 0; i < 3; ++i) loader->ReleaseObject(Got("a"));
    frames.Step(3, 0.5);
    EXPECT_EQ(bundleReleases, std::vector<std::string>{"lod/rocks"});
    EXPECT_EQ(loader->PoolCount(), 0u);
}

// Outside play mode there is no pipeline engine component to run routines: async requests
// still arrive, a frame after they are served, and the pool still lets go once released.
TEST_F(AssetLoaderTest, AsyncRequestsArriveWithoutARoutineHost) {
    // Both ways of having no host must give the same result. Each pass ends with the pool gone, so
    // the next one asks for its bundle afresh.
    for (bool hostGone : {true, false}) {
        SCOPED_TRACE(hostGone ? "host destroyed" : "no host set");
        if (hostGone) host.Reset();  // the runner stays but can start nothing
        else SRPScheduler::SetRoutineHost(nullptr, nullptr);
        loader->loadSetting.cacheTime = 1.0f;
        const std::string key = hostGone ? "b" : "a";
        loader->LoadObjectAsync("lod/rocks", "assets/lod/stone.txt", "stone", "TextAsset", Record(key));
        loader->LoadObjectAsync("lod/rocks", "assets/lod/missing.txt", "missing", "TextAsset", Record(key + "-missing"));
        Deliver("lod/rocks");
        frames.Step(3);
        ASSERT_EQ(Arrived(key), 1u);
        ASSERT_NE(Got(key), nullptr);
        EXPECT_EQ(Got(key)->name(), "stone");
        EXPECT_EQ(Arrived(key + "-missing"), 1u) << "a failed load is answered too";
        EXPECT_EQ(Got(key + "-missing"), nullptr);
        ABAssetPool* pool = loader->FindPool("lod/rocks");
        ASSERT_NE(pool, nullptr);
        // The failed load must lower the count as well. A load still counted as in flight would
        // keep the pool and its bundle for good.
        EXPECT_EQ(pool->asyncLoading(), 0);
        loader->ReleaseObject(Got(key));
        frames.Step(3, 0.5);
        EXPECT_EQ(loader->PoolCount(), 0u);
        bundleReleases.clear();
    }
}

TEST_F(AssetLoaderTest, APoolStillLoadingIsKeptWhenItsLastCachedAssetExpires) {
    loader->loadSetting.cacheTime = 1.0f;
    loader->LoadObject("lod/rocks", "assets/lod/rock.txt", "rock", "TextAsset", Record("rock"));
    Deliver("lod/rocks");
    frames.Step();
    loader->ReleaseObject(Got("rock"));
    frames.Step(1, 0.9);
    loader->LoadObjectAsync("lod/rocks", "assets/lod/stone.txt", "stone", "TextAsset", Record("stone"));
    // 0.9 + 0.2 passes the cache time of 1 second. The pool then has no cached asset, and the load
    // in flight alone must hold the bundle back, as stone still comes out of it.
    frames.Step(1, 0.2);  // rock expires while stone is in flight
    EXPECT_TRUE(bundleReleases.empty());
    frames.Step(2);
    ASSERT_NE(Got("stone"), nullptr);
    EXPECT_EQ(loader->FindPool("lod/rocks")->loadedCount(), 1);
}

TEST_F(AssetLoaderTest, DisposeGivesEveryBundleBackAndStopsListening) {
    // Taken while the loader is already listening, which is why disposing leaves one fewer.
    const int listeners = SRPScheduler::Instance().FrameListenerCount();
    loader->LoadObject("lod/rocks", "assets/lod/rock.txt", "rock", "TextAsset", Record("rock"));
    loader->LoadObject("lod/trees", "assets/lod/oak.txt", "oak", "TextAsset", Record("oak"));
    loader->LoadObject("lod/trees", "assets/lod/oak.txt", "oak", "TextAsset", Record("late"));
    Deliver("lod/rocks");
    frames.Step();
    loader->Dispose();
    // Only a bundle that was delivered is given back; for trees there is nothing to return yet.
    EXPECT_EQ(bundleReleases, std::vector<std::string>{"lod/rocks"}) << "the trees bundle never arrived";
    EXPECT_EQ(SRPScheduler::Instance().FrameListenerCount(), listeners - 1);
    EXPECT_EQ(loader->PoolCount(), 0u);
    EXPECT_EQ(loader->WaitingCallbackCount(), 0u);
    EXPECT_EQ(ABAssetPool::GetAssetPool(Got("rock")), nullptr);
    // Requests still waiting at disposal are dropped without an answer, so a later frame must not
    // run their callbacks.
    frames.Step();
    EXPECT_EQ(Arrived("late"), 0u);
}
