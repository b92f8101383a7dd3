#pragma once
// The terrain module's constants.
#include <cstdint>

namespace Vesk::Rendering::SRP::Terrain {

class TerrainCore {
public:
    static constexpr int32_t MaxSplatCount = 16;          // splat layers that reach the shader
    static constexpr int32_t MaxPatchMeshLodCount = 6;    // entries of the patch mesh-LOD table
    static constexpr int32_t MaxPatchShaderLodCount = 3;  // entries of the patch shader-LOD table
    static constexpr int32_t ShaderVariantCount = 8;      // every combination of the three keyword bits
    // Four-component vectors per draw of the CPU patch path: 4096 patch ids per draw and
    // 4096 patch levels per terrain.
    static constexpr int32_t MaxPatchVectorsPerDraw = 1024;
};

// How a layer is drawn.
enum class TerrainDrawDrivenType : int32_t { None = 0, CPUDriven = 1, GPUDriven = 2 };

} // namespace Vesk::Rendering::SRP::Terrain
