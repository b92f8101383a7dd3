#pragma once
// Heap allocations counted while a test asks for it (the test program replaces operator new).
#include <atomic>

namespace actortests {
inline std::atomic<bool> countAllocations{false};
inline std::atomic<int> allocations{0};

// Counts the allocations made while it lives.
class AllocationScope {
public:
    AllocationScope() {
        allocations = 0;
        countAllocations = true;
    }
    ~AllocationScope() { countAllocations = false; }
    int Count() const { return allocations.load(); }
};
} // namespace actortests
