#include "render/modules/cluster/SRPCluster.h"

#include "render/modules/cluster/Clusters.h"

namespace Vesk::Rendering::SRP::Cluster {

ZEMBLE_REGISTER_COMPONENT(SRPCluster, ZEMBLE_FIELD(clusterData))

void SRPCluster::SetDirty(bool immediate) {
    isDataDirty = true;
    if (immediate) Apply();
}

void SRPCluster::OnDisable() {
    isDataDirty = true;
    Apply();
}

void SRPCluster::Apply() {
    if (!isDataDirty || !clusterData) return;
    isDataDirty = false;
    Clusters& clusters = Clusters::Instance();
    if (isActiveAndEnabled()) {
        clusters.SetData(clusterData.get());
    } else if (clusters.context && clusters.context->data.get() == clusterData.get()) {
        // Only this component's own data is cleared: another cluster component may have
        // handed over its data since.
        clusters.SetData(nullptr);
    }
}

} // namespace Vesk::Rendering::SRP::Cluster
