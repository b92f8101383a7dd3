/*
 * Runs completion callbacks once, whether they were added before or after the operation finished.
 */
#include "platform/engine/core/AsyncOperation.h"

#include <algorithm>

#include "platform/engine/base/Debug.h"

namespace Zemble {

int AsyncOperation::AddCompleted(std::function<void(AsyncOperation&)> callback) {
    if (!callback) return 0;
    int handle = nextHandle_++;
    // Too late for Complete to run it, so it runs here, before the handle is returned.
    if (done_) {
        try {
            callback(*this);
        } catch (const std::exception& e) {
            Debug::LogException(e);
        }
        return handle;
    }
    completed_.emplace_back(handle, std::move(callback));
    return handle;
}

void AsyncOperation::RemoveCompleted(int handle) {
    completed_.erase(std::remove_if(completed_.begin(), completed_.end(), [&](auto& p) { return p.first == handle; }),
                     completed_.end());
}

void AsyncOperation::Complete() {
    if (done_) return;
    // Set before the callbacks run, so one that calls Complete returns at once and one that adds
    // another runs it directly.
    done_ = true;
    progress_ = 1.0f;
    // Keep this operation alive while its callbacks run (a callback may drop the last owner).
    std::shared_ptr<AsyncOperation> self = weak_from_this().lock();
    // Taken out first, so RemoveCompleted from a callback cannot disturb the loop, nor stop a
    // callback still waiting in it.
    auto callbacks = std::move(completed_);
    completed_.clear();
    for (auto& [handle, fn] : callbacks) {
        try {
            fn(*this);
        } catch (const std::exception& e) {
            Debug::LogException(e);
        }
    }
}

} // namespace Zemble
