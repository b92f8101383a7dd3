/*
 * Manages the instances of one prefab: hands them out, parks the returned ones and destroys those
 * parked too long. LoadPrefab gets the template from PrefabPool, and new clones are made from it.
 * Spawn prefers a parked instance to a clone and enters what it hands out in the lookup; PutBack
 * parks or destroys, and SweepCache expires what is parked. spawnCount_ rises with each Spawn and
 * falls with each PutBack or failed clone.
 */
#include "framework/assets/GameObjectCache.h"

#include <algorithm>

#include "framework/assets/InstantiateQueue.h"
#include "framework/assets/PrefabPool.h"
#include "platform/engine/base/Debug.h"
#include "platform/engine/base/Format.h"
#include "platform/engine/core/Time.h"

namespace Takrel {

namespace {

void ReportDestroyed(const Zemble::GameObject* prefab) {
    Zemble::Debug::LogError(
        Zemble::Format("The instance of prefab '{0}'in the pool has been destroy.", prefab ? prefab->name() : std::string()));
}

} // namespace

// A PoolStrategy component on the prefab overrides the default release delay and pool size;
// without one, or with a null prefab, the defaults apply.
void GameObjectCache::SetPrefab(Zemble::GameObject* prefab) {
    prefab_ = prefab;
    poolStrategy_ = prefab ? prefab->GetComponent<PoolStrategy>() : nullptr;
    if (PoolStrategy* strategy = poolStrategy_.get()) {
        releaseAfterFree_ = strategy->InstanceReleaseAfterFree();
        instancePoolCount_ = strategy->InstancePoolCount();
    } else {
        releaseAfterFree_ = defaultReleaseAfterFree_;
        instancePoolCount_ = defaultInstancePoolCount_;
    }
}

void GameObjectCache::LoadPrefab(const AssetID& assetID) {
    loading_ = true;
    templateLoading_ = true;
    // The callback shares ownership, so this cache stays alive until the load ends even if its
    // other owners drop it.
    auto self = shared_from_this();
    PrefabPool::Instance().Load(
        assetID,
        [self, assetID](Zemble::GameObject* prefab) {
            self->templateLoading_ = false;
            if (!prefab) {
                self->error_ = Zemble::Format("This asset: {0} is not a GameObject", assetID.ToString());
                return;
            }
            if (self->detached_) {
                // The pool was cleared meanwhile: nothing keeps the template, so it goes back.
                PrefabPool::Instance().Free(prefab, false);
                self->error_ = Zemble::Format("The pool was cleared while {0} was loading.", assetID.ToString());
                return;
            }
            self->SetPrefab(prefab);
            self->isFromAsset_ = true;
        },
        false);
}

void GameObjectCache::ClearPrefab() {
    // Only a template that LoadPrefab obtained is given back. Clearing the flag afterwards keeps a
    // second call from freeing it twice.
    if (prefab_.get() && isFromAsset_) PrefabPool::Instance().Free(prefab_.get(), false);
    isFromAsset_ = false;
    prefab_ = nullptr;
}

// Takes the most recently parked instance first, so older ones stay behind and can reach their
// release delay. Entries whose object was destroyed while parked are reported and skipped; null
// tells the caller to clone.
Zemble::GameObject* GameObjectCache::TakeParked() {
    while (!instances_.empty()) {
        Zemble::Ref<Zemble::GameObject> item = instances_.back().CacheObject;
        instances_.pop_back();
        if (Zemble::GameObject* instance = item.get()) return instance;
        ReportDestroyed(prefab_.get());
    }
    return nullptr;
}

void GameObjectCache::Enter(Zemble::GameObject* instance) {
    if (!instance) return;
    // The lookup is held weakly: once it is gone, nothing is recorded.
    if (auto lookup = lookup_.lock()) (*lookup)[Zemble::Ref<Zemble::GameObject>(instance)] = shared_from_this();
}

void GameObjectCache::ApplyTemplatePlacement(Zemble::GameObject* instance) const {
    Zemble::GameObject* prefab = prefab_.get();
    if (!prefab) return;
    Zemble::Transform* from = prefab->transform();
    Zemble::Transform* to = instance->transform();
    to->SetLocalPosition(from->localPosition());
    to->SetLocalRotation(from->localRotation());
    to->SetLocalScale(from->localScale());
}

Zemble::GameObject* GameObjectCache::Spawn(Zemble::Transform* parent) {
    ++spawnCount_;
    if (Zemble::GameObject* instance = TakeParked()) {
        instance->SetActive(true);
        instance->transform()->SetParent(parent, true);
        // Placement comes after the new parent is set, because local values are relative to the
        // parent and reparenting may rewrite them.
        ApplyTemplatePlacement(instance);
        Enter(instance);
        return instance;
    }
    Zemble::GameObject* clone = PrefabPool::Instance().Instantiate(prefab_.get());
    if (clone) {
        clone->transform()->SetParent(parent, false);
        Enter(clone);
    } else {
        --spawnCount_;  // nothing was handed out
    }
    return clone;
}

// A parked instance reaches the callback before this call returns; a clone arrives through the
// queue. The spawn is counted at once, while the clone is still pending, and taken back if the
// clone is null. No parent is set here, unlike in the other overload.
void GameObjectCache::Spawn(const std::shared_ptr<InstantiateQueue>& queue, int32_t priority, SpawnCallback callback) {
    ++spawnCount_;
    if (Zemble::GameObject* instance = TakeParked()) {
        instance->SetActive(true);
        ApplyTemplatePlacement(instance);
        Enter(instance);
        callback(instance);
        return;
    }
    auto self = shared_from_this();
    queue->Instantiate(prefab_.get(), priority, [self, callback](Zemble::GameObject* clone) {
        if (clone) self->Enter(clone);
        else --self->spawnCount_;
        callback(clone);
    });
}

void GameObjectCache::PutBack(Zemble::GameObject* instance, bool destroy) {
    --spawnCount_;
    // With a limit of 2, a CacheCount() of 1 still parks the instance and 2 destroys it; a limit
    // of 0 parks nothing.
    if (destroy || CacheCount() >= instancePoolCount_) {
        Zemble::Object::Destroy(instance);
        return;
    }
    instances_.push_back(CacheItem{Zemble::Ref<Zemble::GameObject>(instance), Zemble::Time::realtimeSinceStartup()});
}

void GameObjectCache::SweepCache() {
    float now = Zemble::Time::realtimeSinceStartup();
    std::erase_if(instances_, [&](const CacheItem& item) {
        Zemble::GameObject* instance = item.CacheObject.get();
        if (!instance) {
            ReportDestroyed(prefab_.get());
            return true;
        }
        // An instance parked at 10 s with a delay of 30 survives a sweep at exactly 40 s and goes
        // at the first one after it.
        if (now > item.LastFreeTime + releaseAfterFree_) {
            Zemble::Object::Destroy(instance);
            return true;
        }
        return false;
    });
}

// Destroys parked instances only; those handed out, and spawnCount_, stay as they are.
void GameObjectCache::ClearCache() {
    for (const CacheItem& item : instances_)
        if (Zemble::GameObject* instance = item.CacheObject.get()) Zemble::Object::Destroy(instance);
    instances_.clear();
}

// The default is stored even while a strategy overrides it, so a later SetPrefab without a
// strategy picks it up.
void GameObjectCache::SetDefaultReleaseAfterFree(float value) {
    defaultReleaseAfterFree_ = value;
    releaseAfterFree_ = poolStrategy_ ? poolStrategy_->InstanceReleaseAfterFree() : value;
}

void GameObjectCache::SetDefaultInstancePoolCount(int32_t value) {
    defaultInstancePoolCount_ = value;
    instancePoolCount_ = poolStrategy_ ? poolStrategy_->InstancePoolCount() : value;
}

} // namespace Takrel
