#pragma once
// One requested bundle: its reference count, its dependency items (each holding one reference
// for as long as this item exists), its load object, and once the load has ended its bundle or
// its error. An unreferenced item is unloaded by the manager's sweep after ReleaseDelayTime
// seconds of game time.
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/assets/AssetBundle.h"
#include "platform/engine/core/Ref.h"

namespace Takrel {

class WaitLoadAssetBundle;

class AssetBundleItem {
public:
    static constexpr float ReleaseDelayTime = 1.0f;

    AssetBundleItem(Zemble::AssetBundle* bundle, std::string name);
    AssetBundleItem(std::shared_ptr<WaitLoadAssetBundle> wait, std::string name);
    explicit AssetBundleItem(std::string name);

    void SetWaitLoadAssetBundle(std::shared_ptr<WaitLoadAssetBundle> wait) { wait_ = std::move(wait); }
    const std::shared_ptr<WaitLoadAssetBundle>& Wait() const { return wait_; }
    // True when the load has ended (then the bundle or the error is set).
    bool CheckLoading();
    void Retain() { ++refcount_; }
    void Release();
    // Unloads an open bundle and gives back the references on the dependencies.
    void Destroy(bool unloadAllLoadedObjects);
    // Unloads the item when unreferenced for ReleaseDelayTime and not still loading.
    bool Sweep();
    // Queued or loading: neither a bundle nor an error yet.
    bool IsLoading() const { return !opened_ && error_.empty(); }

    int RefCount() const { return refcount_; }
    float LastFreeTime() const { return lastFreeTime_; }
    const std::string& BundleName() const { return bundleName_; }
    const std::string& Error() const { return error_; }
    void SetError(std::string error) { error_ = std::move(error); }
    Zemble::AssetBundle* AssetBundle() const { return assetBundle_.get(); }

    std::vector<std::shared_ptr<AssetBundleItem>> Dependencies;
    // The dependencies that also depend on this bundle (a cycle in the manifest): waited for
    // like the others but not referenced, since they reference this one. A cycle lives and goes
    // as one: the manager unloads it once none of its members is referenced.
    std::vector<std::shared_ptr<AssetBundleItem>> Mates;

private:
    int refcount_ = 0;
    std::shared_ptr<WaitLoadAssetBundle> wait_;
    float lastFreeTime_ = 0;
    std::string bundleName_;
    std::string error_;
    Zemble::Ref<Zemble::AssetBundle> assetBundle_;
    bool opened_ = false;
    bool destroyed_ = false;
};

} // namespace Takrel
