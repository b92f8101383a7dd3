#pragma once
// Work handed to the main thread. Tasks posted from any thread wait in the inbox; once a
// frame the main thread moves them, in posting order, into the batch it is about to run, adds
// its own work behind them, and runs the batch one task after another. The schedulers that
// own a queue decide what a failing task means; the queue only keeps the order and the lock.
#include <cstddef>
#include <functional>
#include <mutex>
#include <vector>

namespace Takrel {

class MainThreadQueue {
public:
    using Task = std::function<void()>;

    // Any thread.
    void Post(Task task);
    std::size_t PostedCount() const;
    // Drops the posted tasks. They are destroyed outside the lock: what they hold may take
    // other locks, or post again.
    void DropPosted();

    // Main thread: the posted tasks go behind the batch, in posting order. The lock is held
    // only while they are moved.
    void TakePosted();
    void AddToBatch(Task task);
    // Runs the batch in order, each task through `run`, which handles its failure. The size is
    // read anew each step and each task is moved out before it runs, so a task may clear the
    // batch (or the scheduler that owns it) while it runs. The batch is empty afterwards.
    void RunBatch(const std::function<void(Task& task)>& run);
    void ClearBatch() { batch_.clear(); }
    std::size_t BatchCount() const { return batch_.size(); }

private:
    mutable std::mutex postLock_;
    std::vector<Task> posted_;
    std::vector<Task> batch_;  // main thread only
};

} // namespace Takrel
