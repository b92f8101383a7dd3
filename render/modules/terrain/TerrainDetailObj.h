#pragma once
// One detail object of a terrain: a template placed at baked positions (relative to the spawn
// origin) with per-instance rotation, scale and flags, grouped into square tiles.
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/engine/assets/Mesh.h"
#include "platform/engine/assets/PackedList.h"
#include "platform/engine/core/ComponentRegistry.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/math/Color.h"
#include "platform/engine/math/Rect.h"
#include "platform/engine/math/Vector3.h"
#include "platform/engine/math/Vector4.h"
#include "platform/engine/physics/RaycastHit.h"

namespace Vesk::Rendering::SRP::Terrain {

class SRPTerrainData;
class TerrainDetailRenderer;

class TerrainDetailObj {
public:
    Zemble::Ref<Zemble::GameObject> prefab;
    Zemble::Ref<Zemble::Mesh> meshLod1, meshLod2;
    // Instance lists: packed in the asset (a JSON array also reads).
    Zemble::PackedList<Zemble::Vector3> positions;
    Zemble::PackedList<float> rotaionsOffsetY;
    Zemble::PackedList<float> scales;
    Zemble::PackedList<uint32_t> flags;
    bool needNormal = false;
    Zemble::Color bakeShadowColor{1, 1, 1, 1};
    std::vector<int32_t> ownTileIndexList;
    std::vector<int32_t> ownTilesBornIndices;
    std::vector<Zemble::Vector4> ownTilesPositions;
    std::vector<int32_t> ownTilesCounters;
    std::shared_ptr<TerrainDetailRenderer> renderer;
    Zemble::Vector3 spwanOrignalPosWS;
    std::vector<Zemble::Vector3> positionsWS;
    Zemble::Rect spawnRect;
    int32_t tileSize = 0;
    bool isDirty = false;
    bool isInGPUTerrain = false;
    // The terrain asset goes with its bundle, maybe before the renderers built for it.
    Zemble::Ref<SRPTerrainData> terrainData;
    static inline std::array<Zemble::RaycastHit, 8> raycastHit{};

    void Spawn(const Zemble::Vector3& origin, const Zemble::Rect& area, bool isGPU, SRPTerrainData& data);
    void Despawn();
    void SnapToTerrain();
    // Tiles by floor division of the positions by the tile size, one tile per (tx, tz) in the
    // order of first appearance; a size below 1 becomes 4 (logged).
    void BuildTiles(int32_t size);
    int32_t GetTileIndex(int32_t i) const { return i >= 0 && size_t(i) < ownTileIndexList.size() ? ownTileIndexList[size_t(i)] : -1; }
    Zemble::Vector3 GetNormal(const Zemble::Vector3& worldPoint) const;
    // The highest hit straight down from 10000 at (x, z); minus infinity without one.
    static float RaycastHeight(float x, float z);
    const std::vector<Zemble::Vector3>& PositionsWS();
    const std::vector<Zemble::Vector3>& PositionsOS() const { return positions; }
    const Zemble::Vector3& SpwanOrignalPosWS() const { return spwanOrignalPosWS; }
    int32_t DetailisObjCount() const { return int32_t(positions.size()); }
    // Per-instance lists at least as long as the positions.
    bool HasInstanceLists() const {
        return rotaionsOffsetY.size() >= positions.size() && scales.size() >= positions.size() && flags.size() >= positions.size();
    }
};
// Stored: the template, its two extra levels, the instance lists and the tile lists of the last
// build; the tiles are built again from the positions when the origin or area of a spawn
// differs, so stored tile lists only stand until then.
ZEMBLE_RECORD(TerrainDetailObj, ZEMBLE_MEMBER(prefab), ZEMBLE_MEMBER(meshLod1), ZEMBLE_MEMBER(meshLod2), ZEMBLE_MEMBER(positions),
              ZEMBLE_MEMBER(rotaionsOffsetY), ZEMBLE_MEMBER(scales), ZEMBLE_MEMBER(flags), ZEMBLE_MEMBER(needNormal),
              ZEMBLE_MEMBER(bakeShadowColor), ZEMBLE_MEMBER(ownTileIndexList), ZEMBLE_MEMBER(ownTilesBornIndices),
              ZEMBLE_MEMBER(ownTilesPositions), ZEMBLE_MEMBER(ownTilesCounters))

} // namespace Vesk::Rendering::SRP::Terrain
