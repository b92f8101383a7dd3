// Asset references of clones and UI images: one pool reference per user, given back when the
// user shows another asset or is gone, with releases from any thread carried out on the main
// thread.
#include <gtest/gtest.h>

#include <thread>

#include "PoolTestFixture.h"
#include "framework/assets/GameObjectPool.h"
#include "framework/assets/PrefabPool.h"
#include "framework/assets/PrefabReference.h"
#include "framework/assets/PrefabReferenceHolder.h"
#include "framework/assets/ReferenceDict.h"
#include "framework/assets/SpritePool.h"
#include "framework/assets/SpriteReferenceHolder.h"
#include "platform/ui/Image.h"
#include "platform/engine/assets/Texture2D.h"

using namespace Takrel;

namespace {

// An asset loaded here arrives with one reference that belongs to the test. Counts therefore start
// at 1, and the test has to give that reference back with Free() or the leak check in TearDown
// fails.
class ReferenceDictTest : public pools_test::PoolsTest {
protected:
    // Loads an asset and steps frames until the callback has run. The wait ends on done and not on
    // result, so a load that delivers null ends it too.
    template <class Pool, class T>
    T* LoadNow(Pool& pool, const AssetID& id) {
        T* result = nullptr;
        bool done = false;
        pool.Load(id, [&](T* asset) {
            result = asset;
            done = true;
        }, true);
        EXPECT_TRUE(Until([&] { return done; }));
        return result;
    }
    Zemble::Sprite* Sprite(const char* name) { return LoadNow<SpritePool, Zemble::Sprite>(SpritePool::Instance(), AssetID("ui/icons", name)); }
    // Only for sprites the pool holds, because the entry it finds is dereferenced unchecked.
    int SpriteRefs(Zemble::Sprite* s) { return SpritePool::Instance().FindCache(s)->ReferenceCount(); }
};

TEST_F(ReferenceDictTest, ImageHoldsOneReferenceOnTheSpriteItShows) {
    auto& pool = SpritePool::Instance();
    Zemble::Sprite* a = Sprite("icon");
    ASSERT_NE(a, nullptr);
    auto* image = Zemble::GameObject::Create("Icon")->AddComponent<Zemble::UI::Image>();
    pool.SetImageSprite(image, a);
    EXPECT_EQ(image->sprite(), a);
    EXPECT_NE(image->gameObject()->GetComponent<SpriteReferenceHolder>(), nullptr);
    auto entry = pool.FindCache(a);
    // One reference is the test's own from the load, the other is the image's.
    EXPECT_EQ(entry->ReferenceCount(), 2);
    pool.SetImageSprite(image, a);
    EXPECT_EQ(entry->ReferenceCount(), 2) << "the same sprite again changes nothing";
    pool.SetImageSprite(image, nullptr);
    pool.SetImageSprite(nullptr, a);
    EXPECT_EQ(image->sprite(), a) << "an image cannot be cleared this way";
    EXPECT_EQ(entry->ReferenceCount(), 2);
    // Returns only the test's reference. The image still holds its own, which comes back when the
    // leak check destroys the object.
    pool.Free(a);
}

TEST_F(ReferenceDictTest, NewSpriteReleasesThePreviousOne) {
    auto& pool = SpritePool::Instance();
    Zemble::Sprite* a = Sprite("icon");
    auto* image = Zemble::GameObject::Create("Icon")->AddComponent<Zemble::UI::Image>();
    pool.SetImageSprite(image, a);
    EXPECT_EQ(SpriteRefs(a), 2);
    // Uses the texture of the pooled sprite but was not created by the pool, so the pool has no
    // entry to count it on.
    auto* loose = Zemble::Sprite::Create(a->texture(), a->rect(), Zemble::Vector2(0.5f, 0.5f));
    pool.SetImageSprite(image, loose);  // not the pool's: shown, not retained
    EXPECT_EQ(SpriteRefs(a), 1) << "Free(A) ran";
    EXPECT_EQ(image->sprite(), loose);
    // Showing the pooled sprite again takes a new reference, from 1 back to 2.
    pool.SetImageSprite(image, a);
    EXPECT_EQ(SpriteRefs(a), 2);
    pool.Free(a);
}

TEST_F(ReferenceDictTest, DestroyedImageQueuesItsSpriteOnceAndUpdateFreesIt) {
    auto& pool = SpritePool::Instance();
    Zemble::Sprite* a = Sprite("icon");
    auto* go = Zemble::GameObject::Create("Icon");
    pool.SetImageSprite(go->AddComponent<Zemble::UI::Image>(), a);
    EXPECT_EQ(SpriteRefs(a), 2);
    // Destroys the object without a frame running, so the queued release can be seen before the
    // registry's step frees it.
    Zemble::Object::DestroyImmediate(go);
    EXPECT_EQ(ReferenceDict::PendingSpriteCount(), 1u);
    EXPECT_EQ(SpriteRefs(a), 2) << "reclamation only queues";
    frames.Step();  // the registry's per-frame step
    EXPECT_EQ(ReferenceDict::PendingSpriteCount(), 0u);
    EXPECT_EQ(SpriteRefs(a), 1);
    pool.Free(a);
}

TEST_F(ReferenceDictTest, CloneKeepsOneReferenceOnItsTemplateWhileParkedAndReused) {
    auto& prefabs = PrefabPool::Instance();
    auto* prefab = LoadNow<PrefabPool, Zemble::GameObject>(prefabs, AssetID("actors/hero", "Hero"));
    ASSERT_NE(prefab, nullptr);
    auto entry = prefabs.FindCache(prefab);
    Zemble::Ref<Zemble::GameObject> clone(GameObjectPool::Instance().Spawn(prefab, nullptr));
    ASSERT_NE(clone->GetComponent<PrefabReferenceHolder>(), nullptr);
    // One reference from the load and one held by the clone.
    EXPECT_EQ(entry->ReferenceCount(), 2);
    GameObjectPool::Instance().Free(clone.get());
    frames.Step();
    EXPECT_EQ(entry->ReferenceCount(), 2) << "parked clones keep their template";
    // The parked clone itself comes back, so the reference it already holds is enough and the
    // count stays at 2.
    EXPECT_EQ(GameObjectPool::Instance().Spawn(prefab, nullptr), clone.get());
    EXPECT_EQ(entry->ReferenceCount(), 2);
    // Gone for good: its reference comes back through the registry.
    Zemble::Object::Destroy(clone.get());
    // Both the destroy and the registry's free must have run before the count drops from 2 to 1;
    // two steps cover them.
    frames.Step(2);
    EXPECT_EQ(entry->ReferenceCount(), 1);
    prefabs.Free(prefab);
    // A template the pool does not hold is not retained and never freed.
    auto* loose = Zemble::GameObject::CreateTemplate("Loose");
    auto* copy = prefabs.Instantiate(loose);
    // The copy still gets a holder component, but its reference is marked as not retained, so
    // nothing is given back to the pool for it later.
    EXPECT_FALSE(copy->GetComponent<PrefabReferenceHolder>()->PrefabRef()->IsRetained());
}

TEST_F(ReferenceDictTest, ReleasesFromOtherThreadsAreFreedOnTheMainThreadSpritesFirst) {
    auto* templ = Zemble::GameObject::CreateTemplate("T");
    auto* tex = Zemble::Object::Create<Zemble::Texture2D>(2, 2);
    auto* sprite = Zemble::Sprite::Create(tex, Zemble::Rect(0, 0, 2, 2), Zemble::Vector2(0.5f, 0.5f));
    sprite->SetName("S");
    // The calls alternate between prefab and sprite, so the sprites-first order checked below can
    // only come from Update().
    std::thread worker([&] {
        for (int i = 0; i < 3; ++i) {
            ReferenceDict::ReleasePrefab(templ);
            ReferenceDict::ReleaseSprite(sprite);
        }
    });
    // After the join all six releases are queued, and the counts can be read without racing the
    // worker.
    worker.join();
    EXPECT_EQ(ReferenceDict::PendingPrefabCount(), 3u);
    EXPECT_EQ(ReferenceDict::PendingSpriteCount(), 3u);
    ReferenceDict::Update();
    EXPECT_EQ(ReferenceDict::PendingPrefabCount(), 0u);
    EXPECT_EQ(ReferenceDict::PendingSpriteCount(), 0u);
    // Neither is the pools' own, so each free is refused with the pool's warning, in order.
    std::vector<std::string> warnings;
    // The refused frees each leave a warning, so the modules of these lines show the order in
    // which Update() worked.
    for (const auto& line : log->Lines())
        if (line.message.find("not allocated by this pool") != std::string::npos) warnings.push_back(line.module);
    EXPECT_EQ(warnings, (std::vector<std::string>{"SpritePool", "SpritePool", "SpritePool", "PrefabPool", "PrefabPool", "PrefabPool"}));
}

TEST_F(ReferenceDictTest, DeadMapEntriesArePurgedEveryFiveSecondsOfGameTime) {
    auto* templ = Zemble::GameObject::CreateTemplate("T");
    // The template is not the pool's, yet each clone still gets a map entry, and that entry
    // outlives the clone.
    for (int i = 0; i < 3; ++i) Zemble::Object::DestroyImmediate(PrefabPool::Instance().Instantiate(templ));
    EXPECT_EQ(ReferenceDict::PrefabEntryCount(), 3u);
    // Steps of 0.25 s make 24 frames for 6 s, which passes the five-second mark once.
    frames.StepSeconds(6.0, 0.25);
    EXPECT_EQ(ReferenceDict::PrefabEntryCount(), 0u);
}

} // namespace
