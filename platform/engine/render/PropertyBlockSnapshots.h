#pragma once
// The copies of property blocks that recorded draws keep (values are taken when a draw is
// recorded). A copy no recorded command holds any more is filled again for a later draw, its
// tables' storage kept; the cursor goes back to the first copy after each Submit, so a steady
// frame's draws get the copies the same draws had the frame before, already holding the same
// entries, and nothing is allocated for them.
#include <cstdint>
#include <memory>

#include "platform/engine/render/MaterialPropertyBlock.h"

namespace Zemble {

class PropertyBlockSnapshots {
public:
    // A copy of the values for a recorded command.
    static std::shared_ptr<const MaterialPropertyBlock> Take(const MaterialPropertyBlock& values);

    // For a draw that writes its values straight into a copy: a free one, and the shape its
    // writer last gave it (0 for a new or copied one). The writer clears it unless it writes the
    // same entries again, and records the shape; the next Take of this very block hands it over
    // instead of copying it.
    struct Slot {
        MaterialPropertyBlock* block = nullptr;
        uint64_t* shape = nullptr;
    };
    static Slot Next();

    // Back to the first copy (the end of a camera's submit).
    static void Rewind();
    static size_t pooledCount();
};

} // namespace Zemble
