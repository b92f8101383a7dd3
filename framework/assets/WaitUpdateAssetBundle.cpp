/*
 * Reports a bundle update by reading its load task live. An error given at construction takes
 * precedence over the task's, and with neither task nor error the wait is over at once with an
 * empty error and zero figures.
 */
#include "framework/assets/WaitUpdateAssetBundle.h"

#include "framework/assets/AssetBundleLoadTask.h"

namespace Takrel {

bool WaitUpdateAssetBundle::keepWaiting() {
    if (!error_.empty() || !task_ || !task_->Error().empty()) return false;
    // An unsent request still counts as waiting.
    return !task_->SendRequest() || task_->Updating();
}

const std::string& WaitUpdateAssetBundle::Error() const {
    if (!error_.empty() || !task_) return error_;
    return task_->Error();
}

float WaitUpdateAssetBundle::Progress() const { return task_ ? task_->Progress() : 0.0f; }
int WaitUpdateAssetBundle::DownloadSpeed() const { return task_ ? task_->DownloadSpeed() : 0; }
int WaitUpdateAssetBundle::BytesDownloaded() const { return task_ ? task_->BytesDownloaded() : 0; }
int WaitUpdateAssetBundle::ContentLength() const { return task_ ? task_->ContentLength() : 0; }

} // namespace Takrel
