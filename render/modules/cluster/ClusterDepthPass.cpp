/*
 * Re-batches the clusters with the early-Z size settings, then records and executes the indirect
 * depth draws through ClusterDrawUtility.
 */
#include "render/modules/cluster/ClusterDepthPass.h"

#include "platform/engine/render/CommandBufferPool.h"
#include "platform/engine/render/RenderContext.h"
#include "render/modules/cluster/ClusterContext.h"
#include "render/modules/cluster/ClusterCore.h"
#include "render/modules/cluster/ClusterDrawUtility.h"
#include "render/pipeline/frame/PipelineContext.h"

namespace Vesk::Rendering::SRP::Cluster {

void ClusterDepthPass::Draw(PipelineContext& context, ClusterContext& cluster, bool filterAlphaTest) {
    const EarlyZSetting earlyZ = cluster.setting ? cluster.setting->earlyZ : EarlyZSetting{};
    // BatchPass executes its own command buffers, so the compute work is queued ahead of the draws
    // recorded below.
    ClusterDrawUtility::BatchPass(context, cluster, kBufferName, earlyZ.useSizeCulling, earlyZ.sizeSetting);
    ClusterDrawSetting draw{PerObjectData::None, ClusterCore::depthPassName, false};
    ClusterFilteringSetting filtering;
    // Alpha-tested batches are left out only when the caller asks for it and the setting doesn't
    // include them; includeAlphaTest wins over filterAlphaTest.
    filtering.excludeAlphaTest = filterAlphaTest && !earlyZ.includeAlphaTest;
    Zemble::CommandBuffer* cmd = Zemble::CommandBufferPool::Get(kBufferName);
    // This clears the property block and binds the materials that DrawBatches looks up, so it must
    // come first.
    ClusterDrawUtility::SetupPerObjectData(context, cluster, *cmd, propertyBlock, draw);
    ClusterDrawUtility::DrawBatches(cluster, *cmd, draw, filtering, propertyBlock);
    if (context.renderContext) context.renderContext->ExecuteCommandBuffer(*cmd);
    Zemble::CommandBufferPool::Release(cmd);
}

} // namespace Vesk::Rendering::SRP::Cluster
