#pragma once
// The CPU patch path: the terrain as a grid of square patches, culled and graded by a job
// scheduled at camera begin and collected at the terrain draw, drawn as one instanced draw per
// mesh level and shader variant (draw = variant + 8 x mesh-LOD index).
#include <map>
#include <vector>

#include "platform/engine/assets/ComputeBuffer.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/math/Matrix4x4.h"
#include "render/modules/terrain/TerrainCore.h"
#include "render/modules/terrain/TerrainLayerRenderer.h"
#include "render/modules/terrain/TerrainPatchCulling.h"

namespace Vesk::Rendering::SRP::Terrain {

class TerrainLayerRendererCPU : public TerrainLayerRenderer {
public:
    // Patch levels and per-draw ids are 1024 four-int vectors.
    static constexpr int32_t kMaxPatches = 4 * TerrainCore::MaxPatchVectorsPerDraw;
    // The engine draws at most this many instances at once.
    static constexpr int32_t kMaxInstancesPerDraw = 1023;

    using TerrainLayerRenderer::TerrainLayerRenderer;
    ~TerrainLayerRendererCPU() override;

    TerrainPatchCulling patchCulling;
    Zemble::NativeArray<Zemble::Vector2> patchPositions;
    Zemble::NativeArray<Zemble::Vector2> patchHeightRanges;
    Zemble::NativeArray<PatchBakeInfo> bakeInfos;
    Zemble::NativeArray<Zemble::Vector4> meshLodTable;
    Zemble::NativeArray<Zemble::Vector4> shaderLodTable;
    Zemble::NativeArray<Zemble::Vector4> frustumPlanes;
    int32_t argsStride = 5;
    Zemble::NativeArray<uint32_t> drawArgs;
    Zemble::NativeArray<Int4> drawPatchIds;
    Zemble::NativeArray<Int4> patchLevels;
    std::vector<Zemble::Matrix4x4> instanceMatrices;
    Zemble::Ref<Zemble::ComputeBuffer> positionsBuffer, levelsBuffer, idsBuffer;
    std::map<int32_t, Zemble::MaterialPropertyBlock> drawPropertyBlocks;
    std::vector<Zemble::Vector3> probePositions;

    int32_t patchCount() const { return patchCount_; }
    // Bake information is used: the settings ask for it and the asset has one entry a patch.
    bool usesBakeInfo() const { return useBakeInfo_; }

    bool CanDraw(PipelineContext& context);
    void BeginCamera(PipelineContext& context) override;
    void Draw(PipelineContext& context) override;
    void Dispose() override;

    void BuildGrid(PipelineContext& context);
    void BuildArgs();
    void PrepareCulling(PipelineContext& context);
    void Release();

private:
    int32_t columns_ = 0, rows_ = 0, patchCount_ = 0;
    bool useBakeInfo_ = false;
    bool tooManyPatches_ = false;
};

} // namespace Vesk::Rendering::SRP::Terrain
