/*
 * Culls and draws details on the GPU. For a main, scene or CG camera, BeginCamera rebuilds the
 * buffers when dirty, submits the clearing and culling dispatches and sets isCulled; Draw consumes
 * that flag and issues indirect draws. The two halves meet in visibleIndexBuffer and drawArgs,
 * which are divided into nine buckets numbered 3 * mesh level + shader level. That numbering has
 * to stay the same in Rebuild, in the dispatches and in DrawDetails.
 */
#include "render/modules/terrain/TerrainDetailRendererGPU.h"

#include <algorithm>

#include "platform/engine/render/Camera.h"
#include "platform/engine/render/CommandBufferPool.h"
#include "platform/engine/render/RenderContext.h"
#include "render/modules/culling/CullingCamera.h"
#include "render/modules/culling/GPUCullingUtility.h"
#include "render/modules/terrain/SRPTerrainData.h"
#include "render/modules/terrain/TerrainDetailObj.h"
#include "render/modules/terrain/TerrainKernels.h"
#include "render/modules/terrain/TerrainShaderID.h"
#include "render/pipeline/frame/Cameras.h"
#include "render/pipeline/frame/PipelineContext.h"
#include "render/pipeline/frame/SystemInfos.h"

namespace Vesk::Rendering::SRP::Terrain {

namespace {
const GpuSetting& Gpu(const PipelineContext& context) {
    // Static because a reference to it is returned.
    static const GpuSetting defaults;
    return context.terrainSetting ? context.terrainSetting->detail.gpuSetting : defaults;
}
// Frees the buffer, then the engine object, and empties the reference, so a second call finds
// nothing to do. BeginCamera relies on an empty drawArgs to tell that no buffers were built.
void FreeBuffer(Zemble::Ref<Zemble::ComputeBuffer>& buffer) {
    if (buffer) {
        buffer->Release();
        Zemble::Object::DestroyImmediate(buffer.get());
    }
    buffer = {};
}
template <class T>
Zemble::Ref<Zemble::ComputeBuffer> Make(const char* name, const std::vector<T>& values, int count, int stride) {
    // Creates at least one element, so an empty list still yields a buffer that can be bound.
    auto* b = Zemble::Object::Create<Zemble::ComputeBuffer>(std::max(1, count), stride, Zemble::ComputeBufferType::Structured);
    b->SetName(name);
    if (!values.empty()) b->SetData(values);
    return b;
}
int PassOf(const Zemble::Material* material, const char* name) {
    const Zemble::Shader* shader = material ? material->shader() : nullptr;
    return shader ? shader->FindPass(name) : -1;
}
} // namespace

TerrainDetailRendererGPU::~TerrainDetailRendererGPU() { ReleaseBuffers(); }

bool TerrainDetailRendererGPU::CanCull(PipelineContext& context) {
    if (!(context.isMainCamera || context.isSceneCamera || context.isCGCamera)) return false;
    if (context.terrainSetting && context.terrainSetting->detail.analyze.off) return false;
    // The template is checked only when a rebuild is due; a renderer that is already built goes on
    // with its existing buffers.
    return !(isDirty && !IsValid());
}

void TerrainDetailRendererGPU::BeginCamera(PipelineContext& context) {
    if (!CanCull(context)) return;
    if (isDirty) Rebuild(context);
    isDirty = false;
    Zemble::ComputeShader* shader = Gpu(context).cullingShader.get();
    // isCulled is not set on this path, so Draw gets no permission from this camera.
    if (!shader || !drawArgs) return;
    const bool async = SystemInfos::SupportsAsyncCompute();
    Zemble::CommandBuffer* cmd = Zemble::CommandBufferPool::Get("TerrainDetailCulling(GPUDriven)");
    // Clearing must be recorded before culling: both dispatches bind the same argument and tile
    // counter buffers, and the reverse order would wipe the culling results.
    ClearArgs(context, *cmd);
    CullDetails(context, *cmd);
    if (context.renderContext) {
        if (async) {
            context.renderContext->ExecuteCommandBufferAsync(*cmd);
        } else {
            context.renderContext->ExecuteCommandBuffer(*cmd);
        }
    }
    Zemble::CommandBufferPool::Release(cmd);
    isCulled = true;
}

void TerrainDetailRendererGPU::Rebuild(PipelineContext& context) {
    const GpuSetting& gpu = Gpu(context);
    // The old buffers are sized for the previous instance count. Releasing them first also leaves
    // drawArgs empty if the build stops early below.
    ReleaseBuffers();
    BuildInstances(context, true, gpu.densityCulling.tileSize);
    const int forward = PassOf(material.get(), "Forward");
    passIndices.fill(forward >= 0 ? forward : 0);
    if (gpu.shaderLod.useShaderLod) {
        if (int mid = PassOf(material.get(), "Forward_Mid"); mid >= 0) passIndices[1] = mid;
        if (int low = PassOf(material.get(), "Forward_Low"); low >= 0) passIndices[2] = low;
    }
    lodMeshes = {meshLod0, meshLod0, meshLod0};
    if (gpu.meshLod.useMeshLod) {
        if (meshLod1) lodMeshes[1] = meshLod1;
        if (meshLod2) lodMeshes[2] = meshLod2;
    }
    const int n = instanceCount();
    if (n == 0) return;
    // Strides are in bytes: 64 for a matrix of 16 floats, 16 for a Vector4 and 4 for a single
    // integer.
    matrixBuffer = Make("terrain_ObjectToWorldArray", instanceMatrices, n, 64);
    // Leaves room for the full instance count in each of the nine buckets, since one bucket may
    // receive them all. With 100 instances this is 900 indices, and bucket 5 begins at index 500.
    visibleIndexBuffer = Make("terrain_ObjectToWorldIndices", std::vector<uint32_t>(), 9 * n, 4);
    // Nine records of five values: index count, instance count, first index, base vertex and first
    // instance. The instance count is left at 0 for the compute pass to fill, so a bucket draws
    // nothing before that. A bucket without a mesh keeps a record of zeros.
    argsData.assign(45, 0u);
    for (int b = 0; b < 9; ++b) {
        const Zemble::Mesh* mesh = lodMeshes[size_t(b / 3)].get();
        if (!mesh) continue;
        const Zemble::SubMeshDescriptor sub = mesh->GetSubMesh(0);
        argsData[size_t(5 * b)] = uint32_t(sub.indexCount);
        argsData[size_t(5 * b + 2)] = uint32_t(sub.indexStart);
        argsData[size_t(5 * b + 3)] = uint32_t(sub.baseVertex);
    }
    drawArgs = Zemble::Object::Create<Zemble::ComputeBuffer>(1, 45 * 4, Zemble::ComputeBufferType::IndirectArguments);
    drawArgs->SetName("terrain_BufferWithArgs");
    drawArgs->SetData(argsData);
    const int tiles = int(tileBornIndices.size());
    tileBornBuffer = Make("terrain_DetailOwnTilesBornIndices", tileBornIndices, tiles, 4);
    tilePositionBuffer = Make("terrain_DetailOwnTilesPositions", tilePositions, tiles, 16);
    tileCounterBuffer = Make("terrain_DetailOwnTilesCounters", tileCounters, tiles, 4);
    // Taken after BuildInstances, which may sort the flags along with the positions, so entry i
    // belongs to matrix i.
    flagBuffer = Make("terrain_detailFlagArray", detailObj->flags, n, 4);
}

void TerrainDetailRendererGPU::ClearArgs(PipelineContext& context, Zemble::CommandBuffer& cmd) {
    const GpuSetting& gpu = Gpu(context);
    Zemble::ComputeShader* shader = gpu.cullingShader.get();
    int kernel = shader->FindKernel(TerrainKernels::kDetailClear);
    // The highest bucket number, not the number of buckets; the dispatch below runs nine groups,
    // for buckets 0 to 8.
    cmd.SetComputeIntParam(shader, TerrainShaderID::DetailMaxLodLevel, 8);
    cmd.SetComputeBufferParam(shader, kernel, TerrainShaderID::BufferWithArgs, drawArgs.get());
    cmd.DispatchCompute(shader, kernel, 9, 1, 1);
    kernel = shader->FindKernel(TerrainKernels::kDetailClearTiles);
    const int tiles = int(tileBornIndices.size());
    cmd.SetComputeBufferParam(shader, kernel, TerrainShaderID::DetailOwnTilesCounters, tileCounterBuffer.get());
    cmd.SetComputeIntParam(shader, TerrainShaderID::DetailOwnTilesCountersSize, tiles);
    // Rounds up to groups of 64, so a partly filled last group still runs: 130 tiles give (130 +
    // 63) / 64 = 3 groups.
    cmd.DispatchCompute(shader, kernel, (std::min(gpu.maxCount, tiles) + 63) / 64, 1, 1);
}

void TerrainDetailRendererGPU::CullDetails(PipelineContext& context, Zemble::CommandBuffer& cmd) {
    const GpuSetting& gpu = Gpu(context);
    Zemble::ComputeShader* shader = gpu.cullingShader.get();
    const int kernel = shader->FindKernel(TerrainKernels::kDetailCulling);
    // maxCount caps the instances that are culled: with a cap of 1000 and 1500 instances, n is
    // 1000 and the dispatch at the end runs (1000 + 63) / 64 = 16 groups.
    const int n = std::min(gpu.maxCount, instanceCount());
    const DetailDensityCulling& density = gpu.densityCulling;
    // The order is smallest distance, largest distance, highest density, lowest density; the
    // density pair runs from max to min, unlike the distances. With density culling off, both
    // densities are 1, the same at either end of the range.
    const Zemble::Vector4 densityVector = density.useDensityCulling
                                              ? Zemble::Vector4(density.distance.min, density.distance.max, density.density.max, density.density.min)
                                              : Zemble::Vector4(0, 1000, 1, 1);
    const Zemble::Vector4 lodVector(gpu.meshLod.cameraDistance.min, gpu.meshLod.cameraDistance.max, gpu.shaderLod.cameraDistance.min,
                                    gpu.shaderLod.cameraDistance.max);
    cmd.SetComputeIntParam(shader, TerrainShaderID::ObjectToWorldArraySize, n);
    cmd.SetComputeBufferParam(shader, kernel, TerrainShaderID::ObjectToWorldArray, matrixBuffer.get());
    cmd.SetComputeBufferParam(shader, kernel, TerrainShaderID::ObjectToWorldIndices, visibleIndexBuffer.get());
    cmd.SetComputeBufferParam(shader, kernel, TerrainShaderID::BufferWithArgs, drawArgs.get());
    const Zemble::Vector3 camera = Cameras::GetCameraPosition(context.camera.get());
    cmd.SetComputeVectorParam(shader, TerrainShaderID::CameraPos, Zemble::Vector4(camera.x, camera.y, camera.z, 0));
    cmd.SetComputeVectorParam(shader, TerrainShaderID::DetailCulling, densityVector);
    cmd.SetComputeVectorParam(shader, TerrainShaderID::DetailLodParams, lodVector);
    cmd.SetComputeFloatParam(shader, TerrainShaderID::DtailMulDensity, density.mulDensity);
    cmd.SetComputeBufferParam(shader, kernel, TerrainShaderID::DetailOwnTilesBornIndices, tileBornBuffer.get());
    cmd.SetComputeBufferParam(shader, kernel, TerrainShaderID::DetailOwnTilesPositions, tilePositionBuffer.get());
    cmd.SetComputeBufferParam(shader, kernel, TerrainShaderID::DetailOwnTilesCounters, tileCounterBuffer.get());
    cmd.SetComputeVectorParam(shader, TerrainShaderID::DetailBoundsExtents, Zemble::Vector4(boundsExtents.x, boundsExtents.y, boundsExtents.z, 0));
    cmd.SetComputeIntParam(shader, TerrainShaderID::DetailMaxLodLevel, 8);
    const bool useMain = Culling::CullingCamera::UsesMainCamera(context);
    Culling::GPUCullingUtility::SetFrustumCullingParams(context, cmd, shader, useMain);
    Culling::GPUCullingUtility::SetHizCullingParams(context, cmd, shader, kernel, useMain);
    // The off case writes its 0 explicitly, because a value set earlier on the same shader could
    // otherwise stay in force.
    if (gpu.sizeCulling.useSizeCulling)
        Culling::GPUCullingUtility::SetSizeCullingParams(context, cmd, shader, useMain, gpu.sizeCulling.screenSizeCulling, gpu.sizeCulling.cullingNear);
    else
        cmd.SetComputeIntParam(shader, Zemble::PropertyId("_IsUseSizeCulling"), 0);
    cmd.DispatchCompute(shader, kernel, (n + 63) / 64, 1, 1);
}

void TerrainDetailRendererGPU::Draw(PipelineContext& context) {
    // Consumed on use: one culling pass feeds one Draw, and a second Draw without a new
    // BeginCamera does nothing.
    if (!isCulled) return;
    isCulled = false;
    Zemble::CommandBuffer* cmd = Zemble::CommandBufferPool::Get("TerrainDetailDraw(GPUDriven)");
    DrawDetails(context, *cmd);
    if (context.renderContext) context.renderContext->ExecuteCommandBuffer(*cmd);
    Zemble::CommandBufferPool::Release(cmd);
}

void TerrainDetailRendererGPU::DrawDetails(PipelineContext& context, Zemble::CommandBuffer& cmd) {
    const GpuSetting& gpu = Gpu(context);
    cmd.SetGlobalBuffer(TerrainShaderID::ObjectToWorldArray, matrixBuffer.get());
    cmd.SetGlobalBuffer(TerrainShaderID::ObjectToWorldIndices, visibleIndexBuffer.get());
    cmd.SetGlobalBuffer(TerrainShaderID::DetailFlagArray, flagBuffer.get());
    const Zemble::Color shadow = detailObj->bakeShadowColor;
    cmd.SetGlobalVector(TerrainShaderID::DetailBakeShadowColor, Zemble::Vector4(shadow.r, shadow.g, shadow.b, shadow.a));
    const auto [meshLevels, shaderLevels] = GetLodCounts(gpu.meshLod, gpu.shaderLod);
    // Has to come before the draws below, which take propertyBlock.
    SetupLightProbe();
    for (int i = 0; i < meshLevels; ++i) {
        for (int j = 0; j < shaderLevels; ++j) {
            // Selects the bucket's range of visible indices, counted in elements, while the
            // argument offset of the draw is in bytes, 20 per record. With 100 instances, mesh
            // level 1 and shader level 2 give bucket 5, index offset 500 and byte offset 100. It
            // is recorded before each draw, so each one sees its own offset.
            cmd.SetGlobalInt(TerrainShaderID::ObjectToWorldIndexOffset, instanceCount() * (3 * i + j));
            if (Zemble::Mesh* mesh = lodMeshes[size_t(i)].get())
                cmd.DrawMeshInstancedIndirect(mesh, 0, material.get(), passIndices[size_t(j)], drawArgs.get(), 20 * (3 * i + j), &propertyBlock);
        }
    }
    ApplyEffects(cmd);
}

// Used by both Rebuild and the destructor; buffers that were not created are skipped. A new buffer
// member has to be added to this list, or a rebuild would replace it without releasing it.
void TerrainDetailRendererGPU::ReleaseBuffers() {
    for (auto* b : {&matrixBuffer, &visibleIndexBuffer, &drawArgs, &tileBornBuffer, &tilePositionBuffer, &tileCounterBuffer, &flagBuffer}) FreeBuffer(*b);
}

} // namespace Vesk::Rendering::SRP::Terrain
