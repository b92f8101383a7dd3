#pragma once
// Detail culling on the GPU: per camera, kernels reset the arguments and tile counters and
// cull and bucket every instance (on the async compute queue where there is one); nine
// indirect draws in the same camera consume the result.
#include <array>
#include <vector>

#include "platform/engine/assets/ComputeBuffer.h"
#include "platform/engine/core/Ref.h"
#include "render/modules/terrain/TerrainDetailRenderer.h"

namespace Vesk::Rendering::SRP::Terrain {

class TerrainDetailRendererGPU : public TerrainDetailRenderer {
public:
    using TerrainDetailRenderer::TerrainDetailRenderer;
    ~TerrainDetailRendererGPU() override;

    std::array<int32_t, 3> passIndices{0, 0, 0};
    std::array<Zemble::Ref<Zemble::Mesh>, 3> lodMeshes;
    Zemble::Ref<Zemble::ComputeBuffer> matrixBuffer, visibleIndexBuffer, drawArgs, tileBornBuffer, tilePositionBuffer, tileCounterBuffer, flagBuffer;
    int32_t argsStride = 5;
    std::vector<uint32_t> argsData;
    bool isCulled = false;

    bool CanCull(PipelineContext& context);
    void BeginCamera(PipelineContext& context) override;
    void Draw(PipelineContext& context) override;
    void Dispose() override { ReleaseBuffers(); }
    void Rebuild(PipelineContext& context);
    void ClearArgs(PipelineContext& context, Zemble::CommandBuffer& cmd);
    void CullDetails(PipelineContext& context, Zemble::CommandBuffer& cmd);
    void DrawDetails(PipelineContext& context, Zemble::CommandBuffer& cmd);
    void ReleaseBuffers();
    int32_t instanceCount() const { return int32_t(instanceMatrices.size()); }
};

} // namespace Vesk::Rendering::SRP::Terrain
