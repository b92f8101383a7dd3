/*
 * Spawns and despawns a layer's detail objects around the scene object it is tied to. The object
 * is cached and found again by its hierarchy path when the reference is empty; Spawn takes the
 * origin and the covered area from it and passes both to every detail object.
 */
#include "render/modules/terrain/TerrainDetailLayer.h"

#include "platform/engine/core/Transform.h"
#include "platform/engine/render/MeshRenderer.h"
#include "render/modules/terrain/SRPTerrain.h"
#include "render/modules/terrain/TerrainLayerObjectProxy.h"
#include "render/modules/terrain/TerrainUtility.h"

namespace Vesk::Rendering::SRP::Terrain {

Zemble::GameObject* TerrainDetailLayer::layerObject() {
    if (!_layerObject) _layerObject = Zemble::GameObject::Find(layerPath);
    return _layerObject.get();
}

void TerrainDetailLayer::SetLayerObject(Zemble::GameObject* object) {
    _layerObject = object;
    layerPath = TerrainUtility::GetHierarchyPath(object, "/");
    if (!object) return;
    // The proxy on the object carries the path too, and an existing one is updated instead of
    // adding a second.
    auto* proxy = object->GetComponent<TerrainLayerObjectProxy>();
    if (!proxy) proxy = object->AddComponent<TerrainLayerObjectProxy>();
    proxy->orignalLayerPath = layerPath;
}

void TerrainDetailLayer::Spawn(SRPTerrainData& terrainData) {
    // isSpawning stays set until Despawn, so a repeated Spawn does nothing.
    if (isSpawning || layerDrivenType == TerrainDrawDrivenType::None) return;
    isSpawning = true;
    Zemble::GameObject* go = layerObject();
    const Zemble::Vector3 origin = go ? go->transform()->position() : Zemble::Vector3();
    Zemble::Rect area;
    if (layerDrivenType == TerrainDrawDrivenType::GPUDriven) {
        auto* terrain = go ? go->GetComponent<SRPTerrain>() : nullptr;
        const SRPTerrainData* data = terrain && terrain->terrainData ? terrain->terrainData.get() : &terrainData;
        // The area starts at the object's position: origin x 100, z 200 and a terrain of 1000 by
        // 1000 reach to 1100 and 1200.
        area = Zemble::Rect(origin.x, origin.z, data->terrainSize.x, data->terrainSize.z);
    } else if (auto* renderer = go ? go->GetComponent<Zemble::MeshRenderer>() : nullptr) {
        // Other driven types take the area from the mesh bounds; without an object or renderer it
        // keeps its default value.
        const Zemble::Bounds b = renderer->bounds();
        area = Zemble::Rect(b.min().x, b.min().z, b.size().x, b.size().z);
    }
    for (TerrainDetailObj& obj : detailObjs) obj.Spawn(origin, area, layerDrivenType == TerrainDrawDrivenType::GPUDriven, terrainData);
}

void TerrainDetailLayer::Despawn() {
    if (!isSpawning) return;
    isSpawning = false;
    for (TerrainDetailObj& obj : detailObjs) obj.Despawn();
}

} // namespace Vesk::Rendering::SRP::Terrain
