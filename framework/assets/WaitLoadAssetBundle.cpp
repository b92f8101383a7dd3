#include "framework/assets/WaitLoadAssetBundle.h"

#include "framework/assets/AssetBundleLoadTask.h"

namespace Takrel {

namespace {
const std::string kNoError;
}

WaitLoadAssetBundle::WaitLoadAssetBundle(std::shared_ptr<AssetBundleLoadTask> task) : task_(std::move(task)) {}
WaitLoadAssetBundle::WaitLoadAssetBundle(Zemble::AssetBundle* bundle) : assetBundle_(bundle) {}

bool WaitLoadAssetBundle::keepWaiting() {
    if (!task_) return false;
    // A task that ended without opening (its download turned update-only at shutdown) must not
    // hold its waiters for ever.
    return task_->Error().empty() && !task_->GetAssetBundle() && !task_->Ended();
}

const std::string& WaitLoadAssetBundle::Error() const { return task_ ? task_->Error() : kNoError; }

Zemble::AssetBundle* WaitLoadAssetBundle::AssetBundle() const {
    if (assetBundle_) return assetBundle_.get();
    return task_ ? task_->GetAssetBundle() : nullptr;
}

} // namespace Takrel
