#pragma once
// One scheduled piece of work: `batchCount` batches of `run` over [0, length), split into
// ranges of `batchSize` items. It becomes ready when every job it depends on has finished;
// then the workers (and a main thread waiting on it) claim its batches. A record with no
// batches (a combined handle, an empty parallel-for) finishes as soon as it is ready.
#include <atomic>
#include <cstddef>
#include <exception>
#include <functional>
#include <memory>
#include <new>
#include <vector>

#include "platform/engine/jobs/JobAccess.h"

namespace Zemble {

class JobRecord {
public:
    JobRecord(std::function<void(int begin, int end)> run, int length, int batchSize, bool parallel);
    ~JobRecord();
    JobRecord(const JobRecord&) = delete;
    JobRecord& operator=(const JobRecord&) = delete;

    bool finished() const { return finished_.load(std::memory_order_acquire); }
    // Makes a finished record nobody else holds ready to run again, as if newly made.
    void Restart(const std::function<void(int begin, int end)>& run, int length, int batchSize, bool parallel);
    // The same without a body (SetSingleJob gives it one).
    void Reuse(int length, int batchSize, bool parallel);
    // Once finished no batch runs again: the body (and what it holds) can go.
    void ReleaseBody() {
        run_ = nullptr;
        DestroyStoredJob();
    }
    // A single job's body: a copy of `job` run once. A job record of up to kStoredJobBytes is
    // kept in the record itself, so a reused record takes a new job without allocating.
    template <class J>
    void SetSingleJob(const J& job) {
        ReleaseBody();
        if constexpr (sizeof(J) <= kStoredJobBytes && alignof(J) <= alignof(std::max_align_t)) {
            J* stored = ::new (static_cast<void*>(storedJob_)) J(job);
            destroyStoredJob_ = [](void* p) { static_cast<J*>(p)->~J(); };
            run_ = [stored](int, int) { stored->Execute(); };
        } else {
            run_ = [copy = J(job)](int, int) mutable { copy.Execute(); };
        }
    }
    static constexpr std::size_t kStoredJobBytes = 256;
    bool parallel() const { return parallel_; }
    int batchCount() const { return batchCount_; }
    // Whether every batch has been claimed (the record can leave the ready queue).
    bool exhausted() const { return nextBatch_.load(std::memory_order_relaxed) >= batchCount_; }

    // How many threads may share the batches (the workers and a waiting thread).
    void SetSharers(int sharers) { sharers_ = sharers < 1 ? 1 : sharers; }
    // Claims and runs batches until none is left; true when this call ran the last one, so the
    // caller must finish the record.
    bool RunBatches();
    // The first exception a batch threw, kept for the main thread.
    std::exception_ptr error() const { return error_; }

    // Main thread only.
    // Whether `other` is among the jobs this one waits for, directly or through them.
    bool DependsOn(const JobRecord& other) const;
    JobAccess access;
    std::vector<std::shared_ptr<JobRecord>> dependencies;
    bool released = false;
    bool errorReported = false;

    // Under the worker pool's lock.
    std::vector<std::shared_ptr<JobRecord>> dependents;
    int pendingDependencies = 1;  // itself until its scheduling is done
    // Workers still to be woken for this record: each worker that joins it wakes the next one
    // while batches are left, so the submitting thread pays for one wake-up, not one each.
    int wakesLeft = 0;
    void MarkFinished() { finished_.store(true, std::memory_order_release); }
    // Set (under the lock) once the record is in the ready queue: its dependencies are done, so
    // a thread that waits for it may claim its batches without the lock.
    void MarkQueued() { queued_.store(true, std::memory_order_release); }
    bool queued() const { return queued_.load(std::memory_order_acquire); }
    // A parallel-for's caller reuses its record once the use count reads one, ordered after
    // that relaxed read by a fence. ThreadSanitizer does not follow fences, so the hand-over
    // is told to it: a worker calls LetGo before dropping its reference, the caller TakeBack
    // after the fence. Nothing is done outside that build.
    void LetGo() const;
    void TakeBack() const;

private:
    void DestroyStoredJob() {
        if (!destroyStoredJob_) return;
        destroyStoredJob_(storedJob_);
        destroyStoredJob_ = nullptr;
    }

    alignas(std::max_align_t) unsigned char storedJob_[kStoredJobBytes];
    void (*destroyStoredJob_)(void*) = nullptr;
    std::function<void(int, int)> run_;
    int length_;
    int batchSize_;
    int batchCount_;
    bool parallel_;
    int sharers_ = 1;
    std::atomic<int> nextBatch_{0};
    std::atomic<int> remainingBatches_;
    std::atomic<bool> failed_{false};
    std::exception_ptr error_;
    std::atomic<bool> finished_{false};
    std::atomic<bool> queued_{false};
};

} // namespace Zemble
