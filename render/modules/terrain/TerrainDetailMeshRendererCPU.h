#pragma once
// Details as game objects: one instance of the template per position, under the terrain
// object. For few instances or devices without instancing.
#include <vector>

#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Ref.h"
#include "render/modules/terrain/TerrainDetailRenderer.h"

namespace Vesk::Rendering::SRP::Terrain {

class TerrainDetailMeshRendererCPU : public TerrainDetailRenderer {
public:
    using TerrainDetailRenderer::TerrainDetailRenderer;

    std::vector<Zemble::Ref<Zemble::GameObject>> spawnedObjects;

    void Draw(PipelineContext& context) override;
    // Destroys the spawned objects: a despawned renderer leaves nothing behind.
    void Dispose() override;

private:
    void DestroySpawned();
};

} // namespace Vesk::Rendering::SRP::Terrain
