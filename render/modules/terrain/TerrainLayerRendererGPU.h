#pragma once
// The GPU patch path: the patch grid in buffers, two kernels that reset the draw arguments and
// cull and grade every patch, one indirect draw per mesh level and shader variant. Nothing is
// read back.
#include <vector>

#include "platform/engine/assets/ComputeBuffer.h"
#include "platform/engine/core/Ref.h"
#include "render/modules/terrain/TerrainLayerRenderer.h"

namespace Vesk::Rendering::SRP::Terrain {

class TerrainLayerRendererGPU : public TerrainLayerRenderer {
public:
    // The patch buffers hold one entry a patch and the visible ids one a patch and draw (up to
    // 48 draws): a 512 x 512 grid, 8 km of 16 m patches, is the most this path lays out.
    static constexpr int32_t kMaxPatches = 512 * 512;

    using TerrainLayerRenderer::TerrainLayerRenderer;
    ~TerrainLayerRendererGPU() override;

    Zemble::Ref<Zemble::ComputeBuffer> bakeInfoBuffer, positionsBuffer, levelsBuffer, idsBuffer, drawArgs;
    int32_t argsStride = 5;
    std::vector<uint32_t> argsData;

    int32_t patchCount() const { return patchCount_; }
    bool CanDraw(PipelineContext& context);
    void Draw(PipelineContext& context) override;
    void Dispose() override;

    void BuildGrid(PipelineContext& context);
    void BuildArgs();
    void ClearArgs(PipelineContext& context);
    void CullPatches(PipelineContext& context);
    void DrawPatches(PipelineContext& context);
    void Release();

private:
    Zemble::ComputeShader* CullingShader(PipelineContext& context) const;
    int32_t patchCount_ = 0;
};

} // namespace Vesk::Rendering::SRP::Terrain
