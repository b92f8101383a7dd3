/*
 * Decides when a native container refuses access, a length change or disposal. Two per-thread
 * flags, set by JobScope, tell whether the caller is running a job, and the reader and writer
 * counts tell whether jobs still use the container. The checks combine the two and throw on a
 * conflict.
 */
#include "platform/engine/jobs/NativeContainerSafety.h"

#include <string>

#include "platform/engine/base/Errors.h"
#include "platform/engine/core/Application.h"

namespace Zemble {

namespace {
thread_local bool insideJob = false;
thread_local bool insideParallelJob = false;
} // namespace

bool NativeContainerSafety::InsideJob() { return insideJob; }
bool NativeContainerSafety::InsideParallelJob() { return insideParallelJob; }

// Saves the outer flags, so that a nested scope restores them when it ends instead of clearing
// them.
NativeContainerSafety::JobScope::JobScope(bool parallel) : wasInside_(insideJob), wasParallel_(insideParallelJob) {
    insideJob = true;
    insideParallelJob = parallel;
}

NativeContainerSafety::JobScope::~JobScope() {
    insideJob = wasInside_;
    insideParallelJob = wasParallel_;
}

void NativeContainerSafety::GuardMainThread(bool write) const {
    // CheckRead and CheckWrite come here only when a conflicting count is non-zero. A thread
    // running a job passes, because the job's own use is among those counts.
    if (insideJob || !Application::IsMainThread()) return;
    throw InvalidOperationException(
        write ? "The native container is used by a scheduled job; complete the job before writing to it"
              : "The native container is written by a scheduled job; complete the job before reading from it");
}

void NativeContainerSafety::CheckStructuralChange() const {
    if (disposed()) ThrowNotCreated();
    if (insideJob) {
        if (insideParallelJob)
            throw InvalidOperationException("A native container cannot change its length inside a parallel-for job");
        // A single job may change the length without a look at the counts, which include its own
        // use.
        return;
    }
    if (InUseByJobs())
        throw InvalidOperationException(
            "The native container is used by a scheduled job; complete the job before changing its length");
}

void NativeContainerSafety::CheckDispose() const {
    if (disposed()) ThrowNotCreated();
    if (insideJob) throw InvalidOperationException("A native container cannot be disposed inside a job");
    if (InUseByJobs())
        throw InvalidOperationException("The native container is used by a scheduled job; complete the job before disposing it");
}

void NativeContainerSafety::AddJobUse(bool write) {
    (write ? writers_ : readers_).fetch_add(1, std::memory_order_relaxed);
}

// write must match the AddJobUse call being undone, or one count stays raised while the other
// drops below zero.
void NativeContainerSafety::RemoveJobUse(bool write) {
    (write ? writers_ : readers_).fetch_sub(1, std::memory_order_relaxed);
}

void NativeContainerSafety::ThrowIndex(std::ptrdiff_t index, std::size_t length) const {
    // A disposed container has length 0, so every index fails its range test; this reports the
    // disposal instead of a range error.
    if (disposed()) ThrowNotCreated();
    throw IndexOutOfRangeException("Index " + std::to_string(index) + " is out of range of '" + std::to_string(length) +
                                   "' Length.");
}

void NativeContainerSafety::ThrowNotCreated() {
    throw InvalidOperationException("The native container has been disposed or was never created");
}

} // namespace Zemble
