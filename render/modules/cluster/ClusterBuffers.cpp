/*
 * Builds the GPU buffers for cluster culling and drawing from the cluster data, and frees them.
 * EnsureBuffers does nothing until needsRebuild is set, then releases the old set and creates a
 * new one, uploading the scene data and the starting arguments. The visible lists are sized for
 * the worst case, in which every cluster and triangle passes.
 */
#include "render/modules/cluster/ClusterBuffers.h"

#include <algorithm>

#include "render/modules/cluster/ClusterContext.h"
#include "render/modules/cluster/ClusterCore.h"
#include "render/modules/cluster/ClusterData.h"

namespace Vesk::Rendering::SRP::Cluster {

namespace {
namespace T = Zemble::ComputeBufferType;

// At least one element is allocated, so an empty scene still gets buffers that can be bound. The
// uploads from possibly empty lists are therefore guarded separately.
Zemble::Ref<Zemble::ComputeBuffer> Make(const char* name, int count, int stride, int type) {
    auto* b = Zemble::Object::Create<Zemble::ComputeBuffer>(std::max(1, count), stride, type);
    b->SetName(name);
    return b;
}
} // namespace

void ClusterBuffers::EnsureBuffers(PipelineContext&, ClusterContext& cluster) {
    if (!needsRebuild) return;
    ReleaseBuffers();
    ClusterData* data = cluster.data.get();
    // needsRebuild stays true here, so a later call tries again once data is set.
    if (!data) return;
    const int clusters = int(data->clusterDataCSList.size()), batches = int(data->clusterBatchList.size());
    const int objects = int(data->clusterPerObjectDataCSList.size());
    clusterCount_ = clusters;
    batchCount = batches;
    argsData.assign(size_t(argsWidth * batches), 0u);
    // Each batch has five words, of which the first is the index count, 64 * 3 = 192, and the rest
    // start at 0. Three batches give 15 words with 192 at positions 0, 5 and 10, which fill the
    // single 60-byte element (20 * 3) made below.
    for (int b = 0; b < batches; ++b) argsData[size_t(argsWidth * b)] = uint32_t(ClusterCore::indicesPerCluster);
    dispatchData = {1, 1, 1};
    drawArgsBuffer = Make("drawArgsBuffer", 1, 20 * std::max(1, batches), T::IndirectArguments);
    triangleDrawArgsBuffer = Make("triangleDrawArgsBuffer", 1, 20 * std::max(1, batches), T::IndirectArguments);
    if (!argsData.empty()) {
        drawArgsBuffer->SetData(argsData);
        triangleDrawArgsBuffer->SetData(argsData);
    }
    dispatchArgsBuffer = Make("dispatchArgsBuffer", 1, 12, T::IndirectArguments);
    dispatchArgsBuffer->SetData(dispatchData);
    vertexBuffer = Make("vertexBuffer", data->vertices.Length(), 4, T::Structured);
    if (data->vertices.Length() > 0) vertexBuffer->SetData(data->vertices.AsReadOnlySpan(), 0, 0, data->vertices.Length());
    indexBuffer = Make("indexBuffer", data->indices.Length(), 4, T::Structured);
    if (data->indices.Length() > 0) indexBuffer->SetData(data->indices.AsReadOnlySpan(), 0, 0, data->indices.Length());
    clusterDataBuffer = Make("clusterDataBuffer", clusters, 56, T::Structured);
    if (clusters > 0) clusterDataBuffer->SetData(data->clusterDataCSList);
    std::vector<BatchRange> ranges;
    for (const ClusterBatchItemData& b : data->clusterBatchList) ranges.push_back(BatchRange{b.bufferOffset, b.batchClusterCount});
    batchBuffer = Make("batchBuffer", batches, 8, T::Structured);
    if (!ranges.empty()) batchBuffer->SetData(ranges);
    visibleClusterList = Make("visibleClusterList", clusters, 4, T::Append);
    // The stride of 20 is the size of VisibleTriangle, and the 16 of batchVisibleTriangles is that
    // of BatchTriangle. Ten clusters reserve room for 640 triangles in each.
    visibleTriangleList = Make("visibleTriangleList", clusters * ClusterCore::trianglesPerCluster, 20, T::Append);
    counterBuffer = Make("counterBuffer", 2, 4, T::IndirectArguments);
    counterBuffer->SetData(std::vector<uint32_t>{0, 0});
    clusterBatchSlots = Make("clusterBatchSlots", clusters, 4, T::Structured);
    // Every slot starts at -1, which cannot be mistaken for a batch index. The length repeats the
    // minimum of one from Make, so the upload covers the whole buffer.
    clusterBatchSlots->SetData(std::vector<int32_t>(size_t(std::max(1, clusters)), -1));
    batchVisibleClusters = Make("batchVisibleClusters", clusters, 4, T::Structured);
    batchVisibleTriangles = Make("batchVisibleTriangles", clusters * ClusterCore::trianglesPerCluster, 16, T::Structured);
    perObjectVSBuffer = Make("perObjectVSBuffer", objects, 96, T::Structured);
    perObjectCSBuffer = Make("perObjectCSBuffer", objects, 76, T::Structured);
    if (objects > 0) {
        perObjectVSBuffer->SetData(data->clusterPerObjectDataVSList);
        perObjectCSBuffer->SetData(data->clusterPerObjectDataCSList);
    }
    needsRebuild = false;
}

// Empty references are skipped, so calling this again, as the destructor does, is harmless.
// needsRebuild is left as it is: after a release alone, EnsureBuffers builds again only once
// MarkForRebuild has been called.
void ClusterBuffers::ReleaseBuffers() {
    for (auto* b : {&drawArgsBuffer, &triangleDrawArgsBuffer, &dispatchArgsBuffer, &vertexBuffer, &indexBuffer, &clusterDataBuffer, &batchBuffer,
                    &visibleClusterList, &visibleTriangleList, &counterBuffer, &clusterBatchSlots, &batchVisibleClusters, &batchVisibleTriangles,
                    &perObjectVSBuffer, &perObjectCSBuffer}) {
        if (*b) {
            (*b)->Release();
            Zemble::Object::DestroyImmediate(b->get());
        }
        *b = {};
    }
    clusterCount_ = 0;
}

} // namespace Vesk::Rendering::SRP::Cluster
