#pragma once
// A cell of the walk map; Y carries the row (z).
#include <cstdint>

namespace Takrel {

struct GridPoint {
    int32_t X = 0;
    int32_t Y = 0;

    GridPoint() = default;
    GridPoint(int32_t x, int32_t y) : X(x), Y(y) {}
    bool operator==(const GridPoint&) const = default;
};

} // namespace Takrel
