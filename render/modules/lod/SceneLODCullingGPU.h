#pragma once
// The GPU-driven scene LOD culling: one record per renderer uploaded once per rebuild; each
// time the last answer is back, a compute dispatch for the current camera picks a level per
// renderer (negative: culled), read back asynchronously and applied on the main thread in
// budgeted passes.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/engine/assets/ComputeBuffer.h"
#include "platform/engine/assets/ComputeShader.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/render/AsyncReadbackRequest.h"
#include "render/modules/lod/CullingObjectDataCS.h"
#include "render/modules/lod/SceneLodCulling.h"
#include "render/modules/lod/VisibleObjectDataCS.h"

namespace Vesk::Rendering::SRP::LOD {

class SceneLODCullingGPU : public SceneLodCulling {
public:
    enum class CullingState : int32_t { WaitCulling = 0, InCullingAndWaitReadback = 1, StopCulling = 2 };

    SceneLODCullingGPU(Zemble::GameObject* root, SceneLODsData* data, SceneLodMeshPool* meshPool);
    ~SceneLODCullingGPU() override;

    std::vector<LODRenderer> renderers;
    std::vector<CullingBounds> boundsList;
    std::vector<CullingObjectDataCS> objectData;
    std::vector<VisibleObjectDataCS> visibleData;
    Zemble::Ref<Zemble::ComputeBuffer> objectBuffer;
    Zemble::Ref<Zemble::ComputeBuffer> visibleBuffer;
    int32_t kernelIndex = 0;
    CullingState state = CullingState::WaitCulling;
    int32_t applyCursor = 0;
    std::vector<VisibleObjectDataCS> readbackArray;
    // The larger render side the thresholds were worked out for (0: not yet).
    int32_t thresholdRenderSize = 0;

    void Cull(PipelineContext& context) override;
    void Restore() override;
    void Dispose() override;

    void OnReadback(const Zemble::AsyncReadbackRequest& request);

    // The culling shader of settings that name none: content cannot carry the engine's
    // culling kernel, so the LOD module hands in the reference one at start.
    static void SetDefaultCullingShader(Zemble::ComputeShader* shader);
    static Zemble::ComputeShader* defaultCullingShader();

private:
    // False when the data no longer matches and the object disposed itself.
    bool Prepare(PipelineContext& context);
    void Dispatch(PipelineContext& context);
    void ApplyResults(PipelineContext& context);
    void ReleaseBuffers();
    void BuildThresholds(int32_t renderSize, float screenSizeMulFactor);
    static bool DescribesMain(const PipelineContext& context);
    static int32_t RenderSizeFor(const PipelineContext& context);

    bool warnedNoShader_ = false;
    // Read-backs arriving after this object is gone find the token empty.
    std::shared_ptr<SceneLODCullingGPU*> alive_;
};

} // namespace Vesk::Rendering::SRP::LOD
