#pragma once
// The native containers a job reads and writes. The job system takes their uses when the job
// is scheduled and gives them back when the main thread completes it, so the containers'
// guards know what may race. A job type declares its containers in a member
//   void Declare(JobAccess& access) const { access.Read(inputs).Write(outputs); }
// and a caller may add more when it schedules (jobs that work through spans or pointers).
// In checked builds a job that writes a container another uncompleted job uses, or uses one
// that another uncompleted job writes, must depend on that job: scheduling it otherwise
// throws InvalidOperationException, since the two could run at the same time.
#include <memory>
#include <vector>

#include "platform/engine/jobs/NativeContainerSafety.h"

namespace Zemble {

class JobRecord;

class JobAccess {
public:
    // The container must be created (InvalidOperationException otherwise).
    template <class Container>
    JobAccess& Read(const Container& container) {
        entries_.push_back({container.Safety(), false});
        return *this;
    }
    // Reads and writes.
    template <class Container>
    JobAccess& Write(const Container& container) {
        entries_.push_back({container.Safety(), true});
        return *this;
    }
    void Append(const JobAccess& other) { entries_.insert(entries_.end(), other.entries_.begin(), other.entries_.end()); }
    bool empty() const { return entries_.empty(); }

    // Main thread, by the job system, for the job that declared these.
    void Take(const std::shared_ptr<JobRecord>& job);
    void GiveBack(const JobRecord& job);

private:
    struct Entry {
        std::shared_ptr<NativeContainerSafety> safety;
        bool write = false;
    };
    std::vector<Entry> entries_;
};

} // namespace Zemble
