/*
 * Moves tasks from a locked inbox to a main-thread batch and runs them in order. A frame calls
 * TakePosted, then AddToBatch for its own work, then RunBatch. A task posted while the batch runs
 * waits in the inbox for the next TakePosted.
 */
#include "framework/core/MainThreadQueue.h"

#include <utility>

namespace Takrel {

void MainThreadQueue::Post(Task task) {
    std::lock_guard lock(postLock_);
    posted_.push_back(std::move(task));
}

std::size_t MainThreadQueue::PostedCount() const {
    std::lock_guard lock(postLock_);
    return posted_.size();
}

void MainThreadQueue::DropPosted() {
    std::vector<Task> dropped;
    std::lock_guard lock(postLock_);
    dropped.swap(posted_);
    // `dropped` outlives the guard: declared first, destroyed last.
}

void MainThreadQueue::TakePosted() {
    std::lock_guard lock(postLock_);
    if (batch_.empty()) {
        batch_.swap(posted_);  // the usual case: no copying under the lock
    } else {
        // Tasks already in the batch keep their place ahead of the newly posted ones.
        for (Task& task : posted_) batch_.push_back(std::move(task));
        posted_.clear();
    }
}

void MainThreadQueue::AddToBatch(Task task) { batch_.push_back(std::move(task)); }

void MainThreadQueue::RunBatch(const std::function<void(Task& task)>& run) {
    for (std::size_t i = 0; i < batch_.size(); ++i) {
        Task task = std::move(batch_[i]);
        run(task);
    }
    batch_.clear();
}

} // namespace Takrel
