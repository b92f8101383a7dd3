#pragma once
// One drawable layer of a terrain: the scene object standing for it, its splat id, control and
// hole textures, and the renderer its draw type picks.
#include <memory>
#include <string>

#include "platform/engine/assets/Texture.h"
#include "platform/engine/core/ComponentRegistry.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/render/RenderTexture.h"
#include "render/modules/terrain/TerrainCore.h"

namespace Vesk::Rendering::SRP::Terrain {

class SRPTerrainData;
class TerrainLayerRenderer;

class TerrainLayer {
public:
    std::string layerPath;  // names from the scene root down, joined by "/"
    Zemble::Ref<Zemble::Texture> splatIdTexture;
    Zemble::Ref<Zemble::Texture> splatControlTexture;
    Zemble::Ref<Zemble::Texture> maskTexture;  // hole mask
    float terrainTransition = 0.5f;
    TerrainDrawDrivenType drawDrivenType = TerrainDrawDrivenType::None;
    std::shared_ptr<TerrainLayerRenderer> terrainRenderer;
    Zemble::Ref<Zemble::GameObject> _layerObject;
    // Targets of the painting tools; not used at run time.
    Zemble::Ref<Zemble::RenderTexture> splatControlRT, splatIDRT, maskRT;

    // Looked up by path among the active objects when not cached.
    Zemble::GameObject* layerObject();
    void SetLayerObject(Zemble::GameObject* object);

    void CreateRenderer(SRPTerrainData& terrainData);
    void ReleaseRenderer();
};
// Stored: the path, the three textures, the transition and the draw type (a number).
ZEMBLE_RECORD(TerrainLayer, ZEMBLE_MEMBER(layerPath), ZEMBLE_MEMBER(splatIdTexture), ZEMBLE_MEMBER(splatControlTexture),
              ZEMBLE_MEMBER(maskTexture), ZEMBLE_MEMBER(terrainTransition), ZEMBLE_MEMBER(drawDrivenType))

} // namespace Vesk::Rendering::SRP::Terrain
