/*
 * Registers a job's container uses at scheduling and removes them at completion. Checked builds
 * also keep a list of jobs on each container's safety object, which Take searches for conflicts;
 * the use counts are kept in every build.
 */
#include "platform/engine/jobs/JobAccess.h"

#include <algorithm>

#include "platform/engine/base/Errors.h"
#include "platform/engine/jobs/JobRecord.h"

namespace Zemble {

void JobAccess::Take(const std::shared_ptr<JobRecord>& job) {
    if constexpr (NativeContainerSafety::kChecked) {
        for (auto& entry : entries_) {
            auto& uses = entry.safety->jobUses();
            // Records hold jobs weakly, so those whose job is gone are dropped before the
            // comparison.
            std::erase_if(uses, [](const NativeContainerSafety::JobUse& use) { return use.job.expired(); });
            for (auto& use : uses) {
                if (!entry.write && !use.write) continue;  // readers do not race
                auto other = use.job.lock();
                if (!other || other.get() == job.get() || job->DependsOn(*other)) continue;
                throw InvalidOperationException(
                    entry.write ? "The job writes a native container that a scheduled job still uses; make it depend on "
                                  "that job or complete that job first"
                                : "The job reads a native container that a scheduled job still writes; make it depend on "
                                  "that job or complete that job first");
            }
        }
        // Recorded only after every entry has passed, so a conflict on the second container leaves
        // no use behind on the first.
        for (auto& entry : entries_) entry.safety->jobUses().push_back({job, entry.write});
    }
    for (auto& entry : entries_) entry.safety->AddJobUse(entry.write);
}

void JobAccess::GiveBack(const JobRecord& job) {
    for (auto& entry : entries_) {
        if constexpr (NativeContainerSafety::kChecked) {
            std::erase_if(entry.safety->jobUses(), [&job](const NativeContainerSafety::JobUse& use) {
                auto other = use.job.lock();
                // Removes all of this job's records at once, even if it declared the container
                // twice; RemoveJobUse still runs per entry, matching Take's AddJobUse calls.
                return !other || other.get() == &job;
            });
        }
        entry.safety->RemoveJobUse(entry.write);
    }
    // With the entries gone, a second call does nothing.
    entries_.clear();
}

} // namespace Zemble
