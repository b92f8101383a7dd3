// The game-object pool: reuse of parked instances, the parked cap and expiry, spawns from
// assets with and without a queue, and caches given back once nothing of them is left.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "PoolTestFixture.h"
#include "framework/assets/GameObjectPool.h"
#include "framework/assets/GameObjectPoolExtensions.h"
#include "framework/assets/InstantiateQueue.h"
#include "framework/assets/PoolStrategy.h"
#include "framework/assets/PrefabPool.h"
#include "framework/assets/PrefabReferenceHolder.h"
#include "framework/assets/ReferenceDict.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/core/Time.h"

using namespace Takrel;

namespace {

// The pool is one instance for the whole process, so counts such as LentCount cover everything a
// test has taken out, not one template.
class GameObjectPoolTest : public pools_test::PoolsTest {
protected:
    GameObjectPool& pool() { return GameObjectPool::Instance(); }

    // Position and scale differ from the engine's defaults, so a restored placement can be told
    // from one merely reset to zero and one. The strategy component is added for a positive count;
    // a delay given alone has no effect.
    Zemble::GameObject* Template(const std::string& name, float strategyDelay = 0, int strategyCount = 0) {
        auto* t = Zemble::GameObject::CreateTemplate(name);
        t->transform()->SetLocalPosition(Zemble::Vector3(1, 2, 3));
        t->transform()->SetLocalScale(Zemble::Vector3(2, 2, 2));
        if (strategyCount > 0) {
            auto* s = t->AddComponent<PoolStrategy>();
            s->instanceReleaseAfterFree = strategyDelay;
            s->instancePoolCount = strategyCount;
        }
        return t;
    }

    // Spawns through the extension call and steps until it completes.
    Zemble::GameObject* SpawnAssetNow(const AssetID& id, std::shared_ptr<InstantiateQueue> queue = nullptr) {
        // The result is shared with the callback, so a call that comes after the wait has given up
        // still writes to live memory. The flag tells a spawn that completed with null from one
        // that has not completed.
        auto done = std::make_shared<std::pair<bool, Zemble::GameObject*>>(false, nullptr);
        GameObjectPoolExtensions::SpawnAssetWithQueue(pool(), id, std::move(queue), 0, [done](Zemble::GameObject* go) {
            *done = {true, go};
        });
        // An EXPECT, because the ASSERT macros return without a value and cannot stand in this
        // function. After a timeout the result is null.
        EXPECT_TRUE(Until([&] { return done->first; }));
        return done->second;
    }
};

TEST_F(GameObjectPoolTest, FreedInstanceIsReusedWithItsPlacementRestored) {
    auto* prefab = Template("Unit");
    auto* parentA = Zemble::GameObject::Create("A")->transform();
    auto* parentB = Zemble::GameObject::Create("B")->transform();
    // Moved away from the origin, so that a world position kept by mistake would differ from the
    // local one expected below.
    parentB->SetPosition(Zemble::Vector3(10, 0, 0));
    auto* first = pool().Spawn(prefab, parentA);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->transform()->parent(), parentA);
    EXPECT_EQ(first->transform()->localPosition(), Zemble::Vector3(1, 2, 3));
    // These changes stand for what a user does to an instance while holding it; none of them may
    // survive the reuse.
    first->transform()->SetLocalPosition(Zemble::Vector3(9, 9, 9));
    first->transform()->SetLocalScale(Zemble::Vector3(5, 5, 5));
    pool().Free(first, false);
    EXPECT_FALSE(first->activeSelf());
    EXPECT_EQ(first->transform()->parent(), pool().Root());
    auto cache = pool().FindCache(prefab);
    EXPECT_EQ(cache->CacheCount(), 1);
    EXPECT_EQ(cache->SpawnCount(), 0);
    auto* second = pool().Spawn(prefab, parentB);
    // The same object and not an equal one, which shows that no second clone was made.
    EXPECT_EQ(second, first);
    EXPECT_TRUE(second->activeSelf());
    EXPECT_EQ(second->transform()->parent(), parentB);
    EXPECT_EQ(second->transform()->localPosition(), Zemble::Vector3(1, 2, 3));
    EXPECT_EQ(second->transform()->localScale(), Zemble::Vector3(2, 2, 2));
    EXPECT_EQ(cache->SpawnCount(), 1);
    pool().Free(second);
}

// Twenty instances go back to each template. The first 16 or 5 are parked, and the other 4 or 15
// are destroyed.
TEST_F(GameObjectPoolTest, ParkedInstancesAreCappedPerTemplate) {
    struct Case {
        const char* what;
        Zemble::GameObject* prefab;
        int parked;
    } cases[] = {{"default cap", Template("Plain"), 16}, {"strategy cap", Template("Capped", 60, 5), 5}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A Ref reads as null once its object is destroyed, which makes the survivors countable
        // without touching dead pointers.
        std::vector<Zemble::Ref<Zemble::GameObject>> out;
        // All twenty are out before the first one is freed; otherwise a spawn would reuse a parked
        // instance and the cap would not be reached.
        for (int i = 0; i < 20; ++i) out.emplace_back(pool().Spawn(c.prefab, nullptr));
        for (auto& go : out) pool().Free(go.get());
        // Surplus instances are destroyed with the frame, so they are counted after a step.
        frames.Step();
        int alive = 0;
        for (auto& go : out) alive += go.get() ? 1 : 0;
        EXPECT_EQ(alive, c.parked);
        EXPECT_EQ(pool().FindCache(c.prefab)->CacheCount(), c.parked);
        for (int i = 0; i < c.parked; ++i) EXPECT_NE(out[i].get(), nullptr) << "the first ones returned are parked";
    }
}

TEST_F(GameObjectPoolTest, ParkedInstancesExpireStrictlyAfterTheirDelayInRealTime) {
    auto* prefab = Template("Slow", 60, 5);
    Zemble::Ref<Zemble::GameObject> go(pool().Spawn(prefab, nullptr));
    double r = Zemble::Time::realtimeSinceStartupAsDouble();
    // Moves the clock to the next whole second: from 12.3 it advances by 12 + 1 - 12.3 = 0.7 to
    // 13. Whole seconds and quarter steps are exact in binary, so 240 steps add up to 60 without
    // rounding and the strict comparison is met at equality.
    frames.AdvanceClock(std::floor(r) + 1.0 - r);
    pool().Free(go.get());
    Zemble::Time::SetTimeScale(0);  // game time does not count
    frames.Step(240, 0.25);         // exactly 60 s
    EXPECT_NE(go.get(), nullptr);
    // Two quarter steps bring the age to 60.5 seconds, past the limit.
    frames.Step(2, 0.25);
    EXPECT_EQ(go.get(), nullptr);
    frames.Step();
    EXPECT_EQ(pool().FindCache(prefab), nullptr) << "nothing left: the cache goes";
    // The time scale is global and would stop game time for the tests that follow.
    Zemble::Time::SetTimeScale(1);
}

TEST_F(GameObjectPoolTest, FreeWithDestroyNeverParks) {
    auto* prefab = Template("Gone");
    Zemble::Ref<Zemble::GameObject> go(pool().Spawn(prefab, nullptr));
    pool().Free(go.get(), true);
    // Read before the step, while the cache is still there: the instance was not parked, though
    // the object itself lives until the frame ends.
    EXPECT_EQ(pool().FindCache(prefab)->CacheCount(), 0);
    frames.Step();
    EXPECT_EQ(go.get(), nullptr);
}

TEST_F(GameObjectPoolTest, FreeRefusesNullAndDestroysStrangers) {
    pool().Free(nullptr);
    EXPECT_EQ(LogCount("Try to free a null GameObject."), 1);
    Zemble::Ref<Zemble::GameObject> stranger(Zemble::GameObject::Create("Stranger"));
    // The pool did not make this object, yet it does not leave it alone: it logs the name and
    // destroys it.
    pool().Free(stranger.get());
    EXPECT_EQ(LogCount("Try to free an instance Stranger not allocated by this pool."), 1);
    frames.Step();
    EXPECT_EQ(stranger.get(), nullptr);
    // Freed twice: the second free destroys the parked instance, which is reported when met.
    auto* prefab = Template("Twice");
    Zemble::Ref<Zemble::GameObject> go(pool().Spawn(prefab, nullptr));
    pool().Free(go.get());
    // After the first free the instance is no longer lent, so this call treats it like a stranger,
    // while the list of parked instances still holds it.
    pool().Free(go.get());
    frames.Step(2);  // destroyed at the end of the first, met by the sweep of the second
    EXPECT_EQ(go.get(), nullptr);
    EXPECT_TRUE(ConsoleHas("The instance of prefab 'Twice'in the pool has been destroy."));
}

TEST_F(GameObjectPoolTest, GenericSpawnReturnsTheInstancesComponent) {
    auto* prefab = Template("WithCamera");
    auto* camera = prefab->AddComponent<Zemble::Camera>();
    // The component stands for its game object: the whole object is cloned, and the component of
    // the clone comes back.
    auto* spawned = pool().Spawn(camera, nullptr);
    ASSERT_NE(spawned, nullptr);
    EXPECT_NE(spawned, camera);
    EXPECT_EQ(spawned->gameObject()->name(), "WithCamera(Clone)");
    // The type has to be written out because nullptr gives the compiler nothing to deduce it from.
    EXPECT_EQ(pool().Spawn<Zemble::Camera>(nullptr, nullptr), nullptr) << "a null component is a null template";
    // A reused instance that lost its component: logged, null, and still handed out.
    auto* holder = Template("Marked")->AddComponent<NestedPrefab>();
    auto* marked = pool().Spawn(holder, nullptr);
    ASSERT_NE(marked, nullptr);
    // Taken before the component is destroyed, as it is the way to reach the instance afterwards.
    Zemble::GameObject* go = marked->gameObject();
    // Destroyed immediately, so the component is already missing when the instance is parked and
    // spawned again.
    Zemble::Object::DestroyImmediate(marked);
    pool().Free(go);
    EXPECT_EQ(pool().Spawn(holder, nullptr), nullptr);
    EXPECT_EQ(LogCount("Can not load prefab with componet: NestedPrefab"), 1);
    // The camera clone and the marked instance. The failed spawn returned null but still lent its
    // instance, so it has to be freed through the pointer kept earlier.
    EXPECT_EQ(pool().LentCount(), 2u);
    pool().Free(go);
    pool().Free(spawned->gameObject());
}

TEST_F(GameObjectPoolTest, SpawnAssetLoadsTheTemplateOnceAndIsGivenBackWhenNothingIsLeft) {
    AssetID hero("actors/hero", "Hero");
    auto a = pool().SpawnAsset(hero);
    auto b = pool().SpawnAsset(hero);
    // The second request comes before the template has loaded and joins the cache made by the
    // first.
    EXPECT_EQ(pool().AssetCacheCount(), 1u);
    ASSERT_TRUE(Until([&] { return !a->keepWaiting() && !b->keepWaiting(); }));
    Zemble::Ref<Zemble::GameObject> one(a->Instance());
    Zemble::Ref<Zemble::GameObject> two(b->Instance());
    ASSERT_NE(one.get(), nullptr);
    ASSERT_NE(two.get(), nullptr);
    EXPECT_NE(one.get(), two.get());
    EXPECT_EQ(a->Instance(), one.get()) << "one instance however often it is read";
    EXPECT_EQ(one->transform()->parent(), nullptr);
    auto* prefab = pool().FindCache(hero)->Prefab();
    // Held as a shared pointer so that the reference count can still be read after the pool has
    // dropped its own cache.
    auto prefabCache = PrefabPool::Instance().FindCache(prefab);
    ASSERT_NE(prefabCache, nullptr);
    // The cache's own reference plus one per clone.
    EXPECT_EQ(prefabCache->ReferenceCount(), 3);
    pool().Free(one.get());
    pool().Free(two.get());
    // Set after the frees, and it still applies to the instances already parked.
    pool().SetDefaultReleaseAfterFree(1);
    a.reset();
    b.reset();
    // Goes past the one-second delay, with frames left for the empty cache to be removed.
    frames.StepSeconds(1.5, 0.25);
    EXPECT_EQ(pool().AssetCacheCount(), 0u);
    // References held by destroyed clones are given back in this update; without it the count
    // could still include them.
    ReferenceDict::Update();
    EXPECT_EQ(prefabCache->ReferenceCount(), 0) << "the cache and the destroyed clones gave their references back";
}

TEST_F(GameObjectPoolTest, SpawnAssetOfAMissingTemplateCompletesWithNull) {
    // The bundle exists but holds no object of this name, so the failure comes after the bundle
    // has been opened. That is why its reference count is checked below.
    AssetID missing("actors/hero", "Nobody");
    auto wait = pool().SpawnAsset(missing);
    ASSERT_TRUE(Until([&] { return !wait->keepWaiting(); }));
    EXPECT_EQ(wait->Error(), "This asset: actors/hero: Nobody is not a GameObject");
    EXPECT_EQ(wait->Instance(), nullptr);
    // The failed cache goes in the next frame once the wait object is dropped, so the failure is
    // not remembered.
    wait.reset();
    frames.Step();
    EXPECT_EQ(pool().FindCache(missing), nullptr);
    EXPECT_EQ(BundleRefs("actors/hero"), 0);
    EXPECT_EQ(SpawnAssetNow(missing), nullptr) << "a later request tries again and fails the same way";
}

TEST_F(GameObjectPoolTest, QueuedSpawnReusesParkedInstanceUnderTheParkingObject) {
    auto queue = InstantiateQueue::New();
    AssetID hero("actors/hero", "Hero");
    Zemble::GameObject* fresh = SpawnAssetNow(hero, queue);
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(fresh->transform()->parent(), nullptr) << "a fresh clone from the queue has no parent";
    pool().Free(fresh);
    Zemble::GameObject* reused = SpawnAssetNow(hero, queue);
    EXPECT_EQ(reused, fresh);
    // A queued spawn names no parent, so a reused instance stays where it was parked. It is active
    // itself but hidden by the inactive parking object until the caller moves it.
    EXPECT_EQ(reused->transform()->parent(), pool().Root());
    EXPECT_TRUE(reused->activeSelf());
    EXPECT_FALSE(reused->activeInHierarchy());
    EXPECT_EQ(reused->transform()->localPosition(), Zemble::Vector3(1, 2, 3));
    pool().Free(reused);
}

TEST_F(GameObjectPoolTest, QueuedSpawnsFollowTheQueueBudget) {
    auto queue = InstantiateQueue::New();
    AssetID hero("actors/hero", "Hero");
    std::vector<std::shared_ptr<WaitSpawnGameObject>> waits;
    for (int i = 0; i < 3; ++i) waits.push_back(pool().SpawnAssetWithQueue(hero, queue, i));
    // Loading time is kept out of the count: the frames that matter start when the template
    // arrives.
    ASSERT_TRUE(Until([&] { return pool().FindCache(hero)->HasPrefab(); }));
    auto delivered = [&] {
        int n = 0;
        for (auto& w : waits) n += w->keepWaiting() ? 0 : 1;
        return n;
    };
    EXPECT_EQ(delivered(), 1) << "the first asks the queue, which clones at once";
    frames.Step();
    frames.Step();
    // Read after both steps, so the test leaves open which of the two frames brought the second
    // clone.
    EXPECT_EQ(delivered(), 2);
    frames.Step();
    EXPECT_EQ(delivered(), 3);
    for (auto& w : waits) pool().Free(w->Instance());
}

TEST_F(GameObjectPoolTest, PendingRequestKeepsItsCacheAlive) {
    AssetID hero("actors/hero", "Hero");
    auto first = pool().SpawnAsset(hero);
    ASSERT_TRUE(Until([&] { return !first->keepWaiting(); }));
    // Destroyed and not parked; a parked instance would keep the cache alive by itself and hide
    // what is tested.
    pool().Free(first->Instance(), true);
    first.reset();
    // The cache has its template, nothing out, nothing parked, but a request still waits.
    auto waiting = pool().SpawnAsset(hero);
    // One frame is enough to remove an empty cache, so three show that the waiting request is what
    // holds it.
    frames.Step(3);
    ASSERT_NE(pool().FindCache(hero), nullptr);
    // The request can still be served after those frames, from the template that was kept.
    EXPECT_NE(waiting->Instance(), nullptr);
    pool().Free(waiting->Instance());
}

TEST_F(GameObjectPoolTest, InstanceDestroyedElsewhereDoesNotPinItsTemplate) {
    AssetID hero("actors/hero", "Hero");
    auto wait = pool().SpawnAsset(hero);
    ASSERT_TRUE(Until([&] { return !wait->keepWaiting(); }));
    Zemble::GameObject* instance = wait->Instance();
    wait.reset();
    // Goes past the pool: there is no Free call, so the pool has to discover the loss by itself.
    Zemble::Object::Destroy(instance);
    frames.StepSeconds(1.5);  // the lost ones are looked for once a second
    EXPECT_EQ(pool().LentCount(), 0u);
    EXPECT_EQ(pool().FindCache(hero), nullptr);
    // The order matters: the dead clone's reference is given back first, and then the prefab pool
    // finds the prefab unused and lets go of its bundle.
    ReferenceDict::Update();
    PrefabPool::Instance().ClearAllUnused();
    EXPECT_EQ(BundleRefs("actors/hero"), 0);
}

TEST_F(GameObjectPoolTest, ClearForgetsInstancesOutAndGivesTemplatesBack) {
    AssetID hero("actors/hero", "Hero");
    Zemble::Ref<Zemble::GameObject> out(SpawnAssetNow(hero));
    // A second clone, since the first is still out and cannot be reused.
    Zemble::Ref<Zemble::GameObject> parked(SpawnAssetNow(hero));
    pool().Free(parked.get());
    // The clone carries a holder that leads to its template, which avoids asking the pool that is
    // about to be cleared.
    auto* prefab = out->GetComponent<PrefabReferenceHolder>()->PrefabRef()->Prefab();
    auto prefabCache = PrefabPool::Instance().FindCache(prefab);
    pool().Clear();
    frames.Step();
    EXPECT_EQ(parked.get(), nullptr) << "parked instances are destroyed";
    ReferenceDict::Update();
    EXPECT_EQ(prefabCache->ReferenceCount(), 1) << "only the clone still out holds its template";
    // Clear dropped the record of this instance, so returning it now takes the path for strangers:
    // logged, then destroyed.
    pool().Free(out.get());
    EXPECT_EQ(LogCount("Try to free an instance Hero(Clone) not allocated by this pool."), 1);
    frames.Step();
    EXPECT_EQ(out.get(), nullptr);
}

TEST_F(GameObjectPoolTest, DefaultsApplyToEveryCacheAndTheStrategyWins) {
    auto* plain = Template("Plain");
    auto* capped = Template("Capped", 60, 5);
    // A spawn and a free create both caches before the defaults change, so the setters must reach
    // existing caches and not just new ones.
    pool().Free(pool().Spawn(plain, nullptr));
    pool().Free(pool().Spawn(capped, nullptr));
    pool().SetDefaultReleaseAfterFree(3);
    pool().SetDefaultInstancePoolCount(2);
    EXPECT_EQ(pool().FindCache(plain)->ReleaseAfterFree(), 3.0f);
    EXPECT_EQ(pool().FindCache(plain)->InstancePoolCount(), 2);
    EXPECT_EQ(pool().FindCache(capped)->ReleaseAfterFree(), 60.0f);
    EXPECT_EQ(pool().FindCache(capped)->InstancePoolCount(), 5);
    AssetID hero("actors/hero", "Hero");
    auto wait = pool().SpawnAsset(hero);
    // The overload with an asset sets the delay of that one cache, here while its template is
    // still loading, and it wins over the general 3.
    pool().SetDefaultReleaseAfterFree(hero, 7);
    EXPECT_EQ(pool().FindCache(hero)->ReleaseAfterFree(), 7.0f);
    ASSERT_TRUE(Until([&] { return !wait->keepWaiting(); }));
    wait.reset();
    // The capped instance would have 60 seconds left, but this call does not wait for delays.
    pool().ClearAllUnused();
    EXPECT_EQ(pool().ObjectCacheCount(), 0u) << "ClearAllUnused destroys parked instances at once";
}

} // namespace

namespace {

TEST_F(GameObjectPoolTest, DiscardedRequestDoesNotStrandItsTemplate) {
    AssetID hero("actors/hero", "Hero");
    // The wait object is dropped in the same statement, before the load can finish.
    pool().SpawnAsset(hero).reset();  // nobody waits, nothing is spawned
    // Looked up afresh on each call because the entry does not exist at first. The prefab pool
    // knows this prefab by its file name, while the request used the object's name.
    auto prefabs = [] { return PrefabPool::Instance().FindCache(AssetID("actors/hero", "hero.prefab")); };
    // Waiting for the load first makes sure the cache is seen to go after its template has
    // arrived, not before.
    ASSERT_TRUE(Until([&] { return prefabs() && prefabs()->HasLoaded(); }));
    ASSERT_TRUE(Until([&] { return pool().FindCache(hero) == nullptr; }));
    EXPECT_EQ(prefabs()->ReferenceCount(), 0) << "the arriving template went back with its cache";
}

} // namespace
