#pragma once
// The download worker queue: at most WorkerCount downloads run at once (a retried task keeps
// its worker), the rest wait in order. The events are raised on the main thread, the start
// event for every try, the finish event every time a task hands its worker back.
#include <deque>
#include <list>
#include <memory>
#include <string>

#include "platform/engine/base/Event.h"

namespace Takrel {

class AssetBundleLoadTask;

class AssetBundleDownloader {
public:
    using UrlEvent = Zemble::Event<const std::string&>;

    int WorkerCount() const { return workerCount_; }
    void SetWorkerCount(int count) { workerCount_ = count; }

    void Start(const std::shared_ptr<AssetBundleLoadTask>& task);
    // The task hands its worker back; with retry it starts again at once, else queued tasks
    // take the free workers.
    void Complete(const std::shared_ptr<AssetBundleLoadTask>& task, bool retry);

    UrlEvent DownloadStartEvent;
    UrlEvent DownloadFinishEvent;

    size_t PendingCount() const { return pendingQueue_.size(); }
    size_t WorkingCount() const { return workingList_.size(); }

private:
    void StartTask(const std::shared_ptr<AssetBundleLoadTask>& task);

    int workerCount_ = 4;
    std::deque<std::shared_ptr<AssetBundleLoadTask>> pendingQueue_;
    std::list<std::shared_ptr<AssetBundleLoadTask>> workingList_;
};

} // namespace Takrel
