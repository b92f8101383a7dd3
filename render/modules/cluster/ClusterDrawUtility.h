#pragma once
// The batching passes (clear the arguments, sort the surviving clusters or triangles into
// their material batches) and the batch draws of the cluster renderer. Each function records
// into its own pooled command buffer of the given name and runs it at once.
#include <cstdint>
#include <string>

#include "platform/engine/render/MaterialPropertyBlock.h"

namespace Vesk::Rendering::SRP {
class PipelineContext;
}
namespace Zemble {
class CommandBuffer;
}

namespace Vesk::Rendering::SRP::Cluster {

class ClusterContext;
struct SizeSetting;

// The engine's per-object data flags a pass asks for.
namespace PerObjectData {
constexpr int32_t None = 0, LightProbe = 1, ReflectionProbes = 2, Lightmaps = 8, LightData = 16, OcclusionProbe = 256;
}

struct ClusterDrawSetting {
    int32_t perObjectData = PerObjectData::None;
    std::string passName;
    bool useLightmaps = false;
};

struct ClusterFilteringSetting {
    int32_t renderQueueMin = 0, renderQueueMax = 2500;
    bool excludeAlphaTest = false;
    int32_t layerMask = -1;
    uint32_t renderingLayerMask = 0xFFFFFFFFu;
};

class ClusterDrawUtility {
public:
    static void DispatchStatistics(PipelineContext& context, ClusterContext& cluster, const std::string& name, bool triangles);
    static void ClearArgs(PipelineContext& context, ClusterContext& cluster, const std::string& name);
    static void BatchClusters(PipelineContext& context, ClusterContext& cluster, const std::string& name, bool sizeCulling, const SizeSetting& size);
    static void CompactBatches(PipelineContext& context, ClusterContext& cluster, const std::string& name);
    static void BatchTriangles(PipelineContext& context, ClusterContext& cluster, const std::string& name);
    static void PrepareTriangleDraw(PipelineContext& context, ClusterContext& cluster, const std::string& name);
    // The batching of one pass: clear, then triangles or clusters.
    static void BatchPass(PipelineContext& context, ClusterContext& cluster, const std::string& name, bool sizeCulling, const SizeSetting& size);

    static void SetupPerObjectData(PipelineContext& context, ClusterContext& cluster, Zemble::CommandBuffer& cmd, Zemble::MaterialPropertyBlock& block,
                                   const ClusterDrawSetting& setting);
    static void DrawBatches(ClusterContext& cluster, Zemble::CommandBuffer& cmd, const ClusterDrawSetting& setting,
                            const ClusterFilteringSetting& filtering, const Zemble::MaterialPropertyBlock& block);
};

} // namespace Vesk::Rendering::SRP::Cluster
