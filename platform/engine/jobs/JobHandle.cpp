/*
 * Forwards handle operations to Jobs, which does the waiting and combining. The fixed-count
 * overloads gather their handles in a local array and pass it as a span.
 */
#include "platform/engine/jobs/JobHandle.h"

#include <array>

#include "platform/engine/jobs/Jobs.h"

namespace Zemble {

void JobHandle::Complete() {
    // A default handle has no record, so completing it returns at once.
    if (record_) Jobs::Complete(record_);
}

JobHandle JobHandle::CombineDependencies(JobHandle a, JobHandle b) {
    std::array<JobHandle, 2> handles{std::move(a), std::move(b)};
    return Jobs::Combine(handles);
}

JobHandle JobHandle::CombineDependencies(JobHandle a, JobHandle b, JobHandle c) {
    std::array<JobHandle, 3> handles{std::move(a), std::move(b), std::move(c)};
    return Jobs::Combine(handles);
}

JobHandle JobHandle::CombineDependencies(std::span<const JobHandle> handles) { return Jobs::Combine(handles); }

} // namespace Zemble
