#pragma once
// One instanced draw of a static group: a mesh and material at many transforms, with the
// instances' light-map data. Prepared (per-draw buffer, property block, light probes) before
// its first draw, and again when the scene's light maps change.
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/engine/assets/ComputeBuffer.h"
#include "platform/engine/assets/Material.h"
#include "platform/engine/assets/Mesh.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/math/Matrix4x4.h"
#include "platform/engine/math/Vector4.h"
#include "platform/engine/render/LightmapSettings.h"
#include "platform/engine/render/MaterialPropertyBlock.h"

namespace Zemble {
class CommandBuffer;
}

namespace Vesk::Rendering::SRP {
class PipelineContext;
}

namespace Vesk::Rendering::SRP::Modules {

class GPUInstancing {
public:
    Zemble::Ref<Zemble::Mesh> mesh;
    Zemble::Ref<Zemble::Material> material;
    std::vector<Zemble::Matrix4x4> matrices;
    int32_t lightmapIndex = -1;
    std::optional<std::vector<Zemble::Vector4>> lightmapScaleOffsets;
    Zemble::MaterialPropertyBlock propertyBlock;
    // Groups larger than one draw takes: a block a chunk, with that chunk's light probes.
    std::vector<Zemble::MaterialPropertyBlock> chunkBlocks;
    bool oddNegativeScaling = false;
    Zemble::Ref<Zemble::ComputeBuffer> perDrawBuffer;
    bool isDirty = true;

    // The most instances one instanced draw takes.
    static constexpr int32_t kMaxInstancesPerDraw = 1023;

    static const Zemble::PropertyId& cullModeID();
    static const Zemble::PropertyId& instancingPerDrawID();

    ~GPUInstancing();

    // Back to the pool's state: to be prepared again, no block values, no per-draw buffer.
    void Clear();
    void Prepare(const std::vector<Zemble::LightmapData>& lightmaps);
    void DrawBatch(PipelineContext& context, Zemble::CommandBuffer& buffer);

private:
    void CreatePerDrawBuffer();
    void SetupPropertyBlock(const std::vector<Zemble::LightmapData>& lightmaps);
    void ReleaseBuffer();
};

} // namespace Vesk::Rendering::SRP::Modules
