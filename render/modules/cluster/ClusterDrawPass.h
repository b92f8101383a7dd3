#pragma once
// The cluster renderer's colour pass: re-batches with the colour pass's size culling and draws
// each batch's "Forward" pass with lightmaps, probes and light data.
#include <vector>

#include "platform/engine/assets/ShaderTagId.h"
#include "platform/engine/render/MaterialPropertyBlock.h"

namespace Vesk::Rendering::SRP {
class PipelineContext;
}

namespace Vesk::Rendering::SRP::Cluster {

class ClusterContext;

class ClusterDrawPass {
public:
    static constexpr const char* kBufferName = "CSCulster(GPUDriven)";
    Zemble::MaterialPropertyBlock propertyBlock;
    bool needsRebuild = true;  // kept for the module's ResetBuffers; drawing does not read it
    std::vector<Zemble::ShaderTagId> shaderTags{Zemble::ShaderTagId("Forward")};
    void Draw(PipelineContext& context, ClusterContext& cluster);
};

} // namespace Vesk::Rendering::SRP::Cluster
