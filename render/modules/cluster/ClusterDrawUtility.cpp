/*
 * Records the GPU work that turns visible clusters or triangles into one indirect draw per batch.
 * BatchPass clears the draw arguments, then takes either the cluster path or the triangle path, as
 * the setting says. Each compute step fills a pooled command buffer and executes it at once, so
 * steps reach the render context in call order and pass results on through the shared
 * ClusterBuffers. SetupPerObjectData and DrawBatches then record into a command buffer that the
 * caller owns and must execute after BatchPass.
 */
#include "render/modules/cluster/ClusterDrawUtility.h"

#include "platform/engine/render/CommandBufferPool.h"
#include "platform/engine/render/RenderContext.h"
#include "render/modules/cluster/ClusterContext.h"
#include "render/modules/cluster/ClusterCore.h"
#include "render/modules/cluster/ClusterCulling.h"
#include "render/modules/cluster/ClusterKernels.h"
#include "render/modules/cluster/ClusterShaderID.h"
#include "render/pipeline/frame/LightProbeUtility.h"
#include "render/pipeline/frame/PipelineContext.h"
#include "render/pipeline/frame/ReflectionProbeUtility.h"

namespace Vesk::Rendering::SRP::Cluster {

namespace {
// Ends a step: cmd goes back to the pool and must not be used afterwards. Without a render context
// the recorded commands are dropped, but the buffer is still returned.
void Run(PipelineContext& context, Zemble::CommandBuffer* cmd) {
    if (context.renderContext) context.renderContext->ExecuteCommandBuffer(*cmd);
    Zemble::CommandBufferPool::Release(cmd);
}
// Rounds up so that a partly filled last group still runs: with a group size of 64, 130 items take
// (130 + 63) / 64 = 3 groups, and 0 items take none.
int Groups(int count) { return (count + ClusterKernels::kGroupSize - 1) / ClusterKernels::kGroupSize; }
Zemble::ComputeShader* CullingShader(const ClusterContext& c) { return c.setting ? c.setting->cullingShader.get() : nullptr; }
Zemble::ComputeShader* TriangleShader(const ClusterContext& c) { return c.setting ? c.setting->triangleCullingShader.get() : nullptr; }
} // namespace

// Prepares the counters and dispatch arguments for the batching step that follows. The flag picks
// both the shader and the kernel, and the two must match, because a kernel index holds only for
// the shader it was found in.
void ClusterDrawUtility::DispatchStatistics(PipelineContext& context, ClusterContext& cluster, const std::string& name, bool triangles) {
    Zemble::ComputeShader* shader = triangles ? TriangleShader(cluster) : CullingShader(cluster);
    ClusterBuffers* b = cluster.buffers.get();
    if (!shader || !b || !b->counterBuffer) return;
    const int kernel = shader->FindKernel(triangles ? ClusterKernels::kTriangleStatistics : ClusterKernels::kStatistics);
    Zemble::CommandBuffer* cmd = Zemble::CommandBufferPool::Get(name);
    cmd->SetComputeBufferParam(shader, kernel, ClusterShaderID::Counters, b->counterBuffer.get());
    // The length of an append list is known only to the GPU, so it is copied into the counter
    // buffer at byte 0 before the dispatch, without a CPU readback.
    cmd->CopyCounterValue(b->visibleClusterList.get(), b->counterBuffer.get(), 0);
    // BatchTriangles takes its group counts from this same buffer.
    cmd->SetComputeBufferParam(shader, kernel, ClusterShaderID::DispatchIndirectBufferWithArgs, b->dispatchArgsBuffer.get());
    cmd->SetGlobalInt(ClusterShaderID::PerTriangleCount, ClusterCore::trianglesPerCluster);
    cmd->DispatchCompute(shader, kernel, 1, 1, 1);
    Run(context, cmd);
}

// Runs before batching in each pass, because the depth and colour passes share the argument
// buffers and would otherwise meet each other's values. Both the cluster and the triangle
// arguments are bound, whichever path follows.
void ClusterDrawUtility::ClearArgs(PipelineContext& context, ClusterContext& cluster, const std::string& name) {
    Zemble::ComputeShader* shader = CullingShader(cluster);
    ClusterBuffers* b = cluster.buffers.get();
    if (!shader || !b || !b->drawArgsBuffer || b->batchCount == 0) return;
    const int kernel = shader->FindKernel(ClusterKernels::kClear);
    Zemble::CommandBuffer* cmd = Zemble::CommandBufferPool::Get(name);
    cmd->SetComputeIntParam(shader, ClusterShaderID::BatchCount, b->batchCount);
    cmd->SetComputeBufferParam(shader, kernel, ClusterShaderID::IndirectBufferWithArgs, b->drawArgsBuffer.get());
    cmd->SetComputeBufferParam(shader, kernel, ClusterShaderID::TriangleIndirectBufferWithArgs, b->triangleDrawArgsBuffer.get());
    // One group per batch; the guard above keeps a scene without batches from dispatching zero
    // groups.
    cmd->DispatchCompute(shader, kernel, b->batchCount, 1, 1);
    Run(context, cmd);
}

// Sorts the visible clusters by batch, applying this pass's size culling, and finishes with
// CompactBatches. The visible list is only an input here, so several passes can batch the same
// culling result with different size limits.
void ClusterDrawUtility::BatchClusters(PipelineContext& context, ClusterContext& cluster, const std::string& name, bool sizeCulling,
                                       const SizeSetting& size) {
    Zemble::ComputeShader* shader = CullingShader(cluster);
    ClusterBuffers* b = cluster.buffers.get();
    if (!shader || !b || !b->clusterDataBuffer) return;
    // Executes its own command buffer, so it must be called before this step's buffer is
    // submitted.
    DispatchStatistics(context, cluster, name, false);
    const int kernel = shader->FindKernel(ClusterKernels::kBatch);
    Zemble::CommandBuffer* cmd = Zemble::CommandBufferPool::Get(name);
    ClusterCulling::SetClusterSizeCullingParams(context, cluster, *cmd, sizeCulling, size);
    cmd->SetComputeBufferParam(shader, kernel, ClusterShaderID::ClusterDataArray, b->clusterDataBuffer.get());
    cmd->SetComputeBufferParam(shader, kernel, ClusterShaderID::Counters, b->counterBuffer.get());
    // Refreshes the cluster count at byte 0 in this command buffer too, so the kernel reads the
    // list's current length.
    cmd->CopyCounterValue(b->visibleClusterList.get(), b->counterBuffer.get(), 0);
    cmd->SetComputeBufferParam(shader, kernel, ClusterShaderID::BatchArray, b->batchBuffer.get());
    cmd->SetComputeBufferParam(shader, kernel, ClusterShaderID::PerObjectDatasCS, b->perObjectCSBuffer.get());
    cmd->SetComputeBufferParam(shader, kernel, ClusterShaderID::VisibleListIn, b->visibleClusterList.get());
    cmd->SetComputeBufferParam(shader, kernel, ClusterShaderID::BatchVisibleOut, b->clusterBatchSlots.get());
    cmd->SetComputeBufferParam(shader, kernel, ClusterShaderID::IndirectBufferWithArgs, b->drawArgsBuffer.get());
    // The reference batching writes the batch-ordered list as it goes.
    cmd->SetComputeBufferParam(shader, kernel, ClusterShaderID::VisibleArrayVS, b->batchVisibleClusters.get());
    // Sized for all clusters rather than the visible ones, as the CPU doesn't know the visible
    // count.
    cmd->DispatchCompute(shader, kernel, Groups(b->clusterCount()), 1, 1);
    Run(context, cmd);
    CompactBatches(context, cluster, name);
}

// Second half of BatchClusters: reads the per-batch slots written there and writes the
// batch-ordered list that DrawBatches binds for the vertex stage. It uses one group per batch.
void ClusterDrawUtility::CompactBatches(PipelineContext& context, ClusterContext& cluster, const std::string& name) {
    Zemble::ComputeShader* shader = CullingShader(cluster);
    ClusterBuffers* b = cluster.buffers.get();
    if (!shader || !b || b->batchCount == 0) return;
    const int kernel = shader->FindKernel(ClusterKernels::kCompaction);
    Zemble::CommandBuffer* cmd = Zemble::CommandBufferPool::Get(name);
    cmd->SetComputeBufferParam(shader, kernel, ClusterShaderID::BatchArray, b->batchBuffer.get());
    // The buffer that was the output of the batching kernel is the input here, so the two
    // dispatches can't be swapped.
    cmd->SetComputeBufferParam(shader, kernel, ClusterShaderID::BatchVisibleIn, b->clusterBatchSlots.get());
    cmd->SetComputeBufferParam(shader, kernel, ClusterShaderID::BatchVisibleOut, b->batchVisibleClusters.get());
    cmd->SetComputeBufferParam(shader, kernel, ClusterShaderID::IndirectBufferWithArgs, b->drawArgsBuffer.get());
    cmd->DispatchCompute(shader, kernel, b->batchCount, 1, 1);
    Run(context, cmd);
}

// Triangle counterpart of BatchClusters: takes the visible triangle list and writes the
// batch-ordered triangles and the triangle draw arguments. PrepareTriangleDraw must follow before
// anything is drawn.
void ClusterDrawUtility::BatchTriangles(PipelineContext& context, ClusterContext& cluster, const std::string& name) {
    Zemble::ComputeShader* shader = TriangleShader(cluster);
    ClusterBuffers* b = cluster.buffers.get();
    if (!shader || !b || !b->clusterDataBuffer) return;
    DispatchStatistics(context, cluster, name, true);
    const int kernel = shader->FindKernel(ClusterKernels::kTriangleBatch);
    Zemble::CommandBuffer* cmd = Zemble::CommandBufferPool::Get(name);
    cmd->SetComputeIntParam(shader, ClusterShaderID::PerTriangleCount, ClusterCore::trianglesPerCluster);
    cmd->SetComputeBufferParam(shader, kernel, ClusterShaderID::Counters, b->counterBuffer.get());
    // Goes to byte 4, the second 32-bit counter, so the cluster count that DispatchStatistics put
    // at byte 0 is kept.
    cmd->CopyCounterValue(b->visibleTriangleList.get(), b->counterBuffer.get(), 4);
    cmd->SetComputeBufferParam(shader, kernel, ClusterShaderID::BatchArray, b->batchBuffer.get());
    cmd->SetComputeBufferParam(shader, kernel, ClusterShaderID::TriangleVisibleListIn, b->visibleTriangleList.get());
    cmd->SetComputeBufferParam(shader, kernel, ClusterShaderID::TriangleBatchVisibleOut, b->batchVisibleTriangles.get());
    cmd->SetComputeBufferParam(shader, kernel, ClusterShaderID::TriangleIndirectBufferWithArgs, b->triangleDrawArgsBuffer.get());
    cmd->SetComputeBufferParam(shader, kernel, ClusterShaderID::ClusterDataArray, b->clusterDataBuffer.get());
    // The group counts come from the GPU, starting at byte 0 of the arguments buffer, so
    // DispatchStatistics has to be executed first.
    cmd->DispatchCompute(shader, kernel, b->dispatchArgsBuffer.get(), 0);
    Run(context, cmd);
}

// DrawBatches draws from drawArgsBuffer on both paths, so this step gets both argument buffers
// after the triangles are batched.
void ClusterDrawUtility::PrepareTriangleDraw(PipelineContext& context, ClusterContext& cluster, const std::string& name) {
    Zemble::ComputeShader* shader = TriangleShader(cluster);
    ClusterBuffers* b = cluster.buffers.get();
    if (!shader || !b || b->batchCount == 0) return;
    const int kernel = shader->FindKernel(ClusterKernels::kTriangleRender);
    Zemble::CommandBuffer* cmd = Zemble::CommandBufferPool::Get(name);
    cmd->SetComputeIntParam(shader, ClusterShaderID::BatchCount, b->batchCount);
    cmd->SetComputeBufferParam(shader, kernel, ClusterShaderID::IndirectBufferWithArgs, b->drawArgsBuffer.get());
    cmd->SetComputeBufferParam(shader, kernel, ClusterShaderID::TriangleIndirectBufferWithArgs, b->triangleDrawArgsBuffer.get());
    cmd->DispatchCompute(shader, kernel, 1, 1, 1);
    Run(context, cmd);
}

// The passes' entry point for batching. The size arguments are used on the cluster path only;
// without a setting that path is chosen, and its steps return early for lack of a shader.
void ClusterDrawUtility::BatchPass(PipelineContext& context, ClusterContext& cluster, const std::string& name, bool sizeCulling,
                                   const SizeSetting& size) {
    ClearArgs(context, cluster, name);
    if (cluster.setting && cluster.setting->useTriangleCulling) {
        BatchTriangles(context, cluster, name);
        PrepareTriangleDraw(context, cluster, name);
    } else {
        BatchClusters(context, cluster, name, sizeCulling, size);
    }
}

// Binds what the batches have in common and must run before DrawBatches. The block is shared by
// all batches of the pass, so probe values apply to the whole cluster scene and not to single
// objects.
void ClusterDrawUtility::SetupPerObjectData(PipelineContext& context, ClusterContext& cluster, Zemble::CommandBuffer& cmd,
                                            Zemble::MaterialPropertyBlock& block, const ClusterDrawSetting& setting) {
    if (cluster.materialBinder) cluster.materialBinder->Bind(cluster);
    if (setting.perObjectData & PerObjectData::Lightmaps) {
        Zemble::Texture2DArray* lightmaps = cluster.materialBinder ? cluster.materialBinder->GetLightmapArray(cluster) : nullptr;
        // Binding None replaces a light map that an earlier draw may have left in this global
        // slot.
        cmd.SetGlobalTexture(Zemble::PropertyId("zemble_Lightmap"), lightmaps ? Zemble::RenderTargetIdentifier(lightmaps)
                                                                                : Zemble::RenderTargetIdentifier(Zemble::BuiltinRenderTextureType::None));
        cmd.SetGlobalVector(Zemble::PropertyId("zemble_Lightmap_HDR"), Zemble::Vector4(2, 1, 0, 0));
    }
    // The block lives as long as its pass object, so values from the previous draw are dropped
    // before new ones are added; clearing later would lose the probes.
    block.Clear();
    // One probe sample at a default-constructed position serves all batches.
    if (setting.perObjectData & PerObjectData::LightProbe) LightProbeUtility::ApplyLightProbe(Zemble::Vector3(), block);
    if (setting.perObjectData & PerObjectData::ReflectionProbes) ReflectionProbeUtility::ApplyVisibleReflectionProbes(context, block);
}

// Only records; the caller executes cmd. If the buffers, data or mesh are absent, nothing is
// recorded, not even the globals.
void ClusterDrawUtility::DrawBatches(ClusterContext& cluster, Zemble::CommandBuffer& cmd, const ClusterDrawSetting& setting,
                                     const ClusterFilteringSetting& filtering, const Zemble::MaterialPropertyBlock& block) {
    ClusterBuffers* b = cluster.buffers.get();
    if (!b || !cluster.data || !cluster.clusterMesh) return;
    const ClusterData& data = *cluster.data;
    cmd.SetGlobalInt(ClusterShaderID::PerTriangleCount, ClusterCore::trianglesPerCluster);
    cmd.SetGlobalBuffer(ClusterShaderID::Vertices, b->vertexBuffer.get());
    cmd.SetGlobalBuffer(ClusterShaderID::Indices, b->indexBuffer.get());
    cmd.SetGlobalBuffer(ClusterShaderID::ClusterDataArray, b->clusterDataBuffer.get());
    cmd.SetGlobalBuffer(ClusterShaderID::VisibleArrayVS, b->batchVisibleClusters.get());
    cmd.SetGlobalBuffer(ClusterShaderID::TriangleVisibleArrayVS, b->batchVisibleTriangles.get());
    cmd.SetGlobalBuffer(ClusterShaderID::PerObjectDatasVS, b->perObjectVSBuffer.get());
    cmd.SetGlobalInt(ClusterShaderID::VerticesCount, int(data.verticesCount));
    cmd.SetGlobalFloat(ClusterShaderID::VerticesScale, data.verticesScale);
    cmd.SetGlobalFloat(ClusterShaderID::VerticesUVScale, data.verticesUVScale);
    // A global keyword keeps its state between draws, so it is set either way. It has to agree
    // with the path BatchPass took, since it tells the shader which visible list applies.
    if (cluster.setting && cluster.setting->useTriangleCulling) {
        cmd.EnableShaderKeyword("_CLUSTER_TRIANGLE_CULLING_ON");
    } else {
        cmd.DisableShaderKeyword("_CLUSTER_TRIANGLE_CULLING_ON");
    }
    // Without a light-map array the shader would sample an unbound texture: no batch is light-mapped then.
    const bool lightmapsBound = setting.useLightmaps && cluster.materialBinder && cluster.materialBinder->GetLightmapArray(cluster);
    // Running start of each batch in list order: cluster counts of 10, 4 and 6 give offsets 0, 10
    // and 14.
    int offset = 0;
    for (const ClusterBatchItemData& batch : data.clusterBatchList) {
        Zemble::Material* material = cluster.materialBinder ? cluster.materialBinder->GetMaterial(batch.batchIndex) : nullptr;
        // A missing material, shader or pass all become -1, which skips the draw below without an
        // error.
        const int pass = material && material->shader() ? material->shader()->FindPass(setting.passName) : -1;
        cmd.SetGlobalInt(ClusterShaderID::DataIndicesOffset, offset);
        // The commands run in recorded order, so the keyword must be set before this batch's draw;
        // the else branch undoes what the batch before it set.
        if (batch.isLightmapOn && lightmapsBound) {
            cmd.EnableShaderKeyword("LIGHTMAP_ON");
        } else {
            cmd.DisableShaderKeyword("LIGHTMAP_ON");
        }
        const bool excluded = filtering.excludeAlphaTest && batch.renderQueue == ClusterBatchItemData::kAlphaTestQueue;
        // Arguments of an indexed indirect draw are five 32-bit values, 20 bytes, so batch 3 reads
        // from byte 60. The position follows batchIndex, not the place in the list.
        if (pass >= 0 && !excluded)
            cmd.DrawMeshInstancedIndirect(cluster.clusterMesh.get(), 0, material, pass, b->drawArgsBuffer.get(), 20 * batch.batchIndex, &block);
        // Advances for skipped batches as well, since their clusters still take up their range;
        // otherwise each later batch would read its neighbour's entries.
        offset += batch.batchClusterCount;
    }
    // Other draws of the frame are not light-mapped by what the last batch left.
    cmd.DisableShaderKeyword("LIGHTMAP_ON");
}

} // namespace Vesk::Rendering::SRP::Cluster
