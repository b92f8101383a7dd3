#pragma once
// Hands a scene's baked cluster data to the cluster renderer while enabled.
#include "platform/engine/core/Ref.h"
#include "platform/engine/core/ScriptBehaviour.h"
#include "render/modules/cluster/ClusterData.h"

namespace Vesk::Rendering::SRP::Cluster {

class SRPCluster : public Zemble::ScriptBehaviour {
    ZEMBLE_COMPONENT(SRPCluster, Zemble::ScriptBehaviour)
public:
    Zemble::Ref<ClusterData> clusterData;
    bool isDataDirty = false;

    void SetDirty(bool immediate);

protected:
    void OnEnable() override { SetDirty(false); }
    void Update() override { Apply(); }
    void OnDisable() override;

private:
    void Apply();
};

} // namespace Vesk::Rendering::SRP::Cluster
