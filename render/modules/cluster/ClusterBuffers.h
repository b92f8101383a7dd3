/*
 * Declares the owner of the cluster buffers and the C++ mirrors of the records in them. A new
 * object starts with needsRebuild set, so its first EnsureBuffers call builds, and the destructor
 * frees whatever is left.
 */
#pragma once
// The GPU buffers of a cluster scene, built from its data on the first draw after they were
// marked, and the records only the kernels read.
#include <cstdint>
#include <vector>

#include "platform/engine/assets/ComputeBuffer.h"
#include "platform/engine/core/Ref.h"

namespace Vesk::Rendering::SRP {
class PipelineContext;
}

namespace Vesk::Rendering::SRP::Cluster {

class ClusterContext;

struct BatchRange {
    int32_t bufferOffset = 0;
    int32_t batchClusterCount = 0;
};
// EnsureBuffers passes the strides as plain numbers, so this check and the two below keep the
// records from drifting away from them: 8 here, then 20 and 16.
static_assert(sizeof(BatchRange) == 8);

struct VisibleTriangle {
    int32_t index0 = 0, index1 = 0, index2 = 0;
    int32_t cluster = 0, triangle = 0;
};
static_assert(sizeof(VisibleTriangle) == 20);

struct BatchTriangle {
    int32_t index0 = 0, index1 = 0, index2 = 0;
    int32_t cluster = 0;
};
static_assert(sizeof(BatchTriangle) == 16);

class ClusterBuffers {
public:
    ~ClusterBuffers() { ReleaseBuffers(); }

    Zemble::Ref<Zemble::ComputeBuffer> drawArgsBuffer, triangleDrawArgsBuffer, dispatchArgsBuffer, vertexBuffer, indexBuffer, clusterDataBuffer,
        batchBuffer, visibleClusterList, visibleTriangleList, counterBuffer, clusterBatchSlots, batchVisibleClusters, batchVisibleTriangles,
        perObjectVSBuffer, perObjectCSBuffer;
    // Counted in 32-bit words per batch, so 5 matches the 20 bytes per batch in EnsureBuffers.
    // Both must change together.
    int32_t argsWidth = 5;
    std::vector<uint32_t> argsData;
    int32_t dispatchWidth = 3;
    std::vector<uint32_t> dispatchData;
    int32_t batchCount = 0;
    bool needsRebuild = true;

    void EnsureBuffers(PipelineContext& context, ClusterContext& cluster);
    void MarkForRebuild() { needsRebuild = true; }
    void ReleaseBuffers();
    int32_t clusterCount() const { return clusterCount_; }

private:
    int32_t clusterCount_ = 0;
};

} // namespace Vesk::Rendering::SRP::Cluster
