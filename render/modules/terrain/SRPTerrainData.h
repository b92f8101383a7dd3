#pragma once
// The terrain asset: heights, splats, patch grid and the layers built from them while a terrain
// component shows it.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/assets/Material.h"
#include "platform/engine/assets/ScriptableObject.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/math/Vector2Int.h"
#include "platform/engine/math/Vector3.h"
#include "platform/engine/math/Vector4.h"
#include "render/modules/terrain/PatchBakeInfo.h"
#include "render/modules/terrain/TerrainCore.h"
#include "render/modules/terrain/TerrainDetailCullings.h"
#include "render/modules/terrain/TerrainDetailLayer.h"
#include "render/modules/terrain/TerrainHeightmap.h"
#include "render/modules/terrain/TerrainLayer.h"
#include "render/modules/terrain/TerrainSplats.h"

namespace Vesk::Rendering::SRP::Terrain {

class SRPTerrainData : public Zemble::ScriptableObject {
public:
    static constexpr const char* kTypeName = "SRPTerrainData";
    static void RegisterType();

    // Declared first so it outlives the detail renderers that unregister from it.
    TerrainDetailCullings terrainDetailCullings;
    std::string version;
    Zemble::Ref<Zemble::Material> overrideMaterial;
    std::vector<TerrainDetailLayer> detailLayers;
    TerrainHeightmap heightmap;
    TerrainDrawDrivenType drawDrivenType = TerrainDrawDrivenType::GPUDriven;
    Zemble::Vector3 terrainSize{1000, 600, 1000};
    Zemble::Vector2Int patchSize{32, 32};
    TerrainSplats terrainSplats;
    std::vector<TerrainLayer> terrainLayers;
    int32_t lightmapIndex = -1;
    Zemble::Vector4 lightmapScaleOffset{0, 0, 0, 0};
    std::vector<PatchBakeInfo> patchBakeInfos;
    Zemble::Ref<Zemble::GameObject> terrainObject;

    void BuildLayers();
    void ReleaseLayers();
    void BuildDetails();
    void ReleaseDetails();
    void Dispose();
    // Height in world units at (x, z), world units from the terrain origin. Interpolated, the
    // plane through the samples at (x0, z0), (x0, z1) and (x1, z0); on a whole-number x or z
    // that plane's limit (the edge between the samples), so the result is always finite.
    float GetHeight(float x, float z, bool interpolate);

protected:
    void OnEnable() override;
    void OnDisable() override;
};

} // namespace Vesk::Rendering::SRP::Terrain
