/*
 * Re-batches the clusters with the colour pass's size settings, then records and executes the lit
 * indirect draws through ClusterDrawUtility.
 */
#include "render/modules/cluster/ClusterDrawPass.h"

#include "platform/engine/render/CommandBufferPool.h"
#include "platform/engine/render/RenderContext.h"
#include "render/modules/cluster/ClusterContext.h"
#include "render/modules/cluster/ClusterCore.h"
#include "render/modules/cluster/ClusterDrawUtility.h"
#include "render/pipeline/frame/PipelineContext.h"

namespace Vesk::Rendering::SRP::Cluster {

void ClusterDrawPass::Draw(PipelineContext& context, ClusterContext& cluster) {
    // Without a setting the default-constructed size values apply, and the pass still goes on.
    const CullingSizeSetting size = cluster.setting ? cluster.setting->cullingSize : CullingSizeSetting{};
    ClusterDrawUtility::BatchPass(context, cluster, kBufferName, size.useSizeCulling, size.sizeSetting);
    // The flags choose what SetupPerObjectData binds; the light map, light probe and reflection
    // probe flags each switch on a step there.
    const int32_t perObject = PerObjectData::LightProbe | PerObjectData::ReflectionProbes | PerObjectData::Lightmaps | PerObjectData::LightData |
                              PerObjectData::OcclusionProbe;
    ClusterDrawSetting draw{perObject, ClusterCore::colorPassName, true};
    ClusterFilteringSetting filtering;
    Zemble::CommandBuffer* cmd = Zemble::CommandBufferPool::Get(kBufferName);
    // The light-map array and the probe values in propertyBlock have to be in place before
    // DrawBatches records draws that use them.
    ClusterDrawUtility::SetupPerObjectData(context, cluster, *cmd, propertyBlock, draw);
    ClusterDrawUtility::DrawBatches(cluster, *cmd, draw, filtering, propertyBlock);
    if (context.renderContext) context.renderContext->ExecuteCommandBuffer(*cmd);
    Zemble::CommandBufferPool::Release(cmd);
}

} // namespace Vesk::Rendering::SRP::Cluster
