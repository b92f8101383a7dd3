#pragma once
// Counts changes to what draw selection keeps of the visible renderers' material slots: a
// material's shader or queue, a shader's queue or passes, a renderer's material list, and materials,
// shaders and renderers going away. What selection kept stands while the count stands still.
#include <cstdint>

namespace Zemble {

class DrawSelectionEpoch {
public:
    static uint64_t Current() { return epoch_; }
    static void Advance() { ++epoch_; }

private:
    static uint64_t epoch_;
};

} // namespace Zemble
