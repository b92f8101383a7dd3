/*
 * Runs the inherited asset load, then hands the loaded manifest to the manager. Unlike the base
 * class, it keeps being stepped after the request has started, because the result must be
 * collected here.
 */
#include "framework/assets/WaitLoadManifest.h"

#include "framework/assets/AssetBundleManager.h"
#include "platform/engine/assets/AssetBundleManifest.h"
#include "platform/engine/base/Debug.h"

namespace Takrel {

WaitLoadManifest::WaitLoadManifest(AssetBundleManager* manager, std::string bundleName, std::string assetName,
                                   std::string assetType)
    : WaitLoadObjectFull(manager, std::move(bundleName), std::move(assetName), std::move(assetType)) {}

bool WaitLoadManifest::Update() {
    if (!manager_) return false;
    if (!started_ && error_.empty()) {
        // The base step's result is ignored: it returns false once the request exists, when this
        // object still has work to do.
        WaitLoadObjectFull::Update();
        started_ = request_ != nullptr;
    }
    if (!error_.empty()) {
        manager_->DestroyAsseBundle(assetBundleName_, false);
        return false;
    }
    if (!request_ || !request_->isDone()) return true;
    auto* manifest = dynamic_cast<Zemble::AssetBundleManifest*>(request_->asset());
    // The asset is fetched from the request before its bundle is closed, and the bundle is closed
    // whether or not the cast succeeded.
    manager_->DestroyAsseBundle(assetBundleName_, false);
    if (!manifest) {
        error_ = "The bundle " + assetBundleName_ + " holds no AssetBundleManifest.";
        Zemble::Debug::LogError(error_);
        return false;
    }
    manager_->SetManifest(manifest);
    return false;
}

} // namespace Takrel
