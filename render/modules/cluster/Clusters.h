#pragma once
// The cluster renderer: one baked cluster scene at a time (the last SRPCluster to hand over
// its data wins), culled once per camera and drawn by a depth pre-pass and a colour pass.
#include <memory>

#include "render/modules/cluster/ClusterContext.h"
#include "render/modules/cluster/ClusterDepthPass.h"
#include "render/modules/cluster/ClusterDrawPass.h"
#include "render/pipeline/frame/IExecute.h"

namespace Vesk::Rendering::SRP::Cluster {

class Clusters : public IExecute {
public:
    static Clusters& Instance();

    bool isInitialized = false;
    std::unique_ptr<ClusterContext> context;
    std::unique_ptr<ClusterDepthPass> depthPass;
    std::unique_ptr<ClusterDrawPass> drawPass;

    void Initialize();
    void Dispose();
    void Execute(ProcessStep step, PipelineContext& pipelineContext) override;
    // Null data clears it.
    void SetData(ClusterData* data);
    void ResetBuffers();
    void Draw(PipelineContext& pipelineContext);
    // Clusters never draw into the separate depth map.
    void DrawDepthMap(PipelineContext&) {}
    bool CanDraw(PipelineContext& pipelineContext) const;
};

} // namespace Vesk::Rendering::SRP::Cluster
