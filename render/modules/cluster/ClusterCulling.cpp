/*
 * Records the compute passes that reduce a cluster scene to what the camera can see. CullClusters
 * appends the surviving clusters to visibleClusterList, and the optional CullTriangles reads that
 * list and appends surviving triangles to visibleTriangleList. The surviving counts stay on the
 * GPU and pass between the kernels through buffers. SetClusterSizeCullingParams records into a
 * command buffer of its caller and submits nothing itself. The buffers must have been built
 * before, or both culling passes return without work.
 */
#include "render/modules/cluster/ClusterCulling.h"

#include "platform/engine/render/Camera.h"
#include "platform/engine/render/CommandBufferPool.h"
#include "platform/engine/render/RenderContext.h"
#include "render/modules/cluster/ClusterContext.h"
#include "render/modules/cluster/ClusterCore.h"
#include "render/modules/cluster/ClusterDrawUtility.h"
#include "render/modules/cluster/ClusterKernels.h"
#include "render/modules/cluster/ClusterShaderID.h"
#include "render/modules/culling/CullingCamera.h"
#include "render/modules/culling/CullingShaderID.h"
#include "render/modules/culling/GPUCullingUtility.h"
#include "render/pipeline/frame/CameraUtility.h"
#include "render/pipeline/frame/Cameras.h"
#include "render/pipeline/frame/PipelineContext.h"

namespace Vesk::Rendering::SRP::Cluster {

namespace {
// Takes over the command buffer: it goes back to the pool even without a render context, when its
// commands are dropped, so the caller must not use it afterwards.
void Run(PipelineContext& context, Zemble::CommandBuffer* cmd) {
    if (context.renderContext) context.renderContext->ExecuteCommandBuffer(*cmd);
    Zemble::CommandBufferPool::Release(cmd);
}
// Rounds up so that a last, partly filled group is still dispatched. If kGroupSize were 64, 65
// clusters would give (65 + 63) / 64 = 2 groups.
int Groups(int count) { return (count + ClusterKernels::kGroupSize - 1) / ClusterKernels::kGroupSize; }
} // namespace

void ClusterCulling::Cull(PipelineContext& context, ClusterContext& cluster) {
    // The cluster pass has to come first, because the triangle pass takes its input from
    // visibleClusterList.
    CullClusters(context, cluster);
    if (cluster.setting && cluster.setting->useTriangleCulling) CullTriangles(context, cluster);
}

void ClusterCulling::CullClusters(PipelineContext& context, ClusterContext& cluster) {
    Zemble::ComputeShader* shader = cluster.setting ? cluster.setting->cullingShader.get() : nullptr;
    ClusterBuffers* b = cluster.buffers.get();
    // clusterDataBuffer stands for the whole set, since EnsureBuffers makes the buffers together.
    if (!shader || !b || !b->clusterDataBuffer) return;
    const int kernel = shader->FindKernel(ClusterKernels::kCulling);
    const bool main = Culling::CullingCamera::UsesMainCamera(context);
    Zemble::CommandBuffer* cmd = Zemble::CommandBufferPool::Get(kBufferName);
    cmd->SetComputeBufferParam(shader, kernel, ClusterShaderID::PerObjectDatasCS, b->perObjectCSBuffer.get());
    cmd->SetComputeBufferParam(shader, kernel, ClusterShaderID::ClusterDataArray, b->clusterDataBuffer.get());
    cmd->SetComputeIntParam(shader, ClusterShaderID::MaxCount, b->clusterCount());
    // An append buffer keeps its counter between dispatches. Without the reset, this pass would
    // add its clusters behind those of the previous one.
    b->visibleClusterList->SetCounterValue(0);
    Culling::GPUCullingUtility::SetFrustumCullingParams(context, *cmd, shader, main);
    Culling::GPUCullingUtility::SetHizCullingParams(context, *cmd, shader, kernel, main);
    Culling::GPUCullingUtility::SetBackfaceCullingParams(context, *cmd, shader, main);
    cmd->SetComputeBufferParam(shader, kernel, ClusterShaderID::VisibleListOut, b->visibleClusterList.get());
    cmd->DispatchCompute(shader, kernel, Groups(b->clusterCount()), 1, 1);
    Run(context, cmd);
}

void ClusterCulling::CullTriangles(PipelineContext& context, ClusterContext& cluster) {
    Zemble::ComputeShader* shader = cluster.setting ? cluster.setting->triangleCullingShader.get() : nullptr;
    ClusterBuffers* b = cluster.buffers.get();
    // This check also covers the data used below: EnsureBuffers creates clusterDataBuffer only
    // when data is set, and SetData with null drops the buffers.
    if (!shader || !b || !b->clusterDataBuffer) return;
    ClusterDrawUtility::DispatchStatistics(context, cluster, kBufferName, true);
    const int kernel = shader->FindKernel(ClusterKernels::kTriangleCulling);
    const bool main = Culling::CullingCamera::UsesMainCamera(context);
    const ClusterData& data = *cluster.data;
    Zemble::CommandBuffer* cmd = Zemble::CommandBufferPool::Get(kBufferName);
    cmd->SetComputeBufferParam(shader, kernel, ClusterShaderID::Vertices, b->vertexBuffer.get());
    cmd->SetComputeIntParam(shader, ClusterShaderID::VerticesCount, int(data.verticesCount));
    cmd->SetComputeFloatParam(shader, ClusterShaderID::VerticesScale, data.verticesScale);
    cmd->SetComputeFloatParam(shader, ClusterShaderID::VerticesUVScale, data.verticesUVScale);
    cmd->SetComputeBufferParam(shader, kernel, ClusterShaderID::Indices, b->indexBuffer.get());
    cmd->SetComputeBufferParam(shader, kernel, ClusterShaderID::PerObjectDatasCS, b->perObjectCSBuffer.get());
    cmd->SetComputeBufferParam(shader, kernel, ClusterShaderID::ClusterDataArray, b->clusterDataBuffer.get());
    cmd->SetComputeIntParam(shader, ClusterShaderID::MaxCount, b->clusterCount());
    cmd->SetComputeIntParam(shader, ClusterShaderID::PerIndicesCount, ClusterCore::indicesPerCluster);
    cmd->SetComputeBufferParam(shader, kernel, ClusterShaderID::Counters, b->counterBuffer.get());
    // Copies the number of clusters that survived into the first word of counterBuffer, so the
    // kernel can learn how many list entries are valid without a readback to the CPU. MaxCount, by
    // contrast, is the total before culling.
    cmd->CopyCounterValue(b->visibleClusterList.get(), b->counterBuffer.get(), 0);
    // Reset for the same reason as the cluster list: the triangles of the previous pass must not
    // remain counted.
    b->visibleTriangleList->SetCounterValue(0);
    Culling::GPUCullingUtility::SetFrustumCullingParams(context, *cmd, shader, main);
    Culling::GPUCullingUtility::SetHizCullingParams(context, *cmd, shader, kernel, main);
    cmd->SetComputeBufferParam(shader, kernel, ClusterShaderID::VisibleListIn, b->visibleClusterList.get());
    cmd->SetComputeBufferParam(shader, kernel, ClusterShaderID::TriangleVisibleListOut, b->visibleTriangleList.get());
    // The group count comes from dispatchArgsBuffer on the GPU, because the CPU does not know how
    // many clusters survived. EnsureBuffers starts it at 1, 1, 1.
    cmd->DispatchCompute(shader, kernel, b->dispatchArgsBuffer.get(), 0);
    Run(context, cmd);
}

// Sets up size culling for the kBatch kernel of the culling shader. When it is active,
// cluster.buffers must exist, because counterBuffer is taken from it.
void ClusterCulling::SetClusterSizeCullingParams(PipelineContext& context, ClusterContext& cluster, Zemble::CommandBuffer& cmd, bool sizeCulling,
                                                 const SizeSetting& size) {
    Zemble::ComputeShader* shader = cluster.setting ? cluster.setting->cullingShader.get() : nullptr;
    if (!shader) return;
    const bool main = Culling::CullingCamera::UsesMainCamera(context);
    // Size culling applies only when the context renders the main camera or culls with the main
    // camera's view. For other cameras it stays off even if the caller asks for it.
    const bool active = sizeCulling && (context.isMainCamera || main);
    if (active) {
        Zemble::Camera* camera = Culling::CullingCamera::Get(context);
        const Zemble::Vector3 p = Cameras::GetCameraPosition(camera);
        cmd.SetComputeVectorParam(shader, ClusterShaderID::CameraPos, Zemble::Vector4(p.x, p.y, p.z, 0));
        // The resolution has to belong to the camera whose view does the culling, so the main
        // camera's size is used when its view stands in, and the current render size otherwise.
        cmd.SetGlobalVector(ClusterShaderID::CameraParams, main ? Zemble::Vector4(float(Cameras::mainCameraWidth), float(Cameras::mainCameraHeight), 0, 0)
                                                                : Zemble::Vector4(float(Cameras::renderWidth), float(Cameras::renderHeight), 0, 0));
        // The order x to w is near distance, far distance, near size, far size, and the global and
        // the shader parameter share this one vector.
        const Zemble::Vector4 sizeParams(size.nearDistance, size.farDistance, size.nearSize, size.farSize);
        cmd.SetGlobalVector(ClusterShaderID::SizeCullingParams, sizeParams);
        // The reference kernels read their own parameters, not globals.
        cmd.SetComputeVectorParam(shader, ClusterShaderID::SizeCullingParams, sizeParams);
        cmd.SetComputeMatrixParam(shader, Culling::CullingShaderID::CameraVPMatrix,
                                  camera ? CameraUtility::GetViewProjectionMatrix(*camera) : Zemble::Matrix4x4::identity);
        // Buffers are bound per kernel, unlike the vectors and the matrix above, which are set for
        // the whole shader. Another kernel that needs Counters must bind it itself.
        const int kernel = shader->FindKernel(ClusterKernels::kBatch);
        cmd.SetComputeBufferParam(shader, kernel, ClusterShaderID::Counters, cluster.buffers->counterBuffer.get());
    }
    // Written in both cases, because a shader parameter keeps its last value: if it were skipped
    // when inactive, a camera without size culling could inherit the 1 from the one before. The
    // other parameters may then stay stale.
    cmd.SetComputeIntParam(shader, ClusterShaderID::IsUseSizeCulling, active ? 1 : 0);
}

} // namespace Vesk::Rendering::SRP::Cluster
