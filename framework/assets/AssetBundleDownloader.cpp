/*
 * Moves tasks between a waiting queue and a list of running ones. A started task must call
 * Complete when its try ends, because that alone frees its place and starts waiting tasks.
 */
#include "framework/assets/AssetBundleDownloader.h"

#include <algorithm>

#include "framework/assets/AssetBundleLoadTask.h"

namespace Takrel {

void AssetBundleDownloader::Start(const std::shared_ptr<AssetBundleLoadTask>& task) {
    if (static_cast<int>(workingList_.size()) < workerCount_) StartTask(task);
    else pendingQueue_.push_back(task);
}

void AssetBundleDownloader::StartTask(const std::shared_ptr<AssetBundleLoadTask>& task) {
    task->StartDownload();
    workingList_.push_back(task);
    DownloadStartEvent.Invoke(task->Url());
}

void AssetBundleDownloader::Complete(const std::shared_ptr<AssetBundleLoadTask>& task, bool retry) {
    // A finished download waiting for its turn to write calls this on every step, so the task may
    // already be gone from the list.
    auto it = std::find(workingList_.begin(), workingList_.end(), task);
    if (it != workingList_.end()) workingList_.erase(it);
    DownloadFinishEvent.Invoke(task->Url());
    if (retry) {
        StartTask(task);
        return;
    }
    // A loop, so that a raised worker count is filled up at the next Complete.
    while (static_cast<int>(workingList_.size()) < workerCount_ && !pendingQueue_.empty()) {
        auto next = pendingQueue_.front();
        pendingQueue_.pop_front();
        StartTask(next);
    }
}

} // namespace Takrel
