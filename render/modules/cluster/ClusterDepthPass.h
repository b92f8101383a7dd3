#pragma once
// The cluster renderer's depth pre-pass: re-batches the camera's surviving clusters with the
// pre-pass's size culling and draws each batch's "DepthOnly" pass.
#include "platform/engine/render/MaterialPropertyBlock.h"

namespace Vesk::Rendering::SRP {
class PipelineContext;
}

namespace Vesk::Rendering::SRP::Cluster {

class ClusterContext;

class ClusterDepthPass {
public:
    static constexpr const char* kBufferName = "CSCulster DepthPass(GPUDriven)";
    Zemble::MaterialPropertyBlock propertyBlock;
    void Draw(PipelineContext& context, ClusterContext& cluster, bool filterAlphaTest);
};

} // namespace Vesk::Rendering::SRP::Cluster
