#include "framework/assets/AssetBundleItem.h"

#include "framework/assets/WaitLoadAssetBundle.h"
#include "platform/engine/core/Time.h"

namespace Takrel {

AssetBundleItem::AssetBundleItem(Zemble::AssetBundle* bundle, std::string name)
    : bundleName_(std::move(name)), assetBundle_(bundle), opened_(bundle != nullptr) {}
AssetBundleItem::AssetBundleItem(std::shared_ptr<WaitLoadAssetBundle> wait, std::string name)
    : wait_(std::move(wait)), bundleName_(std::move(name)) {}
AssetBundleItem::AssetBundleItem(std::string name) : bundleName_(std::move(name)) {}

bool AssetBundleItem::CheckLoading() {
    if (!wait_ || wait_->keepWaiting()) return false;
    if (!wait_->Error().empty()) {
        error_ = wait_->Error();
    } else if (Zemble::AssetBundle* bundle = wait_->AssetBundle()) {
        assetBundle_ = bundle;
        opened_ = true;
    } else if (error_.empty() && !assetBundle_) {
        // A load that ended with neither (the local file is not a bundle, or there was none to
        // open) must still end the load objects that wait for this item.
        error_ = "The asset bundle " + bundleName_ + " could not be opened.";
    }
    // The unload delay of a bundle released while loading counts from when it is there.
    if (refcount_ == 0) lastFreeTime_ = Zemble::Time::time();
    return true;
}

void AssetBundleItem::Release() {
    if (refcount_ < 1) return;
    if (--refcount_ == 0) lastFreeTime_ = Zemble::Time::time();
}

void AssetBundleItem::Destroy(bool unloadAllLoadedObjects) {
    if (destroyed_) return;
    destroyed_ = true;
    if (Zemble::AssetBundle* bundle = assetBundle_.get()) bundle->Unload(unloadAllLoadedObjects);
    for (const auto& dependency : Dependencies)
        if (dependency) dependency->Release();
}

bool AssetBundleItem::Sweep() {
    if (refcount_ >= 1 || IsLoading()) return false;
    if (Zemble::Time::time() < lastFreeTime_ + ReleaseDelayTime) return false;
    Destroy(true);
    return true;
}

} // namespace Takrel
