#pragma once
// Instanced detail draws from the CPU: the culling pass delivers visibility and LOD buckets,
// visible instances are packed into batches of at most 511 matrices that never mix buckets.
#include <array>
#include <vector>

#include "platform/engine/math/Matrix4x4.h"
#include "render/modules/terrain/TerrainDetailCullings.h"
#include "render/modules/terrain/TerrainDetailRenderer.h"

namespace Vesk::Rendering::SRP::Terrain {

struct LodBucket {
    int32_t meshLod = 0;
    int32_t shaderLod = 0;
    std::vector<int32_t> instances;
};

struct BatchItem {
    int32_t meshLod = 0;
    int32_t shaderLod = 0;
    int32_t count = 0;
    std::array<Zemble::Matrix4x4, 511> matrices;
};

class TerrainDetailRendererCPU : public TerrainDetailRenderer, public ITerrainDetailObserver {
public:
    static constexpr int32_t MaxBatchSize = 511;

    TerrainDetailRendererCPU(TerrainDetailObj& obj, SRPTerrainData& data);
    ~TerrainDetailRendererCPU() override;

    std::array<int32_t, 3> passIndices{0, 0, 0};
    std::array<Zemble::Ref<Zemble::Mesh>, 3> lodMeshes;
    bool isDisposed = false;
    int32_t cullingHandle = -1;
    std::array<LodBucket, 9> buckets;
    std::vector<std::unique_ptr<BatchItem>> batches;
    int32_t batchCount = 0;

    void MarkDirty() override;
    void BeginCamera(PipelineContext& context) override;
    void Draw(PipelineContext& context) override;
    void Dispose() override;
    void Setup(PipelineContext& context);
    int32_t OnCullingInvoke(Zemble::NativeList<Zemble::Vector3>& results, int32_t start, int32_t count) override;
    int32_t RebuildBatches();
};

} // namespace Vesk::Rendering::SRP::Terrain
