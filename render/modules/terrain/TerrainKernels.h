#pragma once
// The reference kernels of the terrain's culling shaders, registered under the shader names
// below. The patch kernels follow the CPU patch job exactly (frustum test, mesh and shader
// LOD), adding the Hi-Z test when it is switched on; visible ids are appended to their draw's
// range in whatever order the groups run. The detail kernels follow the CPU detail job (distance,
// frustum, LOD buckets) and thin each tile to its density share: the first ceil(density x
// tile count) instances of a tile stay.
namespace Vesk::Rendering::SRP::Terrain {

class TerrainKernels {
public:
    static constexpr const char* kPatchShader = "Hidden/Vesk/TerrainPatchCullingCS";
    static constexpr const char* kPatchClear = "CSTerrainPatchClear";
    static constexpr const char* kPatchCulling = "CSTerrainPatchCulling";
    static constexpr int kPatchesPerGroup = 64;
    static constexpr const char* kDetailShader = "Hidden/Vesk/TerrainDetailCullingCS";
    static constexpr const char* kDetailClear = "CSTerrainDetailClear";
    static constexpr const char* kDetailClearTiles = "CSTerrainDetailClearTiles";
    static constexpr const char* kDetailCulling = "CSTerrainDetailCulling";
    static constexpr int kDetailsPerGroup = 64;

    static void Register();
};

} // namespace Vesk::Rendering::SRP::Terrain
