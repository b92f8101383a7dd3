#pragma once
// Heap allocations counted for tests and benchmarks that show a path allocates nothing. A
// program counts by including "support/CountingNew.inc" in exactly one of its sources, which
// replaces operator new and delete (every form, so whatever frees a block matches what made it;
// the sanitizer checks). Counting is on until the first AllocationScope ends.
#include <atomic>

namespace testsupport {
inline std::atomic<bool> countAllocations{true};
inline std::atomic<long> allocations{0};

// Counts the allocations made while it lives.
class AllocationScope {
public:
    AllocationScope() {
        allocations = 0;
        countAllocations = true;
    }
    ~AllocationScope() { countAllocations = false; }
    long Count() const { return allocations.load(); }
};
} // namespace testsupport
