#pragma once
// The registry of requested bundles: one item per name with its reference count and its
// dependencies from the installed manifest. Opens at most MaxLoadingCount (+1 per 10 queued)
// bundles at once and unloads bundles unreferenced for 1 s of game time, at most 2 every
// 0.2 s. Driven by the asset facade's per-frame step. Main thread only.
#include <deque>
#include <list>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/engine/assets/AssetBundleManifest.h"
#include "platform/engine/core/Ref.h"

namespace Zemble {
class AssetBundle;
}

namespace Takrel {

class AssetBundleItem;
class AssetBundleLoader;
class Logger;

class AssetBundleManager {
public:
    explicit AssetBundleManager(std::shared_ptr<AssetBundleLoader> loader);

    Zemble::AssetBundleManifest* Manifest() const { return manifest_.get(); }
    void SetManifest(Zemble::AssetBundleManifest* manifest) { manifest_ = manifest; }
    const std::vector<std::string>& ActiveVariants() const { return activeVariants_; }
    void SetActiveVariants(std::vector<std::string> variants) { activeVariants_ = std::move(variants); }
    void SetMaxLoadingCount(int count) { maxLoadingCount_ = count; }

    // The item when it and its dependencies are open, or when it (or a dependency) failed;
    // none while loading or when not registered.
    std::shared_ptr<AssetBundleItem> GetAssetBundle(const std::string& name);

    // Opens the manifest bundle from local files (synchronously) or downloads it; false when it
    // cannot be opened or requested.
    bool LoadLocalManifest(const std::string& name);
    bool LoadRemoteManifest(const std::string& name);

    bool LoadAssetBundle(const std::string& name, bool synchronous);
    // Registers (or retains) the bundle and its dependencies; none when it cannot be requested.
    std::shared_ptr<AssetBundleItem> LoadAssetBundleInternal(const std::string& name, bool synchronous, bool isDependency);
    Zemble::AssetBundle* LoadAssetBundleSync(const std::string& name);
    // Synchronous open from local files only.
    std::shared_ptr<AssetBundleItem> LoadAssetBundleSyncIntenal(const std::string& name);

    // Gives back one reference; false when the name is not registered.
    bool UnloadAsseBundle(const std::string& name);
    void UnloadAllUnusedAssetBundle();
    void DestroyAsseBundle(const std::string& name, bool unloadAllLoadedObjects);
    // Closes every open bundle (keeping the objects loaded from them) and forgets everything.
    void UnloadAll();

    bool HasLoadingBundles();
    std::vector<std::string> GetBundlesWithoutCached(const std::string& name);

    void Update();
    void QueueLoad();

    // Diagnostics and tests.
    size_t RegisteredCount() const { return assetBundles_.size(); }
    size_t LoadingCount() const { return loadingAssetBundles_.size(); }
    size_t QueuedCount() const { return waitLoadQueue_.size(); }
    std::shared_ptr<AssetBundleItem> FindItem(const std::string& name) const;

private:
    using Registry = std::list<std::pair<std::string, std::shared_ptr<AssetBundleItem>>>;
    void Register(const std::string& name, std::shared_ptr<AssetBundleItem> item);
    void Unregister(Registry::iterator it);
    bool SweepChecker(AssetBundleItem& item);
    // Fills the item's dependencies (referencing each) and its cycle mates (not referenced).
    template <class LoadDependency>
    void LinkDependencies(AssetBundleItem& item, const std::string& name, LoadDependency load);
    // Whether every mate of the item could go too (unreferenced, not loading).
    static bool MatesUnused(const AssetBundleItem& item, bool afterDelay);
    // Unloads the item and its mates and removes them from the registry.
    void RemoveWithMates(const std::shared_ptr<AssetBundleItem>& item, bool unloadAllLoadedObjects);
    bool IsSafeName(const std::string& name) const;

    static Logger& logger();

    std::shared_ptr<AssetBundleLoader> loader_;
    Zemble::Ref<Zemble::AssetBundleManifest> manifest_;
    float lastCheckSweepTime_ = 0;
    int unloadedCountInTime_ = 0;
    std::vector<std::string> activeVariants_;
    std::list<std::shared_ptr<AssetBundleItem>> loadingAssetBundles_;
    // Registry order is request order; the index finds entries by name (ordinal).
    Registry assetBundles_;
    std::unordered_map<std::string, Registry::iterator> index_;
    std::deque<std::shared_ptr<AssetBundleItem>> waitLoadQueue_;
    int maxLoadingCount_ = 5;
};

} // namespace Takrel
