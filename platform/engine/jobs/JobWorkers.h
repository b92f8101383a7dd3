#pragma once
// The worker threads that run jobs: hardware threads - 1, at least 1, started on first use
// and joined when the process ends. Ready records wait in one queue; a parallel-for record
// stays at its place until all of its batches are claimed, so every idle worker joins it. A
// thread waiting for a record runs ready work meanwhile instead of sleeping. A worker that ran
// work watches the queue a short while before it sleeps: jobs come in bursts, and one that
// is still awake takes the next job at once, without the submitter paying for a wake-up;
// a job the watching workers cover wakes no sleeping one, so its batches may share threads.
#include <atomic>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/engine/jobs/JobRecord.h"

namespace Zemble {

class JobWorkers {
public:
    static JobWorkers& Instance();
    static int DefaultWorkerCount();

    explicit JobWorkers(int workerCount);
    ~JobWorkers();
    JobWorkers(const JobWorkers&) = delete;
    JobWorkers& operator=(const JobWorkers&) = delete;

    // The workers that take jobs: all threads unless SetActiveCount lowered it.
    int workerCount() const { return active_.load(std::memory_order_relaxed); }
    int threadCount() const { return static_cast<int>(threads_.size()); }
    // How many of the threads take jobs, clamped to 1..threadCount(); the others sleep.
    void SetActiveCount(int count);

    // Queues the record once the given records have finished (at once when they have).
    // callerRuns: the caller waits for the record at once, running its batches too.
    void Submit(const std::shared_ptr<JobRecord>& record, const std::vector<std::shared_ptr<JobRecord>>& dependsOn,
                bool callerRuns = false);
    // Runs an unqueued record's batches on the calling thread and finishes it.
    void RunHere(const std::shared_ptr<JobRecord>& record);
    // Returns when the record has finished, running ready work meanwhile.
    void Wait(const std::shared_ptr<JobRecord>& record);

private:
    void WorkerLoop(int index);
    std::shared_ptr<JobRecord> TakeLocked();
    void ReadyLocked(const std::shared_ptr<JobRecord>& record);
    void FinishLocked(const std::shared_ptr<JobRecord>& record);
    void Finish(const std::shared_ptr<JobRecord>& record);
    // Spins a short while for a record whose last batches run elsewhere; true once it finished.
    static bool SpinUntilFinished(const JobRecord& record);
    // Takes the pool's lock, spinning briefly before sleeping on it.
    void LockSoon(std::unique_lock<std::mutex>& lock);
    // Counts this worker as watching, unless enough already are.
    bool StartWatching();
    // Watches for new work (a change of signal_ from `seen`) up to kWatch; true when it came.
    bool WatchForWork(unsigned seen) const;
    // Moves signal_ on, under the lock: a watching worker looks at the queue again.
    void SignalLocked() { signal_.fetch_add(1, std::memory_order_release); }

    std::mutex mutex_;
    std::condition_variable workAvailable_;
    std::condition_variable finished_;
    // Workers left out by SetActiveCount wait here, so the queue's wake-ups reach active ones.
    std::condition_variable parked_;
    // Few records wait at a time: a vector keeps its room, where a deque would allocate as
    // its ends move on.
    std::vector<std::shared_ptr<JobRecord>> ready_;
    bool stopping_ = false;
    // Records queued so far (under the lock): tells a worker whether work came while it
    // watched or slept, as opposed to a change of the active count or a stop.
    unsigned queuedCount_ = 0;
    // Moved on whenever a record becomes ready and when the workers' count or stop changes.
    std::atomic<unsigned> signal_{0};
    // Workers watching the queue instead of sleeping: a submitter need not wake them.
    std::atomic<int> watching_{0};
    // Written under the lock; read without it by workerCount().
    std::atomic<int> active_{1};
    std::vector<std::thread> threads_;
};

} // namespace Zemble
