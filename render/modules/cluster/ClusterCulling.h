#pragma once
// The per-camera culling of the cluster renderer: per cluster, then per triangle when on.
namespace Vesk::Rendering::SRP {
class PipelineContext;
}
namespace Zemble {
class CommandBuffer;
}

namespace Vesk::Rendering::SRP::Cluster {

class ClusterContext;
struct SizeSetting;

class ClusterCulling {
public:
    static constexpr const char* kBufferName = "CSCulster Culling(GPUDriven)";
    static void Cull(PipelineContext& context, ClusterContext& cluster);
    static void CullClusters(PipelineContext& context, ClusterContext& cluster);
    static void CullTriangles(PipelineContext& context, ClusterContext& cluster);
    static void SetClusterSizeCullingParams(PipelineContext& context, ClusterContext& cluster, Zemble::CommandBuffer& cmd, bool sizeCulling,
                                            const SizeSetting& size);
};

} // namespace Vesk::Rendering::SRP::Cluster
