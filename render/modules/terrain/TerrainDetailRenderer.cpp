/*
 * Prepares what the detail renderers share: it checks the template, builds one world matrix per
 * instance, chooses LOD counts and sets up light probe and effect state. BuildInstances works
 * through the detail object, which may reorder its lists, and then copies the tile arrays and
 * walks the sorted positions. Derived renderers check IsValid before building and draw from the
 * members filled here.
 */
#include "render/modules/terrain/TerrainDetailRenderer.h"

#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/math/Quaternion.h"
#include "platform/engine/render/CommandBuffer.h"
#include "platform/engine/render/MeshFilter.h"
#include "platform/engine/render/MeshRenderer.h"
#include "render/modules/terrain/SRPTerrainData.h"
#include "render/modules/terrain/TerrainDetailObj.h"
#include "render/modules/terrain/TerrainEffects.h"
#include "render/modules/terrain/TerrainKeyword.h"
#include "render/pipeline/frame/BoundsUtility.h"
#include "render/pipeline/frame/LightProbeUtility.h"

namespace Vesk::Rendering::SRP::Terrain {

TerrainDetailRenderer::TerrainDetailRenderer(TerrainDetailObj& obj, SRPTerrainData& data) : detailObj(&obj), terrainData(&data) {}

Zemble::MeshRenderer* TerrainDetailRenderer::TemplateRenderer() const {
    return detailObj && detailObj->prefab ? detailObj->prefab->GetComponentInChildren<Zemble::MeshRenderer>(true) : nullptr;
}

bool TerrainDetailRenderer::IsValid() const {
    if (!detailObj || detailObj->positions.empty() || !detailObj->prefab || !detailObj->HasInstanceLists()) return false;
    Zemble::MeshRenderer* r = TemplateRenderer();
    if (!r || !r->sharedMaterial()) return false;
    auto* filter = r->gameObject()->GetComponent<Zemble::MeshFilter>();
    return filter && filter->sharedMesh;
}

// Needs IsValid to hold: the rotation and scale lists are indexed below without a length check.
void TerrainDetailRenderer::BuildInstances(PipelineContext&, bool storeTileIndex, int32_t tileSize) {
    TerrainDetailObj& obj = *detailObj;
    // Heights must be settled before BuildTiles, which caches the world positions and clears the
    // dirty flag this call depends on.
    obj.SnapToTerrain();
    Zemble::MeshRenderer* r = TemplateRenderer();
    if (!r) return;
    material = r->sharedMaterial();
    if (material) material->SetEnableInstancing(true);
    auto* filter = r->gameObject()->GetComponent<Zemble::MeshFilter>();
    meshLod0 = filter ? filter->sharedMesh : Zemble::Ref<Zemble::Mesh>();
    meshLod1 = obj.meshLod1;
    meshLod2 = obj.meshLod2;
    boundsExtents = r->bounds().extents;
    const Zemble::Transform* t = obj.prefab->transform();
    const Zemble::Vector3 e = t->localRotation().eulerAngles(), k = t->localScale();
    obj.BuildTiles(tileSize);
    tileBornIndices = obj.ownTilesBornIndices;
    tilePositions = obj.ownTilesPositions;
    tileCounters = obj.ownTilesCounters;
    tileBounds = BoundsUtility::BoundsOfPoints(tilePositions);
    instanceMatrices.clear();
    const std::vector<Zemble::Vector3>& world = obj.PositionsWS();
    instanceMatrices.reserve(world.size());
    for (size_t i = 0; i < world.size(); ++i) {
        const Zemble::Vector3& p = world[i];
        const Zemble::Quaternion rotation = Zemble::Quaternion::Euler(e.x, e.y + obj.rotaionsOffsetY[i], e.z);
        const float s = obj.scales[i];
        const Zemble::Vector3 scale(k.x * s, k.y * s, k.z * s);
        Zemble::Matrix4x4 m;
        if (!obj.needNormal) {
            m = Zemble::Matrix4x4::TRS(p, rotation, scale);
        } else {
            // Applied to a vertex, this rotates first, then scales, and tilts to the ground normal
            // last. The scale therefore acts along the ground's axes, while the branch above
            // scales along the template's own axes.
            const Zemble::Quaternion up = Zemble::Quaternion::FromToRotation(Zemble::Vector3::up, obj.GetNormal(p));
            m = Zemble::Matrix4x4::TRS(p, up, scale) * Zemble::Matrix4x4::Rotate(rotation);
        }
        if (storeTileIndex) {
            const int32_t tile = obj.GetTileIndex(int32_t(i));
            // The corner element of a TRS matrix is 1, so it can carry the tile index along with
            // the instance. Such a matrix is no longer a plain transform until the 1 is put back,
            // so the renderers that use the matrices directly on the CPU side pass false.
            if (tile != -1) m.m33 = float(tile);
        }
        instanceMatrices.push_back(m);
    }
}

// Returns the number of mesh and shader levels in use. With a mesh threshold of 200, 199 instances
// get one mesh level, and 200 get three if both extra meshes are set; meshLod2 without meshLod1
// still counts as one. The instance count comes from positionsWS, so it is 0 until that cache is
// filled.
std::pair<int32_t, int32_t> TerrainDetailRenderer::GetLodCounts(const MeshLod& meshLod, const ShaderLod& shaderLod) const {
    const int32_t n = detailObj ? int32_t(detailObj->positionsWS.size()) : 0;
    int32_t meshLevels = 1;
    if (meshLod.useMeshLod && n >= meshLod.useThresholdCount) {
        if (!meshLod1) meshLevels = 1;
        else if (meshLod2) meshLevels = 3;
        else meshLevels = 2;
    }
    const int32_t shaderLevels = shaderLod.useShaderLod && n >= shaderLod.useThresholdCount ? 3 : 1;
    return {meshLevels, shaderLevels};
}

void TerrainDetailRenderer::SetupLightProbe() {
    // Cleared first so that values from an earlier call do not stay. One probe position, the spawn
    // origin, serves the whole detail object.
    propertyBlock.Clear();
    LightProbeUtility::ApplyLightProbe(detailObj ? detailObj->spwanOrignalPosWS : Zemble::Vector3(), propertyBlock);
}

void TerrainDetailRenderer::ApplyEffects(Zemble::CommandBuffer& cmd) {
    // Switched off first, so the keyword does not stay on from earlier use when no touch effect is
    // collected.
    cmd.DisableShaderKeyword(TerrainKeyword::ENABLE_TERRAIN_EFFECT_TOUCH);
    thread_local std::vector<ITerrainEffect*> touches;
    touches.clear();
    TerrainEffects::Instance().CollectByType(TerrainEffectType::Touch, touches);
    for (ITerrainEffect* effect : touches) effect->Apply(cmd);
    // The list is thread_local and outlives the call; clearing it keeps the capacity but drops the
    // effect pointers.
    touches.clear();
}

} // namespace Vesk::Rendering::SRP::Terrain
