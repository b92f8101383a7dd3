/*
 * Builds and releases the render side of a terrain asset and answers height queries from its
 * heightmap. BuildLayers and BuildDetails hand this object to each layer, the two release methods
 * undo them, and Dispose runs both releases and also drops the splats and the heightmap texture.
 */
#include "render/modules/terrain/SRPTerrainData.h"

#include <cmath>

#include "render/modules/terrain/TerrainDetailRenderer.h"
#include "render/modules/terrain/TerrainLayerRenderer.h"
#include "render/modules/terrain/Terrains.h"

namespace Vesk::Rendering::SRP::Terrain {

void SRPTerrainData::RegisterType() {
    using SO = Zemble::ScriptableObject;
    if (SO::FindType(kTypeName)) return;
    using D = SRPTerrainData;
    SO::RegisterType<D>(kTypeName, {SO::MakeField("version", &D::version), SO::MakeField("overrideMaterial", &D::overrideMaterial),
                                    SO::MakeField("detailLayers", &D::detailLayers), SO::MakeField("heightmap", &D::heightmap),
                                    SO::MakeField("drawDrivenType", &D::drawDrivenType),
                                    SO::MakeField("terrainSize", &D::terrainSize), SO::MakeField("patchSize", &D::patchSize),
                                    SO::MakeField("terrainSplats", &D::terrainSplats), SO::MakeField("terrainLayers", &D::terrainLayers),
                                    SO::MakeField("lightmapIndex", &D::lightmapIndex),
                                    SO::MakeField("lightmapScaleOffset", &D::lightmapScaleOffset),
                                    SO::MakeField("patchBakeInfos", &D::patchBakeInfos)});
}

void SRPTerrainData::OnEnable() {
    // A new asset has no bake information yet; the patch paths index entry 0.
    if (patchBakeInfos.empty()) patchBakeInfos.push_back(PatchBakeInfo{});
}

void SRPTerrainData::OnDisable() { Dispose(); }

void SRPTerrainData::BuildLayers() {
    terrainSplats.MarkDirty();
    for (TerrainLayer& layer : terrainLayers) layer.CreateRenderer(*this);
}

void SRPTerrainData::ReleaseLayers() {
    for (TerrainLayer& layer : terrainLayers) layer.ReleaseRenderer();
}

void SRPTerrainData::BuildDetails() {
    // Comes before the layers spawn and the pass is added, since the pass culls nothing until it
    // is initialized.
    terrainDetailCullings.Initialize();
    Terrains::Instance().AddCullingPass(&terrainDetailCullings);
    for (TerrainDetailLayer& layer : detailLayers) layer.Spawn(*this);
}

void SRPTerrainData::ReleaseDetails() {
    // Renderers go first, while the pass they are registered with still exists; its native
    // containers are freed last.
    for (TerrainDetailLayer& layer : detailLayers) layer.Despawn();
    Terrains::Instance().RemoveCullingPass(&terrainDetailCullings);
    terrainDetailCullings.Dispose();
}

void SRPTerrainData::Dispose() {
    terrainSplats.Release();
    ReleaseLayers();
    ReleaseDetails();
    heightmap.ReleaseTexture();
}

float SRPTerrainData::GetHeight(float x, float z, bool interpolate) {
    heightmap.EnsureHeights();
    const float r = float(heightmap.heightmapResolution);
    // Truncated toward zero; kept inside the int range first (GetSample clamps the rest).
    auto index = [r](float position, float size) {
        // With a resolution of 512, a size of 1000 and a position of 250, v is 128.
        const float v = r / size * position;
        // Only NaN differs from itself. A zero size at position 0 yields it (infinity times 0),
        // and converting NaN to an integer is undefined.
        if (!(v == v)) return int32_t(0);
        return int32_t(std::fmax(-1.0f, std::fmin(v, r)));
    };
    auto h = [&](float px, float pz) { return heightmap.GetSample(index(px, terrainSize.x), index(pz, terrainSize.z)) * terrainSize.y; };
    if (!interpolate) return h(x, z);
    const float x0 = std::floor(x), x1 = std::ceil(x), z0 = std::floor(z), z1 = std::ceil(z);
    const float ha = h(x0, z0);
    // A whole x makes a and c below the same point, and a whole z does so for a and b. The cross
    // product would then be zero and the division 0/0, so these cases return early.
    if (x0 == x1 && z0 == z1) return ha;
    const float hb = h(x0, z1), hc = h(x1, z0);
    if (x0 == x1) return ha + (hb - ha) * (z - z0);
    if (z0 == z1) return ha + (hc - ha) * (x - x0);
    const Zemble::Vector3 a(x0, ha, z0), b(x0, hb, z1), c(x1, hc, z0);
    const Zemble::Vector3 n = Zemble::Vector3::Cross(b - a, c - a);
    // Solves the plane equation for y. With ha 10, hb 12 and hc 14, the middle of the cell gives
    // 10 + 0.5 x 4 + 0.5 x 2 = 13.
    return (Zemble::Vector3::Dot(n, a) - n.x * x - n.z * z) / n.y;
}

} // namespace Vesk::Rendering::SRP::Terrain
