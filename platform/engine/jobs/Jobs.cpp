#include "platform/engine/jobs/Jobs.h"

#include <array>
#include <atomic>
#include <exception>
#include <string>
#include <vector>

#include "platform/engine/base/Errors.h"
#include "platform/engine/core/Application.h"
#include "platform/engine/jobs/JobWorkers.h"
#include "platform/engine/jobs/NativeContainerSafety.h"

namespace Zemble {

namespace {

std::atomic<bool> inlineMode{false};

void CheckMainThread(const char* what) {
    if (NativeContainerSafety::InsideJob())
        throw InvalidOperationException(std::string("Jobs cannot be ") + what + " from inside a job");
    if (!Application::IsMainThread())
        throw InvalidOperationException(std::string("Jobs can only be ") + what + " from the main thread");
}

std::vector<std::shared_ptr<JobRecord>> Records(std::span<const JobHandle> handles) {
    std::vector<std::shared_ptr<JobRecord>> records;
    for (const auto& handle : handles) {
        if (handle.record()) records.push_back(handle.record());
    }
    return records;
}

} // namespace

void Jobs::CheckScheduler() { CheckMainThread("scheduled"); }

void Jobs::CheckRange(int length, int batchSize) {
    if (length < 0) throw ArgumentOutOfRangeException("length must be >= 0, was " + std::to_string(length));
    if (batchSize < 1) throw ArgumentOutOfRangeException("batch size must be >= 1, was " + std::to_string(batchSize));
}

void Jobs::SetInlineMode(bool enabled) { inlineMode.store(enabled); }
bool Jobs::InlineMode() { return inlineMode.load(); }
int Jobs::WorkerCount() { return JobWorkers::Instance().workerCount(); }
void Jobs::SetWorkerCount(int count) {
    if (count < 1) throw ArgumentOutOfRangeException("worker count must be >= 1, was " + std::to_string(count));
    JobWorkers::Instance().SetActiveCount(count);
}
bool Jobs::InsideJob() { return NativeContainerSafety::InsideJob(); }

JobHandle Jobs::Submit(std::shared_ptr<JobRecord> record, JobAccess access, JobHandle dependsOn) {
    if (dependsOn.record()) record->dependencies.push_back(dependsOn.record());
    record->access = std::move(access);
    record->access.Take(record);
    JobWorkers& workers = JobWorkers::Instance();
    if (InlineMode()) {
        // Dependencies scheduled before inline mode was switched on may still be running.
        for (auto& dependency : record->dependencies) workers.Wait(dependency);
        workers.RunHere(record);
    } else {
        workers.Submit(record, record->dependencies);
    }
    return JobHandle(std::move(record));
}

std::shared_ptr<JobRecord> Jobs::SingleRecord() {
    // A cycle that schedules a job each frame reuses the records of earlier frames instead of
    // allocating (main thread only, like all scheduling).
    static std::vector<std::shared_ptr<JobRecord>> spares;
    constexpr std::size_t kMaxSpares = 16;
    for (std::size_t i = 0; i < spares.size();) {
        std::shared_ptr<JobRecord>& spare = spares[i];
        if (spare.use_count() != 1) {
            ++i;
            continue;
        }
        // Pairs with the release of the last other holder dropping its reference.
        std::atomic_thread_fence(std::memory_order_acquire);
        if (spare->released && spare->finished()) {
            spare->Reuse(1, 1, false);
            return spare;
        }
        // Dropped without Complete: it goes, as it would have without the spares.
        spare = std::move(spares.back());
        spares.pop_back();
    }
    auto record = std::make_shared<JobRecord>(nullptr, 1, 1, false);
    if (spares.size() < kMaxSpares) spares.push_back(record);
    return record;
}

JobHandle Jobs::Combine(std::span<const JobHandle> handles) {
    CheckMainThread("combined");
    auto record = std::make_shared<JobRecord>(nullptr, 0, 1, false);
    record->dependencies = Records(handles);
    JobWorkers::Instance().Submit(record, record->dependencies);
    return JobHandle(std::move(record));
}

void Jobs::Complete(const std::shared_ptr<JobRecord>& record) {
    CheckMainThread("completed");
    JobWorkers::Instance().Wait(record);
    // Give back this job's containers and those of everything it waited for. Finished, the
    // records run no body again, so the bodies' copies go now.
    std::exception_ptr error;
    // Kept between calls (main thread only), so completing allocates nothing.
    static std::vector<std::shared_ptr<JobRecord>> pending;
    pending.push_back(record);
    while (!pending.empty()) {
        std::shared_ptr<JobRecord> current = std::move(pending.back());
        pending.pop_back();
        if (current->released) continue;
        current->released = true;
        current->ReleaseBody();
        current->access.GiveBack(*current);
        if (!error && current->error() && !current->errorReported) {
            current->errorReported = true;
            error = current->error();
        }
        for (auto& dependency : current->dependencies) pending.push_back(std::move(dependency));
        current->dependencies.clear();
    }
    if (error) std::rethrow_exception(error);
}

void Jobs::ParallelFor(int count, int batchSize, const std::function<void(int begin, int end)>& body) {
    CheckRange(count, batchSize);
    if (count == 0) return;
    // A parallel-for waits for its record, so a thread's records are free again once no
    // worker still holds them: reused, a frame's parallel-for allocates nothing. A worker
    // holds one record at a time (and may be kept off its core a while with it), and the
    // queue holds the last finished one until the next submit: with one spare more than
    // those can hold, one is always free. All are made on a thread's first call, so later
    // ones allocate nothing however the holds fall.
    JobWorkers& workers = JobWorkers::Instance();
    thread_local std::vector<std::shared_ptr<JobRecord>> spares = [&workers] {
        std::vector<std::shared_ptr<JobRecord>> made(static_cast<std::size_t>(workers.threadCount() + 2));
        for (auto& spare : made) {
            spare = std::make_shared<JobRecord>(nullptr, 0, 1, true);
            spare->MarkFinished();
        }
        return made;
    }();
    thread_local std::size_t nextSpare = 0;
    std::shared_ptr<JobRecord> record;
    for (auto& spare : spares) {
        if (spare.use_count() == 1 && spare->finished()) {
            std::atomic_thread_fence(std::memory_order_acquire);
            spare->TakeBack();
            spare->Restart(body, count, batchSize, true);
            record = spare;
            break;
        }
    }
    if (!record) {
        record = std::make_shared<JobRecord>(body, count, batchSize, true);
        spares[nextSpare++ % spares.size()] = record;
    }
    if (InlineMode() || NativeContainerSafety::InsideJob()) {
        workers.RunHere(record);
    } else {
        workers.Submit(record, {}, true);
        workers.Wait(record);
    }
    std::exception_ptr error = record->error();
    record->ReleaseBody();
    if (error) std::rethrow_exception(error);
}

} // namespace Zemble
