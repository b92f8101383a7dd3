#pragma once
// The baked-mesh layer path: draws the layer object's own mesh with the terrain material and
// keeps the engine from drawing it a second time.
#include <cstdint>
#include <vector>

#include "platform/engine/core/Ref.h"
#include "platform/engine/render/MeshRenderer.h"
#include "platform/engine/render/ReflectionProbe.h"
#include "render/modules/terrain/TerrainLayerRenderer.h"

namespace Vesk::Rendering::SRP::Terrain {

class TerrainLayerMeshRendererCPU : public TerrainLayerRenderer {
public:
    using TerrainLayerRenderer::TerrainLayerRenderer;

    uint32_t savedRenderingLayerMask = 0;  // 0: nothing saved
    Zemble::Ref<Zemble::MeshRenderer> meshRenderer;
    std::vector<Zemble::ReflectionProbeBlendInfo> probeBlendInfos;

    void Draw(PipelineContext& context) override;
    void Dispose() override;
    void ApplyLightmap(Zemble::MeshRenderer* renderer) override;
    void ApplyReflectionProbes(PipelineContext& context, Zemble::MeshRenderer* renderer) override;
    void UpdateCollider(Zemble::Mesh* mesh) override;
};

} // namespace Vesk::Rendering::SRP::Terrain
