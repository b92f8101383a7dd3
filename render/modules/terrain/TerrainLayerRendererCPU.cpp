/*
 * Draws a heightmap terrain as instanced patch meshes, with the patches picked by culling work on
 * the CPU. BeginCamera rebuilds the grid, tables and buffers when isDirty is set, resets the
 * instance counts and schedules TerrainPatchCulling; Draw waits for it and turns its counts and
 * patch ids into draw calls. Draws are grouped by mesh LOD and eight keyword combinations, and one
 * group index serves drawArgs, drawPatchIds and drawPropertyBlocks. BeginCamera must come before
 * Draw, because Draw clears isDirty and would otherwise drop a pending rebuild.
 */
#include "render/modules/terrain/TerrainLayerRendererCPU.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/base/Debug.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/render/CommandBufferPool.h"
#include "platform/engine/render/RenderContext.h"
#include "render/modules/culling/CullingCamera.h"
#include "render/modules/terrain/SRPTerrainData.h"
#include "render/modules/terrain/TerrainKeyword.h"
#include "render/modules/terrain/TerrainLayer.h"
#include "render/modules/terrain/TerrainPatchGrid.h"
#include "render/modules/terrain/TerrainShaderID.h"
#include "render/pipeline/frame/CameraUtility.h"
#include "render/pipeline/frame/Cameras.h"
#include "render/pipeline/frame/LightProbeUtility.h"
#include "render/pipeline/frame/PipelineContext.h"

namespace Vesk::Rendering::SRP::Terrain {

namespace {
// Resets the handle after freeing it, so Release can run on every rebuild, from Dispose and again
// from the destructor without freeing an array twice.
template <class T>
void Free(Zemble::NativeArray<T>& array) {
    if (array.IsCreated()) array.Dispose();
    array = {};
}
void FreeBuffer(Zemble::Ref<Zemble::ComputeBuffer>& buffer) {
    if (buffer) {
        buffer->Release();
        Zemble::Object::DestroyImmediate(buffer.get());
    }
    buffer = {};
}
Zemble::Vector3 PositionOf(Zemble::GameObject* go) { return go ? go->transform()->position() : Zemble::Vector3(); }
} // namespace

TerrainLayerRendererCPU::~TerrainLayerRendererCPU() { Release(); }

// Asked by both BeginCamera and Draw, so a layer that is switched off or inactive neither
// schedules culling nor touches its collider.
bool TerrainLayerRendererCPU::CanDraw(PipelineContext& context) {
    if (context.terrainSetting && context.terrainSetting->patch.analyze.off) return false;
    Zemble::GameObject* go = layer->layerObject();
    return go && go->activeInHierarchy();
}

void TerrainLayerRendererCPU::BuildGrid(PipelineContext& context) {
    const PatchSetting* patch = context.terrainSetting ? &context.terrainSetting->patch : nullptr;
    const TerrainPatchGrid grid = TerrainPatchGrid::Of(*terrainData, kMaxPatches, "CPU");
    const int32_t s = grid.side;
    columns_ = grid.columns;
    rows_ = grid.rows;
    patchCount_ = grid.count;
    tooManyPatches_ = grid.refused;
    // A refused grid leaves the arrays unallocated; BeginCamera and Draw test tooManyPatches_
    // before they use them, and the refusal stands until the next rebuild.
    if (tooManyPatches_) return;
    // At least one element, so an empty grid still gets allocated arrays; the loops below run to
    // patchCount_ instead.
    const int32_t count = std::max(1, patchCount_);
    patchPositions = Zemble::NativeArray<Zemble::Vector2>(count, Zemble::Allocator::Persistent);
    patchHeightRanges = Zemble::NativeArray<Zemble::Vector2>(count, Zemble::Allocator::Persistent);
    for (int32_t p = 0; p < patchCount_; ++p) patchPositions[p] = Zemble::Vector2(grid.X(p), grid.Z(p));
    useBakeInfo_ = patch && patch->useBakeInfoInMobile;
    // With fewer bake entries than patches some patches would have no data, so the whole layer
    // falls back to sampled height ranges.
    if (useBakeInfo_ && int32_t(terrainData->patchBakeInfos.size()) < patchCount_) {
        Zemble::Debug::LogError("[TerrainLayerRendererCPU] the terrain has " + std::to_string(terrainData->patchBakeInfos.size()) +
                                " bake entries for " + std::to_string(patchCount_) + " patches; the layer is drawn without bake information");
        useBakeInfo_ = false;
    }
    if (!useBakeInfo_) {
        const float fs = float(s);
        for (int32_t p = 0; p < patchCount_; ++p) {
            const Zemble::Vector2 at = patchPositions[p];
            // The range is the lowest and highest of the four corner heights: corners of 3, 7, 5
            // and 4 give (3, 7).
            const float h[4] = {terrainData->GetHeight(at.x, at.y, false), terrainData->GetHeight(at.x + fs, at.y + fs, false),
                                terrainData->GetHeight(at.x, at.y + fs, false), terrainData->GetHeight(at.x + fs, at.y, false)};
            patchHeightRanges[p] = Zemble::Vector2(*std::min_element(h, h + 4), *std::max_element(h, h + 4));
        }
    }
    patchLevels = Zemble::NativeArray<Int4>(TerrainCore::MaxPatchVectorsPerDraw, Zemble::Allocator::Persistent);
    BuildMeshLods(context);
    BuildShaderLods(context);
    // Each mesh has eight keyword combinations, each with room for MaxPatchVectorsPerDraw vectors
    // of four patch ids: three meshes make 24 groups, and group g starts at g *
    // MaxPatchVectorsPerDraw. BuildMeshLods has to run first, as it settles the number of meshes.
    drawPatchIds = Zemble::NativeArray<Int4>(int32_t(patchMeshes.size()) * 8 * TerrainCore::MaxPatchVectorsPerDraw, Zemble::Allocator::Persistent);
    std::vector<PatchBakeInfo> infos = terrainData->patchBakeInfos;
    if (infos.empty()) infos.emplace_back();
    bakeInfos = Zemble::NativeArray<PatchBakeInfo>(std::span<const PatchBakeInfo>(infos), Zemble::Allocator::Persistent);
    meshLodTable = Zemble::NativeArray<Zemble::Vector4>(std::span<const Zemble::Vector4>(meshLodSettings), Zemble::Allocator::Persistent);
    shaderLodTable = Zemble::NativeArray<Zemble::Vector4>(std::span<const Zemble::Vector4>(shaderLodSettings), Zemble::Allocator::Persistent);
    instanceMatrices.assign(size_t(count), Zemble::Matrix4x4::identity);
    frustumPlanes = Zemble::NativeArray<Zemble::Vector4>(6, Zemble::Allocator::Persistent);
}

void TerrainLayerRendererCPU::BuildArgs() {
    const int32_t draws = int32_t(patchMeshes.size()) * 8;
    drawArgs = Zemble::NativeArray<uint32_t>(std::max(1, argsStride * draws), Zemble::Allocator::Persistent);
    for (size_t i = 0; i < patchMeshes.size(); ++i) {
        const Zemble::Mesh* mesh = patchMeshes[i].get();
        const Zemble::SubMeshDescriptor sub = mesh->GetSubMesh(0);
        for (int32_t j = 0; j < 8; ++j) {
            // Uses the same group index as Draw: combination 5 of mesh 2 is group 21, so its
            // record starts at 21 * argsStride. The second value of a record is the instance
            // count, which stays 0 until culling has run.
            const int32_t at = argsStride * (j + 8 * int32_t(i));
            drawArgs[at] = uint32_t(sub.indexCount);
            drawArgs[at + 1] = 0;
            drawArgs[at + 2] = uint32_t(sub.indexStart);
            drawArgs[at + 3] = uint32_t(sub.baseVertex);
        }
    }
}

void TerrainLayerRendererCPU::BeginCamera(PipelineContext& context) {
    if (!CanDraw(context)) return;
    if (isDirty) {
        Release();
        BuildGrid(context);
        if (tooManyPatches_) return;
        BuildArgs();
        // Each constant buffer is one element as large as its whole array. Positions take 8 bytes
        // per patch, two floats, so 100 patches need 800 bytes.
        positionsBuffer = Zemble::Object::Create<Zemble::ComputeBuffer>(1, std::max(1, patchCount_) * 8, Zemble::ComputeBufferType::Constant);
        levelsBuffer = Zemble::Object::Create<Zemble::ComputeBuffer>(1, 16384, Zemble::ComputeBufferType::Constant);
        idsBuffer = Zemble::Object::Create<Zemble::ComputeBuffer>(1, 16384, Zemble::ComputeBufferType::Constant);
    }
    if (tooManyPatches_ || patchCount_ == 0) return;
    // Culling scheduled for an earlier camera may still be using drawArgs, so it is completed
    // before the counts are reset. Without the reset, counts from that camera could carry over
    // into this one.
    patchCulling.Complete();
    for (int32_t g = 0; g < int32_t(patchMeshes.size()) * 8; ++g) drawArgs[argsStride * g + 1] = 0;
    PrepareCulling(context);
    patchCulling.Schedule();
}

void TerrainLayerRendererCPU::PrepareCulling(PipelineContext& context) {
    TerrainPatchCulling& c = patchCulling;
    c.terrainData = terrainData;
    c.patchCount = patchCount_;
    const bool useMain = Culling::CullingCamera::UsesMainCamera(context);
    Zemble::Camera* camera = Culling::CullingCamera::Get(context);
    c.cameraPosition = Cameras::GetCameraPosition(camera);
    c.patchSize = Zemble::Vector4(float(terrainData->patchSize.x), float(terrainData->patchSize.y), 0, 0);
    c.useBakeInfo = useBakeInfo_ ? 1 : 0;
    c.terrainPosition = PositionOf(layer->layerObject());
    c.terrainSize = Zemble::Vector4(terrainData->terrainSize.x, terrainData->terrainSize.y, terrainData->terrainSize.z, 0);
    c.heightmapResolution = terrainData->heightmap.heightmapResolution;
    c.meshLodCount = meshLodCount;
    c.keywordMask = uint32_t(GetKeywordMask());
    // The planes come from the camera itself when the main camera is used and from the context
    // otherwise; the position comes from the culling camera in both cases.
    std::array<Zemble::Vector4, 6> planes{};
    if (useMain) {
        CameraUtility::GetFrustumPlanes(*camera, planes);
    } else {
        Cameras::CopyFrustumPlanes(context, planes);
    }
    for (int i = 0; i < 6; ++i) frustumPlanes[i] = planes[size_t(i)];
    c.frustumPlanes = frustumPlanes;
    c.patchPositions = patchPositions;
    c.patchHeightRanges = patchHeightRanges;
    c.bakeInfos = bakeInfos;
    c.meshLodTable = meshLodTable;
    c.shaderLodTable = shaderLodTable;
    // These three carry the results back: after Complete, Draw takes instance counts from
    // drawArgs, patch ids from drawPatchIds and LOD levels from patchLevels.
    c.drawArgs = drawArgs;
    c.drawPatchIds = drawPatchIds;
    c.patchLevels = patchLevels;
}

void TerrainLayerRendererCPU::Draw(PipelineContext& context) {
    if (!CanDraw(context)) return;
    EnsureMaterial(context);
    // Runs before the checks below, so the collider is set up even when the grid was refused or no
    // shader is available, and before isDirty is cleared, since it works only while that is set.
    UpdateCollider(nullptr);
    isDirty = false;
    if (tooManyPatches_ || !drawArgs.IsCreated() || !HasDrawableMaterial()) return;
    const bool lightmapped = terrainData->lightmapIndex >= 0;
    if (!lightmapped) SetupMaterial(context, nullptr, false);
    patchCulling.Complete();

    Zemble::CommandBuffer* cmd = Zemble::CommandBufferPool::Get("TerrainLayer");
    cmd->SetBufferData(positionsBuffer.get(), patchPositions.AsReadOnlySpan(), 0, 0, patchCount_);
    cmd->SetBufferData(levelsBuffer.get(), patchLevels.AsReadOnlySpan(), 0, 0, patchLevels.Length());
    cmd->SetGlobalConstantBuffer(positionsBuffer.get(), TerrainShaderID::PatchsPosOSArrayPerDraw, 0, patchCount_ * 8);
    cmd->SetGlobalConstantBuffer(levelsBuffer.get(), TerrainShaderID::PatchsLodLevelArrayPerDraw, 0, 16384);
    cmd->SetGlobalTexture(TerrainShaderID::HeightmapTexture, Zemble::RenderTargetIdentifier(terrainData->heightmap.GetHeightmapTexture()));
    if (terrainData->heightmap.normalmap)
        cmd->SetGlobalTexture(TerrainShaderID::NormalmapTexture, Zemble::RenderTargetIdentifier(terrainData->heightmap.normalmap.get()));
    const Zemble::Vector3 origin = PositionOf(layer->layerObject());
    const Zemble::Vector3 size = terrainData->terrainSize;
    cmd->SetGlobalVector(TerrainShaderID::TerrainPos, Zemble::Vector4(origin.x, origin.y, origin.z, 0));
    cmd->SetGlobalVector(TerrainShaderID::TerrainSize, Zemble::Vector4(size.x, size.y, size.z, 0));
    cmd->SetGlobalVector(TerrainShaderID::PatchSize, Zemble::Vector4(float(terrainData->patchSize.x), float(terrainData->patchSize.y), 0, 0));
    cmd->SetGlobalInt(TerrainShaderID::HeightmapResoulution, terrainData->heightmap.heightmapResolution);

    constexpr int32_t perDraw = TerrainCore::MaxPatchVectorsPerDraw;
    std::vector<Int4> ids(static_cast<size_t>(perDraw));
    for (int32_t i = 0; i < int32_t(patchMeshes.size()); ++i) {
        // The bits of k choose the keywords: 5 is binary 101, normal map and hole. Counting down
        // ends at 0, and the keywords are set before an empty group is skipped, so all three are
        // off after the loop.
        for (int32_t k = 7; k >= 0; --k) {
            cmd->SetGlobalInt(TerrainShaderID::PatchIdOffset, 0);
            auto keyword = [&](const char* name, bool on) { on ? cmd->EnableShaderKeyword(name) : cmd->DisableShaderKeyword(name); };
            keyword(TerrainKeyword::ENABLE_TERRAIN_NORMALMAP, k & 1);
            keyword(TerrainKeyword::ENABLE_TERRAIN_MASKMAP, k & 2);
            keyword(TerrainKeyword::ENABLE_TERRAIN_HOLE, k & 4);
            const int32_t g = k + 8 * i;
            const int32_t h = int32_t(drawArgs[argsStride * g + 1]);
            if (h <= 0) continue;
            cmd->EnableShaderKeyword(TerrainKeyword::ENABLE_TERRAIN_CBUFFER);
            for (int32_t v = 0; v < perDraw; ++v) ids[size_t(v)] = drawPatchIds[g * perDraw + v];
            cmd->SetBufferData(idsBuffer.get(), std::span<const Int4>(ids), 0, 0, perDraw);
            cmd->SetGlobalConstantBuffer(idsBuffer.get(), TerrainShaderID::PatchIdsPerDraw, 0, 16384);
            for (int32_t n = 0; n < h; ++n) {
                // Four patch ids share one vector, so n = 6 reads ids[1][2]. The count h must not
                // exceed patchCount_, or the writes would run past instanceMatrices, which
                // BuildGrid sized.
                const int32_t q = ids[size_t(n / 4)][n % 4];
                const Zemble::Vector2 at = patchPositions[q];
                // Patch positions are relative to the terrain, hence the added origin. The ground
                // height is not part of the matrix; y is the origin's alone.
                instanceMatrices[size_t(n)] = Zemble::Matrix4x4::Translate(Zemble::Vector3(origin.x + at.x, origin.y, origin.z + at.y));
            }
            const Zemble::MaterialPropertyBlock* block = &propertyBlock;
            if (lightmapped) {
                SetupMaterial(context, nullptr, false);
                Zemble::MaterialPropertyBlock& own = drawPropertyBlocks[g];
                own = propertyBlock;
                probePositions.clear();
                for (int32_t n = 0; n < h; ++n) probePositions.push_back(instanceMatrices[size_t(n)].GetPosition());
                LightProbeUtility::ApplyLightProbe(probePositions, own);
                block = &own;
            }
            // The engine draws at most 1023 instances at once: larger draws go in chunks, each
            // telling the shader where its instances start in the draw's id list.
            for (int32_t start = 0; start < h; start += kMaxInstancesPerDraw) {
                // With a limit of 1023, 2500 patches go out as 1023, 1023 and 454 instances at
                // offsets 0, 1023 and 2046. The first chunk relies on the offset having been reset
                // to 0 at the top of the pass.
                const int32_t count = std::min(kMaxInstancesPerDraw, h - start);
                if (start > 0) cmd->SetGlobalInt(TerrainShaderID::PatchIdOffset, start);
                cmd->DrawMeshInstanced(patchMeshes[size_t(i)].get(), 0, material.get(), 0,
                                       std::span<const Zemble::Matrix4x4>(instanceMatrices.data() + start, size_t(count)), count, block);
            }
        }
    }
    if (context.renderContext) context.renderContext->ExecuteCommandBuffer(*cmd);
    Zemble::CommandBufferPool::Release(cmd);
}

void TerrainLayerRendererCPU::Release() {
    // The culling goes first because it holds handles to the arrays freed below.
    patchCulling.Dispose();
    Free(patchPositions);
    Free(patchHeightRanges);
    Free(bakeInfos);
    Free(meshLodTable);
    Free(shaderLodTable);
    Free(frustumPlanes);
    Free(drawArgs);
    Free(drawPatchIds);
    Free(patchLevels);
    FreeBuffer(positionsBuffer);
    FreeBuffer(levelsBuffer);
    FreeBuffer(idsBuffer);
    // With a count of 0 BeginCamera schedules nothing until a rebuild has filled the arrays again.
    patchCount_ = 0;
}

void TerrainLayerRendererCPU::Dispose() {
    TerrainLayerRenderer::Dispose();
    Release();
}

} // namespace Vesk::Rendering::SRP::Terrain
