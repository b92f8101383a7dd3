#pragma once
// One edge record of the geometry outline, an element of a GPU buffer: the edge's two vertex
// indices and the third vertex of each of the two triangles that share it.
#include <cstdint>

namespace Vesk::Rendering {

struct DegradedRectangle {
    int32_t vertex1 = 0;
    int32_t vertex2 = 0;
    int32_t triangle1Vertex3 = 0;
    int32_t triangle2Vertex3 = 0;
};
static_assert(sizeof(DegradedRectangle) == 16, "the outline shader reads 16-byte records");

} // namespace Vesk::Rendering
