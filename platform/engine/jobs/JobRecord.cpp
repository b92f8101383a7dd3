/*
 * Batches pass through two counters: nextBatch_ hands them out, and remainingBatches_ counts those
 * not yet accounted for. The thread that brings the second to zero gets true from RunBatches and
 * has to finish the record. Resetting for another run uses plain and relaxed writes, so no other
 * thread may hold the record then.
 */
#include "platform/engine/jobs/JobRecord.h"

#include <algorithm>

#include "platform/engine/jobs/NativeContainerSafety.h"

#if defined(__SANITIZE_THREAD__)
extern "C" void __tsan_acquire(void* address);
extern "C" void __tsan_release(void* address);
#endif

namespace Zemble {

// The batch count rounds up without risking overflow in length + batchSize: 10 items in batches of
// 4 give 9 / 4 + 1 = 3. Zero length needs its own case, since -1 / 4 + 1 would give one batch.
JobRecord::JobRecord(std::function<void(int begin, int end)> run, int length, int batchSize, bool parallel)
    : run_(std::move(run)),
      length_(length),
      batchSize_(batchSize),
      batchCount_(length == 0 ? 0 : (length - 1) / batchSize + 1),
      parallel_(parallel),
      remainingBatches_(batchCount_) {}

JobRecord::~JobRecord() { DestroyStoredJob(); }

void JobRecord::Restart(const std::function<void(int begin, int end)>& run, int length, int batchSize, bool parallel) {
    // Must come first: it empties run_, so a body assigned earlier would be lost.
    Reuse(length, batchSize, parallel);
    run_ = run;
}

void JobRecord::Reuse(int length, int batchSize, bool parallel) {
    ReleaseBody();
    length_ = length;
    batchSize_ = batchSize;
    batchCount_ = length == 0 ? 0 : (length - 1) / batchSize + 1;
    parallel_ = parallel;
    sharers_ = 1;
    nextBatch_.store(0, std::memory_order_relaxed);
    remainingBatches_.store(batchCount_, std::memory_order_relaxed);
    failed_.store(false, std::memory_order_relaxed);
    error_ = nullptr;
    finished_.store(false, std::memory_order_relaxed);
    queued_.store(false, std::memory_order_relaxed);
    access = JobAccess();
    dependencies.clear();
    dependents.clear();
    released = false;
    errorReported = false;
    // The record's own hold, which JobWorkers::Submit drops after registering the dependencies.
    pendingDependencies = 1;
}

void JobRecord::LetGo() const {
#if defined(__SANITIZE_THREAD__)
    __tsan_release(const_cast<JobRecord*>(this));
#endif
}

void JobRecord::TakeBack() const {
#if defined(__SANITIZE_THREAD__)
    __tsan_acquire(const_cast<JobRecord*>(this));
#endif
}

bool JobRecord::DependsOn(const JobRecord& other) const {
    std::vector<const JobRecord*> pending{this};
    std::vector<const JobRecord*> seen;
    while (!pending.empty()) {
        const JobRecord* current = pending.back();
        pending.pop_back();
        for (auto& dependency : current->dependencies) {
            if (dependency.get() == &other) return true;
            // Dependencies shared by several jobs are walked only once.
            if (std::find(seen.begin(), seen.end(), dependency.get()) != seen.end()) continue;
            seen.push_back(dependency.get());
            pending.push_back(dependency.get());
        }
    }
    return false;
}

bool JobRecord::RunBatches() {
    NativeContainerSafety::JobScope scope(parallel_);
    int ran = 0;
    int next = nextBatch_.load(std::memory_order_relaxed);
    for (;;) {
        // Guided claims: large runs of batches while many are left, single batches at the end,
        // so the threads meet on the shared counter a few dozen times instead of once a batch.
        int claimed = 0;
        while (next < batchCount_) {
            int left = batchCount_ - next;
            // With 100 batches left and 5 sharers this claims 10, then 9 of the remaining 90;
            // below 20 it claims one at a time.
            claimed = std::clamp(left / (2 * sharers_), 1, left);
            if (nextBatch_.compare_exchange_weak(next, next + claimed, std::memory_order_relaxed)) break;
            // A failed exchange has reloaded next; the zero keeps a lost claim from being run if
            // no batches remain.
            claimed = 0;
        }
        if (claimed == 0) break;
        for (int batch = next; batch < next + claimed; ++batch) {
            int begin = batch * batchSize_;
            // Widened because begin + batchSize_ can exceed int in the last batch, which may be
            // short: [8, 10) for 10 items in fours.
            int end = static_cast<int>(std::min<long long>(length_, static_cast<long long>(begin) + batchSize_));
            try {
                run_(begin, end);
            } catch (...) {
                // A throwing batch still counts as run, so the others go on and the record can
                // finish. Only the exchange's winner writes error_.
                bool expected = false;
                if (failed_.compare_exchange_strong(expected, true, std::memory_order_relaxed))
                    error_ = std::current_exception();
            }
        }
        // Subtracted once, after the loop. A latecomer that ran nothing must not report the last
        // batch, as 0 == 0 would.
        ran += claimed;
        next += claimed;
    }
    // acq_rel: whoever runs the last batch sees every other batch's writes (and the error).
    return ran > 0 && remainingBatches_.fetch_sub(ran, std::memory_order_acq_rel) == ran;
}

} // namespace Zemble
