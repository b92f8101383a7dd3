/*
 * Keeps a set of detail objects together with the path, driven type and scene object they belong
 * to, and declares the calls that spawn and despawn them.
 */
#pragma once
// A group of detail objects scattered over one layer object (a patch terrain or a mesh).
#include <string>
#include <vector>

#include "platform/engine/core/ComponentRegistry.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Ref.h"
#include "render/modules/terrain/TerrainCore.h"
#include "render/modules/terrain/TerrainDetailObj.h"

namespace Vesk::Rendering::SRP::Terrain {

class TerrainDetailLayer {
public:
    explicit TerrainDetailLayer(TerrainDrawDrivenType type = TerrainDrawDrivenType::None) : layerDrivenType(type) {}

    std::string layerPath;
    // A renderer holds a plain pointer to its element here, so elements must not be added, removed
    // or moved while they are spawned.
    std::vector<TerrainDetailObj> detailObjs;
    TerrainDrawDrivenType layerDrivenType;
    Zemble::Ref<Zemble::GameObject> _layerObject;
    bool isSpawning = false;

    Zemble::GameObject* layerObject();
    void SetLayerObject(Zemble::GameObject* object);
    void Spawn(SRPTerrainData& terrainData);
    void Despawn();
};
// _layerObject and isSpawning are not listed, so they have to be set again after a load.
ZEMBLE_RECORD(TerrainDetailLayer, ZEMBLE_MEMBER(layerPath), ZEMBLE_MEMBER(detailObjs), ZEMBLE_MEMBER(layerDrivenType))

} // namespace Vesk::Rendering::SRP::Terrain
