/*
 * Replaces the program's global operator new and delete with malloc and free, and adds one to a
 * shared atomic counter for each block requested while a counting scope has the flag switched on.
 */
#include "AllocationCount.h"

#include <cstdlib>
#include <new>

void* operator new(std::size_t size) {
    if (actortests::countAllocations.load(std::memory_order_relaxed))
        actortests::allocations.fetch_add(1, std::memory_order_relaxed);
    // malloc(0) may return null, which would look like exhausted memory here, so a zero size asks
    // for one byte.
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
// The no-throw forms too, so every block the library frees came from the same heap.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    if (actortests::countAllocations.load(std::memory_order_relaxed))
        actortests::allocations.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(size ? size : 1);
}
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
