#pragma once
// The reference kernels of the cluster renderer's two culling shaders, registered under the
// shader names below. What they keep between passes (the implementer's side of the buffer
// contract):
//  - the visible-cluster list holds cluster indices; the per-cluster test is the bounds (the
//    cluster's box through its object matrix) against the frustum and the Hi-Z pyramid, and
//    the normal cone against the view direction;
//  - batching appends each surviving cluster to its batch's range of the batch-ordered list at
//    bufferOffset and counts it in the batch's instance count; the cluster's slot goes into
//    clusterBatchSlots, which the compaction clears again for the next pass;
//  - triangle culling appends the visible triangles of the visible clusters, triangle batching
//    sorts them into bufferOffset x 64 of their batch, and the triangle draw preparation turns
//    each batch's triangle count into instances of 64 triangles.
namespace Vesk::Rendering::SRP::Cluster {

class ClusterKernels {
public:
    static constexpr const char* kCullingShader = "Hidden/Vesk/ClusterCullingCS";
    static constexpr const char* kTriangleShader = "Hidden/Vesk/ClusterTriangleCullingCS";
    static constexpr const char* kCulling = "CSCulsterGPUCulling";
    static constexpr const char* kStatistics = "CSStatisticsDispatchCount";
    static constexpr const char* kClear = "CSClusterClear";
    static constexpr const char* kBatch = "CSCulsterBatch";
    static constexpr const char* kCompaction = "CSClusterBatchCompaction";
    static constexpr const char* kTriangleStatistics = "CSStatisticsTraingleDispatchCount";
    static constexpr const char* kTriangleCulling = "CSTriangleGPUCulling";
    static constexpr const char* kTriangleBatch = "CSTriangleBatch";
    static constexpr const char* kTriangleRender = "CSTriangleRender";
    static constexpr int kGroupSize = 64;

    static void Register();
};

} // namespace Vesk::Rendering::SRP::Cluster
