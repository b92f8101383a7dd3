#pragma once
// The CPU-driven scene LOD culling: a job computes one screen size per renderer for the main
// camera into the back buffer; the main thread applies the front buffer round-robin, a few
// visible renderers per frame, hiding and switching levels.
#include <array>
#include <cstdint>
#include <vector>

#include "platform/engine/jobs/JobHandle.h"
#include "platform/engine/jobs/NativeArray.h"
#include "platform/engine/math/Vector3.h"
#include "platform/engine/math/Vector4.h"
#include "render/modules/lod/SceneLodCulling.h"

namespace Vesk::Rendering::SRP::LOD {

class SceneLODCullingCPU : public SceneLodCulling {
public:
    SceneLODCullingCPU(Zemble::GameObject* root, SceneLODsData* data, SceneLodMeshPool* meshPool);
    ~SceneLODCullingCPU() override;

    int32_t applyCursor = 0;
    int32_t frontBuffer = 0;
    Zemble::NativeArray<Zemble::Vector3> cornerOffsets;
    Zemble::NativeArray<Zemble::Vector4> planes;
    Zemble::JobHandle jobHandle;
    bool jobRunning = false;
    bool isReleased = false;
    std::vector<Zemble::NativeArray<float>> screenSizes;
    Zemble::NativeArray<CullingBounds> bounds;
    std::vector<LODRenderer> renderers;
    int32_t delayCounter = 0;

    void Init();
    void Cull(PipelineContext& context) override;
    void Restore() override;
    void Dispose() override;
    // Once: waits for a running job, then frees the native arrays.
    void ReleaseNative();

private:
    void Schedule(PipelineContext& context);
    void ApplyFrontBuffer(PipelineContext& context);
};

} // namespace Vesk::Rendering::SRP::LOD
