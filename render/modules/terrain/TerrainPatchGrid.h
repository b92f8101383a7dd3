#pragma once
// The patch grid a patch path lays over a terrain asset: patchSize.x-metre squares, as many
// whole ones as terrainSize holds in x and z. The count is taken in wide numbers before any
// array is made, so a grid beyond what the path draws, or a patch too fine-grained for a mesh,
// is refused with one error line naming the asset and its fields instead of overflowing.
#include <cstdint>

namespace Vesk::Rendering::SRP::Terrain {

class SRPTerrainData;

struct TerrainPatchGrid {
    // The largest patch side whose mesh is made (its grid resolution is the largest power of
    // two not above the side).
    static constexpr int32_t kMaxPatchSize = 1024;

    int32_t side = 1;  // patchSize.x, at least 1
    int32_t columns = 0, rows = 0, count = 0;
    bool refused = false;

    // The grid of the asset for the path ("CPU", "GPU") that draws at most maxPatches.
    static TerrainPatchGrid Of(const SRPTerrainData& data, int32_t maxPatches, const char* path);
    // Near corner of patch p, relative to the terrain origin.
    float X(int32_t p) const { return float(side) * float(p % columns); }
    float Z(int32_t p) const { return float(side) * float(p / columns); }
};

} // namespace Vesk::Rendering::SRP::Terrain
