#pragma once
// Search state of one walkable cell. The cost is 64-bit: a long corridor of 15000-cost
// steps passes the 32-bit range well inside the search limit.
#include <cstdint>

namespace Takrel {

struct GridNode {
    int64_t cost = 0;    // 0 = not reached yet
    int32_t parent = -1; // cell index of the predecessor; -1 = none
    int16_t z = 0;       // row of the node's cell
    bool closed = false;
};

} // namespace Takrel
