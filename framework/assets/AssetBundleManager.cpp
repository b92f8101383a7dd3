/*
 * Tracks requested bundles by name, counts their users, and moves them from request to open to
 * unload. An asynchronous request registers an item and queues it; QueueLoad later hands it to the
 * loader and lists it as loading, and Update drops it from that list once loading has ended. Items
 * link to their dependencies, and bundles that need each other are linked as mates so that they
 * can be unloaded together. Requests for names not yet registered need a manifest set first,
 * except for the manifest bundle itself. Update must run regularly, since it drives both the queue
 * and the delayed unloading.
 */
#include "framework/assets/AssetBundleManager.h"

#include <algorithm>
#include <cstdint>
#include <set>

#include "framework/assets/AssetBundleCache.h"
#include "framework/assets/AssetBundleItem.h"
#include "framework/assets/AssetBundleLoader.h"
#include "framework/assets/WaitLoadAssetBundle.h"
#include "framework/core/LogSystem.h"
#include "platform/engine/assets/AssetBundle.h"
#include "platform/engine/base/Debug.h"
#include "platform/engine/core/Time.h"

namespace Takrel {

Logger& AssetBundleManager::logger() {
    static Logger& instance = LogSystem::GetLogger("AssetBundleManager");
    return instance;
}

AssetBundleManager::AssetBundleManager(std::shared_ptr<AssetBundleLoader> loader) : loader_(std::move(loader)) {}

// The index holds iterators into the list, so the item is the second half of the pair the iterator
// points to.
std::shared_ptr<AssetBundleItem> AssetBundleManager::FindItem(const std::string& name) const {
    auto it = index_.find(name);
    return it == index_.end() ? nullptr : it->second->second;
}

void AssetBundleManager::Register(const std::string& name, std::shared_ptr<AssetBundleItem> item) {
    auto existing = index_.find(name);
    if (existing != index_.end()) {
        // A name registered again keeps its place in the list and its index entry; only the item
        // is swapped.
        existing->second->second = std::move(item);
        return;
    }
    assetBundles_.emplace_back(name, std::move(item));
    // Iterators of a std::list survive insertions and the removal of other entries, which is what
    // lets the index store them.
    index_[name] = std::prev(assetBundles_.end());
}

// The index entry goes first because its key is read from the list node, which the second erase
// destroys. The iterator is taken by value, so callers may pass the one stored in the index.
void AssetBundleManager::Unregister(Registry::iterator it) {
    index_.erase(it->first);
    assetBundles_.erase(it);
}

bool AssetBundleManager::IsSafeName(const std::string& name) const {
    if (AssetBundleCache::IsSafeBundleName(name)) return true;
    logger().LogError("The bundle name {0} leaves the cache folder, refused.", name);
    return false;
}

// Null means not registered or not ready yet, so a caller can poll. A returned item may have
// failed, so its Error must be checked before its bundle is used.
std::shared_ptr<AssetBundleItem> AssetBundleManager::GetAssetBundle(const std::string& name) {
    auto item = FindItem(name);
    if (!item) return nullptr;
    if (!item->Error().empty()) return item;
    if (!item->AssetBundle()) return nullptr;
    for (const auto* list : {&item->Dependencies, &item->Mates}) {
        for (const auto& dependency : *list) {
            // A dependency that could not be requested is stored as null and does not hold the
            // bundle back.
            if (!dependency) continue;
            if (!dependency->Error().empty()) {
                // The error is copied to the item, so later calls return at the first error check
                // without walking the links again.
                item->SetError(dependency->Error());
                return item;
            }
            if (!dependency->AssetBundle()) return nullptr;
        }
    }
    return item;
}

bool AssetBundleManager::LoadLocalManifest(const std::string& name) {
    if (!IsSafeName(name)) return false;
    auto wait = loader_->LoadLocal(name, true);
    if (!wait || !wait->AssetBundle()) return false;
    auto item = std::make_shared<AssetBundleItem>(wait, std::string());
    // This reference keeps the manifest bundle out of UnloadAllUnusedAssetBundle until it is given
    // back.
    item->Retain();
    Register(name, item);
    loadingAssetBundles_.push_back(item);
    return true;
}

// True means only that the request was made. The download may still fail later, which
// GetAssetBundle reports through the item's error.
bool AssetBundleManager::LoadRemoteManifest(const std::string& name) {
    if (!IsSafeName(name)) return false;
    auto wait = loader_->LoadRemote(name);
    if (!wait) return false;
    auto item = std::make_shared<AssetBundleItem>(wait, std::string());
    item->Retain();
    Register(name, item);
    loadingAssetBundles_.push_back(item);
    return true;
}

bool AssetBundleManager::LoadAssetBundle(const std::string& name, bool synchronous) {
    return LoadAssetBundleInternal(name, synchronous, false) != nullptr;
}

// Each successful call adds one reference to the named bundle, but its dependencies are referenced
// only when the item is first created. Requesting A twice, where A needs B, adds two to A and one
// to B.
std::shared_ptr<AssetBundleItem> AssetBundleManager::LoadAssetBundleInternal(const std::string& name, bool synchronous,
                                                                           bool /*isDependency*/) {
    if (auto item = FindItem(name)) {
        item->Retain();
        return item;
    }
    if (!manifest_) {
        logger().LogError("The manifest is null, can not load {0}", name);
        return nullptr;
    }
    if (!IsSafeName(name)) return nullptr;
    Zemble::Hash128 hash = manifest_->GetAssetBundleHash(name);
    if (!hash.isValid()) {
        logger().LogError("The bundle {0} is not record in the manifest.", name);
        return nullptr;
    }
    std::shared_ptr<AssetBundleItem> item;
    if (synchronous) {
        auto wait = loader_->Load(name, hash, true);
        // A failed open returns before anything is registered, so a later request for the same
        // name tries again.
        if (!wait || !wait->Error().empty()) {
            logger().LogError("Load bundle {0} with hash {1} is failed.", name, hash.ToString());
            return nullptr;
        }
        item = std::make_shared<AssetBundleItem>(wait, name);
        Register(name, item);
        loadingAssetBundles_.push_back(item);
    } else {
        // Only the item is made here; QueueLoad opens the file later, within the loading limit.
        // The synchronous branch skips that limit, though its item still takes up a loading slot.
        item = std::make_shared<AssetBundleItem>(name);
        Register(name, item);
        waitLoadQueue_.push_back(item);
    }
    // Must follow Register: in a cycle the recursion comes back to this name, and without the
    // registered item it would recurse without end.
    LinkDependencies(*item, name, [&](const std::string& dependency) {
        auto linked = LoadAssetBundleInternal(dependency, synchronous, true);
        if (!linked) logger().LogError("Missing dependency bundle {0}.", dependency);
        return linked;
    });
    item->Retain();
    return item;
}

template <class LoadDependency>
void AssetBundleManager::LinkDependencies(AssetBundleItem& item, const std::string& name, LoadDependency load) {
    // A dependency that needs this bundle back is a mate: loading it registers it (and finds
    // this item registered already), and its reference on this item is given back, so that
    // neither holds the other for ever.
    for (const auto& dependency : manifest_->GetAllDependencies(name)) {
        auto back = manifest_->GetAllDependencies(dependency);
        // The dependency is a mate when its own dependency list contains this bundle.
        bool mate = std::find(back.begin(), back.end(), name) != back.end();
        auto linked = load(dependency);
        if (!mate) {
            item.Dependencies.push_back(std::move(linked));
            continue;
        }
        if (linked) {
            // Loading the mate took a reference, which is returned here. If A and B need each
            // other, requesting A leaves A with one more reference and B with none; B is kept by
            // MatesUnused seeing that A is in use.
            linked->Release();
            item.Mates.push_back(std::move(linked));
        }
    }
}

// Looks only at the mates; callers check the item itself. An item without mates passes. With
// afterDelay, each mate must also have been free for the full release delay.
bool AssetBundleManager::MatesUnused(const AssetBundleItem& item, bool afterDelay) {
    for (const auto& mate : item.Mates) {
        if (!mate) continue;
        if (mate->RefCount() >= 1 || mate->IsLoading()) return false;
        if (afterDelay && Zemble::Time::time() < mate->LastFreeTime() + AssetBundleItem::ReleaseDelayTime) return false;
    }
    return true;
}

void AssetBundleManager::RemoveWithMates(const std::shared_ptr<AssetBundleItem>& item, bool unloadAllLoadedObjects) {
    // The group is a copy that keeps its members alive while they are destroyed and leave the
    // registry, so their Mates can still be cleared at the end.
    std::vector<std::shared_ptr<AssetBundleItem>> group{item};
    group.insert(group.end(), item->Mates.begin(), item->Mates.end());
    for (const auto& member : group) {
        if (!member) continue;
        member->Destroy(unloadAllLoadedObjects);
        auto found = index_.find(member->BundleName());
        // The name may by now belong to another item, which must stay registered.
        if (found != index_.end() && found->second->second == member) Unregister(found->second);
    }
    // The cycle's own links would keep its items alive after the registry let them go.
    for (const auto& member : group)
        if (member) member->Mates.clear();
}

// The pointer comes with a reference on the item, to be given back through UnloadAsseBundle.
Zemble::AssetBundle* AssetBundleManager::LoadAssetBundleSync(const std::string& name) {
    auto item = LoadAssetBundleSyncIntenal(name);
    return item ? item->AssetBundle() : nullptr;
}

// The bundle is open before its item exists, so the item enters neither the queue nor the loading
// list. Dependencies are opened the same way, and nothing is downloaded.
std::shared_ptr<AssetBundleItem> AssetBundleManager::LoadAssetBundleSyncIntenal(const std::string& name) {
    if (auto item = FindItem(name)) {
        item->Retain();
        return item;
    }
    if (!manifest_) {
        logger().LogError("The manifest is null, can not load {0}", name);
        return nullptr;
    }
    if (!IsSafeName(name)) return nullptr;
    Zemble::Hash128 hash = manifest_->GetAssetBundleHash(name);
    if (!hash.isValid()) {
        logger().LogError("The bundle {0} is not record in the manifest.", name);
        return nullptr;
    }
    Zemble::AssetBundle* bundle = loader_->LoadLocalSync(name, hash);
    if (!bundle) return nullptr;
    auto item = std::make_shared<AssetBundleItem>(bundle, name);
    Register(name, item);
    LinkDependencies(*item, name, [&](const std::string& dependency) { return LoadAssetBundleSyncIntenal(dependency); });
    item->Retain();
    return item;
}

bool AssetBundleManager::UnloadAsseBundle(const std::string& name) {
    auto item = FindItem(name);
    if (!item) return false;
    // Released whatever its state: a bundle still loading keeps loading and is swept once it
    // has ended and stayed unused for the delay.
    item->Release();
    return true;
}

// Ignores both the release delay and the sweep limit. Items are collected first because removing
// them changes the list being walked. Counts are read before any removal, so a bundle that only
// becomes unused during this call waits for a later one.
void AssetBundleManager::UnloadAllUnusedAssetBundle() {
    std::vector<std::shared_ptr<AssetBundleItem>> unused;
    for (const auto& [name, item] : assetBundles_)
        if (item->RefCount() <= 0 && !item->IsLoading() && MatesUnused(*item, false)) unused.push_back(item);
    for (const auto& item : unused) RemoveWithMates(item, true);
}

// Acts whatever the reference count. Mates stay registered; only this item's links to them are
// dropped.
void AssetBundleManager::DestroyAsseBundle(const std::string& name, bool unloadAllLoadedObjects) {
    auto found = index_.find(name);
    if (found == index_.end()) return;
    // This copy keeps the item alive after Unregister removes the registry's pointer.
    auto item = found->second->second;
    item->Destroy(unloadAllLoadedObjects);
    Unregister(found->second);
    item->Mates.clear();
}

// Reference counts are not consulted, and manifest_ is left as it is.
void AssetBundleManager::UnloadAll() {
    // An item still listed as loading may already hold its bundle in its wait (a manifest read
    // in its first frame): left open, it would block the next open of the same file.
    for (auto& [name, item] : assetBundles_) {
        Zemble::AssetBundle* bundle = item->AssetBundle();
        if (!bundle && item->Wait()) bundle = item->Wait()->AssetBundle();
        if (bundle) bundle->Unload(false);
    }
    loadingAssetBundles_.clear();
    waitLoadQueue_.clear();
    for (auto& [name, item] : assetBundles_) item->Mates.clear();  // a cycle would outlive the registry
    assetBundles_.clear();
    index_.clear();
}

// Covers only bundles already handed to the loader; those still in waitLoadQueue_ are not counted.
// Finished items are left for Update to remove.
bool AssetBundleManager::HasLoadingBundles() {
    for (const auto& item : loadingAssetBundles_)
        if (!item->CheckLoading()) return true;
    return false;
}

// Lists the bundle first, then its dependencies in manifest order, each missing one once.
std::vector<std::string> AssetBundleManager::GetBundlesWithoutCached(const std::string& name) {
    std::vector<std::string> result;
    if (!manifest_) {
        Zemble::Debug::Assert(false, "The manifest is null.");
        return result;
    }
    std::set<std::string> seen;
    auto consider = [&](const std::string& bundle) {
        if (seen.count(bundle)) return;
        if (loader_->IsLocalCached(bundle, manifest_->GetAssetBundleHash(bundle))) return;
        seen.insert(bundle);
        result.push_back(bundle);
    };
    consider(name);
    for (const auto& dependency : manifest_->GetAllDependencies(name)) consider(dependency);
    return result;
}

bool AssetBundleManager::SweepChecker(AssetBundleItem& item) {
    // The limit is checked before the removal, so a group may overshoot it. Single bundles take
    // the count from 0 to 1 to 2, and the third is refused. After one single bundle, an item with
    // one mate still goes and brings the count to 3.
    if (unloadedCountInTime_ > 1) return false;
    // A cycle goes whole or not at all (its members count against the limit together).
    if (!MatesUnused(item, true)) return false;
    if (!item.Sweep()) return false;
    unloadedCountInTime_ += 1 + static_cast<int>(item.Mates.size());
    return true;
}

void AssetBundleManager::Update() {
    // Finished items leave first, which frees their slots for QueueLoad at the end of this same
    // call.
    for (auto it = loadingAssetBundles_.begin(); it != loadingAssetBundles_.end();) {
        if ((*it)->CheckLoading()) it = loadingAssetBundles_.erase(it);
        else ++it;
    }
    float now = Zemble::Time::time();
    if (now - lastCheckSweepTime_ >= 0.2f) {
        lastCheckSweepTime_ = now;
        unloadedCountInTime_ = 0;
        for (auto it = assetBundles_.begin(); it != assetBundles_.end();) {
            auto item = it->second;
            if (!SweepChecker(*item)) {
                ++it;
                continue;
            }
            // Its mates leave with it, wherever they stand in the registry: walk again from the
            // start (the sweep limit ends this after at most two removals).
            RemoveWithMates(item, true);
            it = assetBundles_.begin();
        }
    }
    QueueLoad();
}

// The quota is fixed before the loop from the queue's starting length. With a maximum of 5, 23
// queued and 4 loading, it is 5 + 2 - 4 = 3. At zero or below nothing is opened, and the queue
// waits for a later call.
void AssetBundleManager::QueueLoad() {
    if (waitLoadQueue_.empty()) return;
    // Taken in 64 bits: the set count may be as large as an int holds.
    const std::int64_t allowed = std::int64_t{maxLoadingCount_} + static_cast<std::int64_t>(waitLoadQueue_.size() / 10) -
                                 static_cast<std::int64_t>(loadingAssetBundles_.size());
    // Failed items use up the quota too, since the counter advances on each pass.
    for (std::int64_t opened = 0; opened < allowed && !waitLoadQueue_.empty(); ++opened) {
        auto item = waitLoadQueue_.front();
        waitLoadQueue_.pop_front();
        if (!manifest_) {
            // Disposed meanwhile: without the manifest's hash nothing may be fetched.
            item->SetError(Zemble::Format("The manifest is null, can not load {0}", item->BundleName()));
            continue;
        }
        // The hash is read when the bundle is opened, not when it was requested, so a manifest set
        // in between decides the version.
        Zemble::Hash128 hash = manifest_->GetAssetBundleHash(item->BundleName());
        auto wait = loader_->Load(item->BundleName(), hash, false);
        if (wait && wait->Error().empty()) {
            // Until this point a queued item has no wait, which is why UnloadAll tests Wait()
            // before using it.
            item->SetWaitLoadAssetBundle(wait);
            loadingAssetBundles_.push_back(item);
        } else {
            std::string message = Zemble::Format("Load bundle {0} with hash {1} is failed.", item->BundleName(), hash.ToString());
            logger().LogError(message);
            // The item fails rather than stays stuck, so that the loads waiting for it end.
            item->SetError(message);
        }
    }
}

} // namespace Takrel
