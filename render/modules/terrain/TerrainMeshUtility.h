#pragma once
// The flat grid meshes that every terrain patch is drawn with, one per (size, resolution),
// cached process-wide. Edge vertices carry their one-based place along the edge in their
// colour (r: far z row, g: near z row, b: near x column, a: far x column) so the patch shader
// can stitch them to a coarser neighbour.
#include <cstdint>
#include <unordered_map>

#include "platform/engine/assets/Mesh.h"
#include "platform/engine/core/Ref.h"

namespace Vesk::Rendering::SRP::Terrain {

class TerrainMeshUtility {
public:
    // 64-bit so that no size and resolution pair overflows into another's key.
    static int64_t CacheKey(int32_t size, int32_t resolution) { return int64_t(resolution) + int64_t(size) * 10000000; }
    // Values below 2 mean 1. Meshes over 65536 vertices get 32-bit indices.
    static Zemble::Mesh* GetPatchMesh(int32_t size, int32_t resolution, bool useCache);
    static void ClearCache() { meshCache().clear(); }

    static std::unordered_map<int64_t, Zemble::Ref<Zemble::Mesh>>& meshCache();
};

} // namespace Vesk::Rendering::SRP::Terrain
