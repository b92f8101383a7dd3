/*
 * Draws details by keeping real game objects in the scene: Draw turns the instance matrices into
 * copies of the template, and later calls return early until MarkDirty asks for a rebuild. The
 * matrices come from BuildInstances in the base class. The copies stay in spawnedObjects until the
 * next rebuild or Dispose destroys them.
 */
#include "render/modules/terrain/TerrainDetailMeshRendererCPU.h"

#include "platform/engine/core/Object.h"
#include "platform/engine/core/Transform.h"
#include "render/modules/terrain/SRPTerrainData.h"
#include "render/modules/terrain/TerrainDetailObj.h"
#include "render/pipeline/frame/PipelineContext.h"

namespace Vesk::Rendering::SRP::Terrain {

void TerrainDetailMeshRendererCPU::DestroySpawned() {
    for (auto& go : spawnedObjects)
        if (go) Zemble::Object::DestroyImmediate(go.get());
    spawnedObjects.clear();
}

void TerrainDetailMeshRendererCPU::Draw(PipelineContext& context) {
    if (context.terrainSetting && context.terrainSetting->detail.analyze.off) return;
    // An invalid template leaves isDirty set, so the build is tried again on the next Draw.
    if (!isDirty || !IsValid()) return;
    const int32_t tile = context.terrainSetting ? context.terrainSetting->detail.cpuSetting.densityCulling.tileSize : 4;
    BuildInstances(context, false, tile);
    DestroySpawned();
    // Read after BuildInstances, which may sort the positions by tile; world[i] and
    // instanceMatrices[i] then describe the same instance.
    const std::vector<Zemble::Vector3>& world = detailObj->PositionsWS();
    Zemble::Transform* parent = terrainData->terrainObject ? terrainData->terrainObject->transform() : nullptr;
    for (size_t i = 0; i < world.size() && i < instanceMatrices.size(); ++i) {
        auto* go = Zemble::Object::Instantiate(detailObj->prefab.get());
        if (!go) continue;
        go->transform()->SetPosition(world[i]);
        // The matrix already combines both scales: a template scale of 2 and an instance scale of
        // 1.5 give 3 here.
        go->transform()->SetLocalScale(instanceMatrices[i].lossyScale());
        go->transform()->SetLocalRotation(instanceMatrices[i].rotation());
        if (parent) go->transform()->SetParent(parent, true);
        spawnedObjects.emplace_back(go);
    }
    isDirty = false;
}

void TerrainDetailMeshRendererCPU::Dispose() { DestroySpawned(); }

} // namespace Vesk::Rendering::SRP::Terrain
