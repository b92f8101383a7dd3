#pragma once
// The handle of a scheduled job. A default handle stands for no job: it is completed.
#include <memory>
#include <span>

#include "platform/engine/jobs/JobRecord.h"

namespace Zemble {

class JobHandle {
public:
    JobHandle() = default;
    explicit JobHandle(std::shared_ptr<JobRecord> record) : record_(std::move(record)) {}

    // Main thread: waits for the job and every job it depends on, gives their containers back
    // to the main thread and rethrows the first exception one of them threw (once).
    void Complete();
    // Whether the job has run; its containers stay the jobs' until Complete.
    bool IsCompleted() const { return !record_ || record_->finished(); }

    // A handle that completes when all of the given ones have (main thread).
    static JobHandle CombineDependencies(JobHandle a, JobHandle b);
    static JobHandle CombineDependencies(JobHandle a, JobHandle b, JobHandle c);
    static JobHandle CombineDependencies(std::span<const JobHandle> handles);

    const std::shared_ptr<JobRecord>& record() const { return record_; }

private:
    std::shared_ptr<JobRecord> record_;
};

} // namespace Zemble
