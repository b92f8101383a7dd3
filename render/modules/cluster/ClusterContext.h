#pragma once
// The cluster scene being drawn: its data, the procedural cluster mesh, the material binder
// and the GPU buffers, rebuilt together when the data changes.
#include <memory>

#include "platform/engine/assets/Mesh.h"
#include "platform/engine/core/Ref.h"
#include "render/modules/cluster/ClusterBuffers.h"
#include "render/modules/cluster/ClusterData.h"
#include "render/modules/cluster/ClusterMaterialBinder.h"
#include "render/pipeline/settings/ClusterSetting.h"

namespace Vesk::Rendering::SRP::Cluster {

class ClusterContext {
public:
    ~ClusterContext() { Release(); }

    bool isCreated = false;
    bool isDataDirty = true;
    bool isCulled = false;
    // The pipeline's setting asset: it goes with its bundle.
    Zemble::Ref<ClusterSetting> setting;
    Zemble::Ref<ClusterData> data;
    Zemble::Ref<Zemble::Mesh> clusterMesh;
    std::unique_ptr<ClusterMaterialBinder> materialBinder;
    std::unique_ptr<ClusterBuffers> buffers;

    // Null data releases at once.
    void SetData(ClusterData* newData);
    void UpdateContext();
    void CreateClusterMesh();
    void Release();
};

} // namespace Vesk::Rendering::SRP::Cluster
