/*
 * Lays one terrain layer out as patches in compute buffers, then on each Draw resets the indirect
 * arguments, runs the culling kernel and issues the indirect draws, in that order. Grid and
 * arguments are rebuilt only while isDirty is set; the later steps rely on patchCount_ and the
 * buffers that rebuild left. What ties the steps together is the draw number, variant + 8 x mesh
 * level: it locates a draw's arguments in drawArgs and its block of patchCount_ ids in idsBuffer.
 */
#include "render/modules/terrain/TerrainLayerRendererGPU.h"

#include <algorithm>

#include "platform/engine/core/Application.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/render/CommandBufferPool.h"
#include "platform/engine/render/RenderContext.h"
#include "render/modules/culling/CullingCamera.h"
#include "render/modules/culling/GPUCullingUtility.h"
#include "render/modules/terrain/SRPTerrainData.h"
#include "render/modules/terrain/TerrainKernels.h"
#include "render/modules/terrain/TerrainKeyword.h"
#include "render/modules/terrain/TerrainLayer.h"
#include "render/modules/terrain/TerrainPatchGrid.h"
#include "render/modules/terrain/TerrainShaderID.h"
#include "render/pipeline/frame/Cameras.h"
#include "render/pipeline/frame/PipelineContext.h"

namespace Vesk::Rendering::SRP::Terrain {

namespace {
constexpr const char* kBufferName = "TerrainLayer(GPUDriven)";

// Accepts an empty reference and leaves the reference empty, so Release may run any number of
// times.
void FreeBuffer(Zemble::Ref<Zemble::ComputeBuffer>& buffer) {
    if (buffer) {
        buffer->Release();
        Zemble::Object::DestroyImmediate(buffer.get());
    }
    buffer = {};
}
Zemble::Vector4 V4(const Zemble::Vector3& v) { return Zemble::Vector4(v.x, v.y, v.z, 0); }

// Takes cmd back into the pool even when there is no render context to execute it, so every Get
// here is matched by one Run. The caller must not touch cmd afterwards.
void Run(PipelineContext& context, Zemble::CommandBuffer* cmd) {
    if (context.renderContext) context.renderContext->ExecuteCommandBuffer(*cmd);
    Zemble::CommandBufferPool::Release(cmd);
}
} // namespace

// After Dispose the references are already empty and this does nothing more.
TerrainLayerRendererGPU::~TerrainLayerRendererGPU() { Release(); }

// Missing terrain settings do not stop the layer here; only the analyze switch, or a layer object
// that is gone or inactive, does.
bool TerrainLayerRendererGPU::CanDraw(PipelineContext& context) {
    if (context.terrainSetting && context.terrainSetting->patch.analyze.off) return false;
    Zemble::GameObject* go = layer->layerObject();
    return go && go->activeInHierarchy();
}

Zemble::ComputeShader* TerrainLayerRendererGPU::CullingShader(PipelineContext& context) const {
    return context.terrainSetting ? context.terrainSetting->patch.cullingShader.get() : nullptr;
}

// BuildGrid has to precede BuildArgs, which reads the patchCount_ it sets. When CanDraw fails,
// isDirty is left as it is, so a pending rebuild waits for the next Draw that gets through.
void TerrainLayerRendererGPU::Draw(PipelineContext& context) {
    if (!CanDraw(context)) return;
    EnsureMaterial(context);
    if (isDirty) {
        Release();
        BuildGrid(context);
        BuildArgs();
    }
    UpdateCollider(nullptr);
    isDirty = false;
    // isDirty is already cleared at this point, so a refused grid is not laid out, and its error
    // not logged, again until something marks the layer dirty.
    if (patchCount_ == 0 || !HasDrawableMaterial()) return;
    SetupMaterial(context, nullptr, true);
    ClearArgs(context);
    CullPatches(context);
    DrawPatches(context);
}

void TerrainLayerRendererGPU::BuildGrid(PipelineContext& context) {
    const TerrainPatchGrid grid = TerrainPatchGrid::Of(*terrainData, kMaxPatches, "GPU");
    patchCount_ = grid.count;
    // A refused grid has count 0, so neither the level tables nor the buffers are made and Draw
    // stops at its patchCount_ test.
    if (grid.refused) return;
    BuildMeshLods(context);
    BuildShaderLods(context);
    if (patchCount_ == 0) return;
    std::vector<Zemble::Vector2> positions(static_cast<size_t>(patchCount_));
    for (int32_t p = 0; p < patchCount_; ++p) positions[size_t(p)] = Zemble::Vector2(grid.X(p), grid.Z(p));
    positionsBuffer = Zemble::Object::Create<Zemble::ComputeBuffer>(patchCount_, 8, Zemble::ComputeBufferType::Structured);
    positionsBuffer->SetName("terrain_PatchsPosOSArray");
    positionsBuffer->SetData(positions);
    levelsBuffer = Zemble::Object::Create<Zemble::ComputeBuffer>(patchCount_, 4, Zemble::ComputeBufferType::Structured);
    levelsBuffer->SetName("terrain_PatchsLodLevelArray");
    // Any patch may end up in any draw, so each draw gets a block of patchCount_ ids. With 3 mesh
    // levels and 100 patches that is 3 * 8 * 100 = 2400 ids.
    idsBuffer = Zemble::Object::Create<Zemble::ComputeBuffer>(int32_t(patchMeshes.size()) * 8 * patchCount_, 4, Zemble::ComputeBufferType::Structured);
    idsBuffer->SetName("terrain_PatchIds");
    std::vector<PatchBakeInfo> infos = terrainData->patchBakeInfos;
    // One default entry replaces an empty list, so the buffer has at least one element and
    // CullPatches can bind it whether or not bake information is used. The list is a copy; the
    // asset keeps its own.
    if (infos.empty()) infos.emplace_back();
    bakeInfoBuffer = Zemble::Object::Create<Zemble::ComputeBuffer>(int32_t(infos.size()), 12, Zemble::ComputeBufferType::Structured);
    bakeInfoBuffer->SetName("terrain_PatchBakeInfoArray");
    bakeInfoBuffer->SetData(infos);
}

// Each draw takes five values in the standard indexed indirect layout: index count, instance
// count, first index, base vertex, first instance. The instance count stays 0 here, so a draw
// shows nothing until the culling kernel has counted patches into it.
void TerrainLayerRendererGPU::BuildArgs() {
    const int32_t draws = int32_t(patchMeshes.size()) * 8;
    argsData.assign(size_t(argsStride * draws), 0u);
    for (size_t i = 0; i < patchMeshes.size(); ++i) {
        const Zemble::SubMeshDescriptor sub = patchMeshes[i]->GetSubMesh(0);
        for (int32_t j = 0; j < 8; ++j) {
            // The eight variants of a level use the same mesh and so the same values. Level 1,
            // variant 3 is draw 11 and starts at element 55.
            const size_t at = size_t(argsStride * (j + 8 * int32_t(i)));
            argsData[at] = uint32_t(sub.indexCount);
            argsData[at + 2] = uint32_t(sub.indexStart);
            argsData[at + 3] = uint32_t(sub.baseVertex);
        }
    }
    // Without patches drawArgs stays empty, which is what the clear, cull and draw steps test
    // before using the other buffers.
    if (patchCount_ == 0 || argsData.empty()) return;
    drawArgs = Zemble::Object::Create<Zemble::ComputeBuffer>(1, int32_t(argsData.size()) * 4, Zemble::ComputeBufferType::IndirectArguments);
    drawArgs->SetName("terrain_BufferWithArgs");
    drawArgs->SetData(argsData);
}

// Has to run before CullPatches in each Draw, so that counting starts afresh. Without a shader
// both dispatches are skipped and drawArgs keeps what it last held, which right after BuildArgs
// means zero instances.
void TerrainLayerRendererGPU::ClearArgs(PipelineContext& context) {
    Zemble::ComputeShader* shader = CullingShader(context);
    if (!shader || !drawArgs) return;
    Zemble::CommandBuffer* cmd = Zemble::CommandBufferPool::Get(kBufferName);
    const int kernel = shader->FindKernel(TerrainKernels::kPatchClear);
    cmd->SetComputeBufferParam(shader, kernel, TerrainShaderID::BufferWithArgs, drawArgs.get());
    cmd->DispatchCompute(shader, kernel, meshLodCount * 8, 1, 1);
    Run(context, cmd);
}

// A non-empty drawArgs implies that BuildGrid ran to its end, so the other buffers exist and are
// bound without tests of their own.
void TerrainLayerRendererGPU::CullPatches(PipelineContext& context) {
    Zemble::ComputeShader* shader = CullingShader(context);
    if (!shader || !drawArgs) return;
    Zemble::CommandBuffer* cmd = Zemble::CommandBufferPool::Get(kBufferName);
    const int kernel = shader->FindKernel(TerrainKernels::kPatchCulling);
    const bool useBake = context.terrainSetting && context.terrainSetting->patch.useBakeInfoInMobile;
    cmd->SetComputeIntParam(shader, TerrainShaderID::PatchUseBakeInfo, useBake ? 1 : 0);
    cmd->SetComputeBufferParam(shader, kernel, TerrainShaderID::PatchBakeInfoArray, bakeInfoBuffer.get());
    cmd->SetComputeBufferParam(shader, kernel, TerrainShaderID::PatchsPosOSArray, positionsBuffer.get());
    cmd->SetComputeBufferParam(shader, kernel, TerrainShaderID::PatchsLodLevelArray, levelsBuffer.get());
    cmd->SetComputeIntParam(shader, TerrainShaderID::PatchsPosOSArraySize, patchCount_);
    cmd->SetComputeBufferParam(shader, kernel, TerrainShaderID::PatchIds, idsBuffer.get());
    cmd->SetComputeBufferParam(shader, kernel, TerrainShaderID::BufferWithArgs, drawArgs.get());
    cmd->SetComputeTextureParam(shader, kernel, TerrainShaderID::HeightmapTexture,
                                Zemble::RenderTargetIdentifier(terrainData->heightmap.GetHeightmapTexture()));
    Zemble::GameObject* go = layer->layerObject();
    // Read anew for each dispatch: patch positions are stored relative to the terrain origin, so
    // moving the object needs no rebuild of the grid.
    const Zemble::Vector3 origin = go ? go->transform()->position() : Zemble::Vector3();
    cmd->SetComputeVectorParam(shader, TerrainShaderID::TerrainPos, V4(origin));
    cmd->SetComputeVectorParam(shader, TerrainShaderID::TerrainSize, V4(terrainData->terrainSize));
    cmd->SetComputeVectorParam(shader, TerrainShaderID::PatchSize,
                               Zemble::Vector4(float(terrainData->patchSize.x), float(terrainData->patchSize.y), 0, 0));
    cmd->SetComputeIntParam(shader, TerrainShaderID::HeightmapResoulution, terrainData->heightmap.heightmapResolution);
    cmd->SetComputeIntParam(shader, TerrainShaderID::PatchGlobalKeyWordFlag, int32_t(GetKeywordMask()));
    cmd->SetComputeVectorArrayParam(shader, TerrainShaderID::PatchLodSettingArray,
                                    std::vector<Zemble::Vector4>(meshLodSettings.begin(), meshLodSettings.end()));
    cmd->SetComputeVectorArrayParam(shader, TerrainShaderID::PatchShaderLodSettingArray,
                                    std::vector<Zemble::Vector4>(shaderLodSettings.begin(), shaderLodSettings.end()));
    cmd->SetComputeIntParam(shader, TerrainShaderID::PatchMaxLodCount, meshLodCount);
    // Both the frustum and the Hi-Z parameters take this one choice, so the two tests agree on the
    // camera.
    const bool useMain = Culling::CullingCamera::UsesMainCamera(context);
    Culling::GPUCullingUtility::SetFrustumCullingParams(context, *cmd, shader, useMain);
    Culling::GPUCullingUtility::SetHizCullingParams(context, *cmd, shader, kernel, useMain);
    cmd->SetComputeVectorParam(shader, TerrainShaderID::CameraPos, V4(Cameras::GetCameraPosition(Culling::CullingCamera::Get(context))));
    // Rounds up so that a partly filled last group is still dispatched. If a group held 64
    // patches, 100 patches would need (100 + 63) / 64 = 2 groups; the exact count goes to the
    // kernel separately as PatchsPosOSArraySize.
    const int groups = (patchCount_ + TerrainKernels::kPatchesPerGroup - 1) / TerrainKernels::kPatchesPerGroup;
    cmd->DispatchCompute(shader, kernel, groups, 1, 1);
    Run(context, cmd);
}

// Issues every level and variant, because the CPU never learns which of them received patches; a
// draw with no instances renders nothing.
void TerrainLayerRendererGPU::DrawPatches(PipelineContext& context) {
    if (!drawArgs) return;
    Zemble::CommandBuffer* cmd = Zemble::CommandBufferPool::Get(kBufferName);
    cmd->SetGlobalBuffer(TerrainShaderID::PatchsPosOSArray, positionsBuffer.get());
    cmd->SetGlobalBuffer(TerrainShaderID::PatchsLodLevelArray, levelsBuffer.get());
    cmd->SetGlobalBuffer(TerrainShaderID::PatchIds, idsBuffer.get());
    cmd->SetGlobalTexture(TerrainShaderID::HeightmapTexture, Zemble::RenderTargetIdentifier(terrainData->heightmap.GetHeightmapTexture()));
    if (terrainData->heightmap.normalmap)
        cmd->SetGlobalTexture(TerrainShaderID::NormalmapTexture, Zemble::RenderTargetIdentifier(terrainData->heightmap.normalmap.get()));
    Zemble::GameObject* go = layer->layerObject();
    const Zemble::Vector3 origin = go ? go->transform()->position() : Zemble::Vector3();
    cmd->SetGlobalVector(TerrainShaderID::TerrainPos, V4(origin));
    cmd->SetGlobalVector(TerrainShaderID::TerrainSize, V4(terrainData->terrainSize));
    cmd->SetGlobalVector(TerrainShaderID::PatchSize, Zemble::Vector4(float(terrainData->patchSize.x), float(terrainData->patchSize.y), 0, 0));
    cmd->SetGlobalInt(TerrainShaderID::HeightmapResoulution, terrainData->heightmap.heightmapResolution);
    // Keywords are global state, so one left enabled by an earlier draw would otherwise carry over
    // into these.
    cmd->DisableShaderKeyword(TerrainKeyword::ENABLE_TERRAIN_CBUFFER);
    for (int32_t i = 0; i < int32_t(patchMeshes.size()); ++i) {
        for (int32_t k = 7; k >= 0; --k) {
            // For level 2 and variant 5, g is 21: the ids start at 21 * patchCount_ and the
            // arguments at byte 21 * 5 * 4 = 420. Variant 5 has bits 1 and 4 set, so normal map
            // and hole are on and mask map is off.
            const int32_t g = k + 8 * i;
            cmd->SetGlobalInt(TerrainShaderID::PatchIdOffset, g * patchCount_);
            // Sets the keyword either way, since the previous variant's state persists in the
            // command buffer. Variant 0 comes last in each level, which leaves all three off after
            // the loop.
            auto keyword = [&](const char* name, bool on) { on ? cmd->EnableShaderKeyword(name) : cmd->DisableShaderKeyword(name); };
            keyword(TerrainKeyword::ENABLE_TERRAIN_NORMALMAP, k & 1);
            keyword(TerrainKeyword::ENABLE_TERRAIN_MASKMAP, k & 2);
            keyword(TerrainKeyword::ENABLE_TERRAIN_HOLE, k & 4);
            cmd->DrawMeshInstancedIndirect(patchMeshes[size_t(i)].get(), 0, material.get(), 0, drawArgs.get(), g * argsStride * 4, &propertyBlock);
        }
    }
    Run(context, cmd);
}

// Zeroing the count along with the buffers keeps Draw from reaching the steps that bind them until
// BuildGrid has run again.
void TerrainLayerRendererGPU::Release() {
    FreeBuffer(bakeInfoBuffer);
    FreeBuffer(positionsBuffer);
    FreeBuffer(levelsBuffer);
    FreeBuffer(idsBuffer);
    FreeBuffer(drawArgs);
    patchCount_ = 0;
}

void TerrainLayerRendererGPU::Dispose() {
    TerrainLayerRenderer::Dispose();
    Release();
}

} // namespace Vesk::Rendering::SRP::Terrain
