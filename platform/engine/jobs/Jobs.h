#pragma once
// Scheduling jobs. A job is a copyable record of plain values and native containers:
//   single:        void Execute();
//   parallel-for:  void Execute(int index);   (called for every index in [0, length) once,
//                  from several workers at once, so it keeps its state per index)
// and optionally void Declare(JobAccess&) const naming the containers it reads and writes. A
// parallel-for job may also have void ExecuteBatch(int begin, int end), run for each batch in
// place of Execute on every index of it (a job that looks its containers up once a batch).
// The record is copied when scheduled; results go into native containers. Only the main
// thread schedules and completes jobs (InvalidOperationException elsewhere, also inside a
// job). In inline mode every job runs on the main thread when it is scheduled, batches in
// order, which makes tests deterministic; its containers still stay the job's until Complete.
#include <functional>
#include <memory>
#include <utility>

#include "platform/engine/jobs/JobAccess.h"
#include "platform/engine/jobs/JobHandle.h"
#include "platform/engine/jobs/JobRecord.h"

namespace Zemble {

template <class J>
concept ExecutesBatches = requires(J& job, int begin, int end) { job.ExecuteBatch(begin, end); };

template <class J>
concept DeclaresJobAccess = requires(const J& job, JobAccess& access) { job.Declare(access); };

class Jobs {
public:
    template <class J>
    static JobHandle Schedule(const J& job, JobHandle dependsOn = {}, JobAccess access = {}) {
        CheckScheduler();
        Declared(job, access);
        std::shared_ptr<JobRecord> record = SingleRecord();
        record->SetSingleJob(job);
        return Submit(std::move(record), std::move(access), dependsOn);
    }

    template <class J>
    static JobHandle ScheduleParallelFor(const J& job, int length, int batchSize, JobHandle dependsOn = {},
                                         JobAccess access = {}) {
        CheckScheduler();
        CheckRange(length, batchSize);
        Declared(job, access);
        auto record = std::make_shared<JobRecord>(
            [job = J(job)](int begin, int end) mutable {
                if constexpr (ExecutesBatches<J>) {
                    job.ExecuteBatch(begin, end);
                } else {
                    for (int i = begin; i < end; ++i) job.Execute(i);
                }
            },
            length, batchSize, true);
        return Submit(std::move(record), std::move(access), dependsOn);
    }

    // Runs body(begin, end) over [0, count) in batches on the workers and the calling thread and
    // returns when every batch is done, rethrowing the first exception. Serial (batches in
    // order) in inline mode or inside a job. Any thread may call it.
    static void ParallelFor(int count, int batchSize, const std::function<void(int begin, int end)>& body);

    static void SetInlineMode(bool enabled);
    static bool InlineMode();
    // The workers that take jobs. SetWorkerCount lowers it (or raises it again) within 1..the
    // pool's threads (hardware threads - 1); the other threads sleep.
    static int WorkerCount();
    static void SetWorkerCount(int count);
    static bool InsideJob();

    // Used by JobHandle.
    static void Complete(const std::shared_ptr<JobRecord>& record);
    static JobHandle Combine(std::span<const JobHandle> handles);

private:
    static void CheckScheduler();
    static void CheckRange(int length, int batchSize);
    template <class J>
    static void Declared(const J& job, JobAccess& access) {
        if constexpr (DeclaresJobAccess<J>) {
            JobAccess own;
            job.Declare(own);
            own.Append(access);
            access = std::move(own);
        }
    }
    static JobHandle Submit(std::shared_ptr<JobRecord> record, JobAccess access, JobHandle dependsOn);
    // A record for a single job: a completed one nobody holds any more, or a new one.
    static std::shared_ptr<JobRecord> SingleRecord();
};

} // namespace Zemble
