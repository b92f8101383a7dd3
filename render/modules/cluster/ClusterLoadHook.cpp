/*
 * Registers the cluster data type and the kernels at once, but only stores the calls into the
 * renderer: each lambda fetches the Clusters instance when the pipeline invokes it, and the draw
 * entries pass their context on.
 */
#include "render/modules/cluster/ClusterLoadHook.h"

#include "render/modules/cluster/ClusterData.h"
#include "render/modules/cluster/ClusterKernels.h"
#include "render/modules/cluster/Clusters.h"
#include "render/pipeline/frame/PipelineModules.h"

namespace Vesk::Rendering::SRP::Cluster {

void ClusterLoadHook::Run(PipelineModules& m) {
    ClusterData::RegisterType();
    ClusterKernels::Register();
    m.Clusters.initialize = [] { Clusters::Instance().Initialize(); };
    m.Clusters.dispose = [] { Clusters::Instance().Dispose(); };
    m.drawClusters = [](PipelineContext& context) { Clusters::Instance().Draw(context); };
    m.drawClustersDepthMap = [](PipelineContext& context) { Clusters::Instance().DrawDepthMap(context); };
}

} // namespace Vesk::Rendering::SRP::Cluster
