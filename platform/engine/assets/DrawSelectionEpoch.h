#pragma once
// Counts changes to what draw selection keeps of the visible renderers' material slots: a
// material's shader or queue, a shader's queue or passes, a renderer's material list, and materials,
// shaders and renderers going away. What selection kept stands while the count stands still.
#include <atomic>
#include <cstdint>

namespace Zemble {

class DrawSelectionEpoch {
public:
    // Relaxed: a count, not a hand-over; it only has to be free of races when an asset is made
    // or let go of on another thread.
    static uint64_t Current() { return epoch_.load(std::memory_order_relaxed); }
    static void Advance() { epoch_.fetch_add(1, std::memory_order_relaxed); }

private:
    static std::atomic<uint64_t> epoch_;
};

} // namespace Zemble
