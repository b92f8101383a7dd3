/*
 * Turns a bundle name and an asset name into one asynchronous asset request. Update polls the
 * manager until the bundle's item appears and then issues the request; from there keepWaiting and
 * GetObject read the request itself.
 */
#include "framework/assets/WaitLoadObjectFull.h"

#include "framework/assets/AssetBundleItem.h"
#include "framework/assets/AssetBundleManager.h"

namespace Takrel {

WaitLoadObjectFull::WaitLoadObjectFull(AssetBundleManager* manager, std::string bundleName, std::string assetName,
                                       std::string assetType)
    : manager_(manager), assetBundleName_(std::move(bundleName)), assetName_(std::move(assetName)), assetType_(std::move(assetType)) {}

bool WaitLoadObjectFull::keepWaiting() {
    if (request_) return !request_->isDone();
    return error_.empty();
}

bool WaitLoadObjectFull::Update() {
    // A held request doubles as the "already started" mark, so further steps cannot issue a second
    // one.
    if (!manager_ || request_ || !error_.empty()) return false;
    auto item = manager_->GetAssetBundle(assetBundleName_);
    if (!item) return true;
    if (!item->Error().empty()) {
        error_ = item->Error();
        return false;
    }
    request_ = item->AssetBundle()->LoadAssetAsync(assetName_, assetType_);
    return false;
}

Zemble::Object* WaitLoadObjectFull::GetObject() const {
    // Gives null until the request is done, so an early read does not touch an unfinished asset.
    return request_ && request_->isDone() ? request_->asset() : nullptr;
}

} // namespace Takrel
