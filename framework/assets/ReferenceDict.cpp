/*
 * Links clones and images to the pooled assets they use, and turns the end of those links into
 * pool frees. The Add methods find or make a reference object by instance id, give ownership to a
 * holder component and point it at the asset. When a reference object dies it calls a Release
 * method, which only appends to a queue; Update later empties the queues into the pools. The locks
 * here cover the two queues alone, so the Add methods and Update belong on one thread.
 */
#include "framework/assets/ReferenceDict.h"

#include <mutex>
#include <vector>

#include "framework/assets/PrefabPool.h"
#include "framework/assets/PrefabReference.h"
#include "framework/assets/PrefabReferenceHolder.h"
#include "framework/assets/SpriteReferenceHolder.h"
#include "framework/assets/SpritePool.h"
#include "framework/assets/SpriteReference.h"
#include "framework/core/Scheduler.h"
#include "framework/core/WeakDictionary.h"
#include "platform/ui/Image.h"
#include "platform/engine/core/Time.h"

namespace Takrel {

namespace {

struct State {
    WeakDictionary<int32_t, SpriteReference> spriteDict;
    WeakDictionary<int32_t, PrefabReference> prefabDict;
    std::mutex prefabLock;
    std::vector<Zemble::Ref<Zemble::GameObject>> needReleasePrefabs;
    std::mutex spriteLock;
    std::vector<Zemble::Ref<Zemble::Sprite>> needReleaseSprites;
    float lastGCTime = 0.0f;
    float gcInterval = 5.0f;
    Scheduler::FrameListenerHandle updateHandle;
};

// Kept to the end of the process: reference objects may be destroyed during static teardown.
State& S() {
    static State* s = new State();
    return *s;
}

void EnsureStep() {
    // The stored handle is tested on each Add call, so Update is registered once, and again if the
    // scheduler no longer has the listener.
    State& s = S();
    if (!Scheduler::HasFrameListener(s.updateHandle)) s.updateHandle = Scheduler::AddFrameListener([] { ReferenceDict::Update(); });
}

} // namespace

std::shared_ptr<PrefabReference> ReferenceDict::AddPrefabReference(Zemble::GameObject* clone, Zemble::GameObject* prefab) {
    if (!clone) return nullptr;
    EnsureStep();
    State& s = S();
    int32_t key = clone->GetInstanceID();
    std::shared_ptr<PrefabReference> ref;
    // A reference that is still alive is reused and merely pointed at the new template below; the
    // holder is touched only when a new one is made.
    if (!s.prefabDict.TryGetValue(key, ref)) {
        ref = std::make_shared<PrefabReference>();
        s.prefabDict.Set(key, ref);
        // The clone may already carry a holder copied along with its template, so that one is
        // looked for before another is added.
        auto* holder = clone->GetComponent<PrefabReferenceHolder>();
        if (!holder) holder = clone->AddComponent<PrefabReferenceHolder>();
        // The holder is what keeps ref alive after this call. Without one, only the returned
        // pointer does, and dropping it queues the template's release.
        if (holder) holder->SetPrefabReference(ref);
    }
    ref->SetPrefab(prefab);
    return ref;
}

std::shared_ptr<SpriteReference> ReferenceDict::AddSpriteReference(Zemble::UI::Image* image, Zemble::Sprite* sprite) {
    if (!image) return nullptr;
    EnsureStep();
    State& s = S();
    // The key is the image's own id, while the holder sits on the image's game object.
    int32_t key = image->GetInstanceID();
    std::shared_ptr<SpriteReference> ref;
    if (!s.spriteDict.TryGetValue(key, ref)) {
        ref = std::make_shared<SpriteReference>();
        s.spriteDict.Set(key, ref);
        Zemble::GameObject* go = image->gameObject();
        auto* holder = go ? go->GetComponent<SpriteReferenceHolder>() : nullptr;
        if (go && !holder) holder = go->AddComponent<SpriteReferenceHolder>();
        if (holder) holder->SetSpriteReference(ref);
    }
    ref->SetSprite(sprite);
    return ref;
}

void ReferenceDict::ReleasePrefab(Zemble::GameObject* prefab) {
    State& s = S();
    std::lock_guard lock(s.prefabLock);
    // Duplicates are kept on purpose, since each entry stands for one reference: a template queued
    // by three dying clones is freed three times.
    s.needReleasePrefabs.emplace_back(prefab);
}

void ReferenceDict::ReleaseSprite(Zemble::Sprite* sprite) {
    State& s = S();
    std::lock_guard lock(s.spriteLock);
    s.needReleaseSprites.emplace_back(sprite);
}

void ReferenceDict::Update() {
    State& s = S();
    {
        // Taken out first: a free may destroy a reference object, which queues again.
        std::vector<Zemble::Ref<Zemble::Sprite>> sprites;
        {
            std::lock_guard lock(s.spriteLock);
            sprites.swap(s.needReleaseSprites);
        }
        // Runs newest first: sprites queued as A, B, C are freed as C, B, A. A template queued
        // during these frees is still taken by the block below in this call, whereas a sprite
        // queued while templates are freed waits for the next Update.
        for (auto it = sprites.rbegin(); it != sprites.rend(); ++it)
            if (Zemble::Sprite* sprite = it->get()) SpritePool::Instance().Free(sprite, false);
    }
    {
        std::vector<Zemble::Ref<Zemble::GameObject>> prefabs;
        {
            std::lock_guard lock(s.prefabLock);
            prefabs.swap(s.needReleasePrefabs);
        }
        for (auto it = prefabs.rbegin(); it != prefabs.rend(); ++it)
            if (Zemble::GameObject* prefab = it->get()) PrefabPool::Instance().Free(prefab, false);
    }
    float now = Zemble::Time::time();
    // With the interval of 5, a purge at time 12 is followed by the next one in the first Update
    // at 17 or later.
    if (now - s.lastGCTime >= s.gcInterval) {
        s.lastGCTime = now;
        s.spriteDict.GC();
        s.prefabDict.GC();
    }
}

size_t ReferenceDict::PendingPrefabCount() {
    State& s = S();
    std::lock_guard lock(s.prefabLock);
    return s.needReleasePrefabs.size();
}

size_t ReferenceDict::PendingSpriteCount() {
    State& s = S();
    std::lock_guard lock(s.spriteLock);
    return s.needReleaseSprites.size();
}

size_t ReferenceDict::PrefabEntryCount() { return S().prefabDict.Count(); }
size_t ReferenceDict::SpriteEntryCount() { return S().spriteDict.Count(); }

// Pending releases are discarded without a call to the pools, so their references are not given
// back here. The frame listener stays registered.
void ReferenceDict::Reset() {
    State& s = S();
    {
        std::lock_guard lock(s.prefabLock);
        s.needReleasePrefabs.clear();
    }
    {
        std::lock_guard lock(s.spriteLock);
        s.needReleaseSprites.clear();
    }
    s.prefabDict = {};
    s.spriteDict = {};
    s.lastGCTime = 0.0f;
}

} // namespace Takrel
