/*
 * Turns baked positions into something drawable: Spawn picks a renderer by device support,
 * settings and instance count and registers it as a draw pass, and Despawn undoes both. While
 * building, the renderer calls back here, first SnapToTerrain and then BuildTiles, which sorts the
 * instance lists by tile. isDirty links these steps: a changed spawn origin or area sets it,
 * SnapToTerrain needs it and BuildTiles clears it. Positions stay relative to the spawn origin,
 * and positionsWS caches them with the origin added.
 */
#include "render/modules/terrain/TerrainDetailObj.h"

#include <cmath>
#include <limits>
#include <map>

#include "platform/engine/base/Debug.h"
#include "platform/engine/core/Application.h"
#include "platform/engine/physics/Physics.h"
#include "render/modules/terrain/SRPTerrainData.h"
#include "render/modules/terrain/TerrainDetailMeshRendererCPU.h"
#include "render/modules/terrain/TerrainDetailRendererCPU.h"
#include "render/modules/terrain/TerrainDetailRendererGPU.h"
#include "render/modules/terrain/Terrains.h"
#include "render/pipeline/driver/SRPEngine.h"
#include "render/pipeline/frame/SystemInfos.h"
#include "render/pipeline/settings/TerrainSetting.h"
#include "render/pipeline/driver/VeskRenderPipelineAsset.h"

namespace Vesk::Rendering::SRP::Terrain {

namespace {
bool SameRect(const Zemble::Rect& a, const Zemble::Rect& b) { return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height; }
// Rounds toward minus infinity where C++ division rounds toward zero: -2 / 4 is 0, but the result
// here is -1. Otherwise the positions just below zero would share tile 0 with those just above it.
int32_t FloorDiv(int32_t a, int32_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0)) ? 1 : 0); }
} // namespace

// Does nothing while a renderer exists, so a new origin or area takes effect only after Despawn.
void TerrainDetailObj::Spawn(const Zemble::Vector3& origin, const Zemble::Rect& area, bool isGPU, SRPTerrainData& data) {
    if (renderer) return;
    terrainData = &data;
    if (!(origin == spwanOrignalPosWS) || !SameRect(area, spawnRect)) {
        spwanOrignalPosWS = origin;
        spawnRect = area;
        isDirty = true;
    }
    isInGPUTerrain = isGPU;
    const VeskRenderPipelineAsset* asset = SRPEngine::GetPipelineAsset();
    const DetailSetting detail = asset && asset->terrainSetting ? asset->terrainSetting->detail : DetailSetting{};
    const bool playing = Zemble::Application::isPlaying();
    // Outside play both thresholds are 0, so a single instance already gets the GPU or instanced
    // renderer where device and settings allow it. The comparisons below differ: with both
    // thresholds at 100, 100 instances qualify for the GPU path, but CPU instancing needs 101.
    const int32_t g = playing ? detail.gpuDrivenThresholdCount : 0, c = playing ? detail.instaningThresoldCount : 0;
    const int32_t n = int32_t(positions.size());
    if (SystemInfos::SupportsComputeShaders() && detail.useGPUDriven && n >= g) {
        renderer = std::make_shared<TerrainDetailRendererGPU>(*this, data);
    } else if (SystemInfos::SupportsInstancing() && n > c) {
        renderer = std::make_shared<TerrainDetailRendererCPU>(*this, data);
    } else if (n < 1) {
        return;
    } else {
        renderer = std::make_shared<TerrainDetailMeshRendererCPU>(*this, data);
    }
    Terrains::Instance().AddDrawPass(renderer.get());
}

void TerrainDetailObj::Despawn() {
    spwanOrignalPosWS = Zemble::Vector3();
    spawnRect = Zemble::Rect();
    if (!renderer) return;
    // The pass list was given a plain pointer, so the renderer has to leave it before it is
    // disposed and freed.
    Terrains::Instance().RemoveDrawPass(renderer.get());
    renderer->Dispose();
    renderer.reset();
}

const std::vector<Zemble::Vector3>& TerrainDetailObj::PositionsWS() {
    if (positionsWS.empty())
        for (const Zemble::Vector3& p : positions) positionsWS.push_back(p + spwanOrignalPosWS);
    return positionsWS;
}

void TerrainDetailObj::SnapToTerrain() {
    // isDirty limits the snapping to the build after a change, so this has to run before
    // BuildTiles clears the flag.
    if (!isInGPUTerrain || !isDirty || !terrainData) return;
    for (Zemble::Vector3& p : positions) p.y = terrainData->GetHeight(p.x, p.z, true);
    positionsWS.clear();
}

void TerrainDetailObj::BuildTiles(int32_t size) {
    if (size < 1) {
        Zemble::Debug::LogWarning("[TerrainDetailObj] tile size " + std::to_string(size) + " is not positive; 4 is used");
        size = 4;
    }
    if (!isDirty && size == tileSize) return;
    tileSize = size;
    isDirty = false;
    struct Tile {
        Zemble::Vector4 vector;
        std::vector<size_t> members;
    };
    std::vector<Tile> tiles;
    std::map<std::pair<int32_t, int32_t>, size_t> byKey;
    const float half = float(size / 2);
    for (size_t i = 0; i < positions.size(); ++i) {
        const Zemble::Vector3& p = positions[i];
        // Clamped to values that fit int32_t, because converting a float outside that range is
        // undefined. NaN becomes 2e9, as fmin returns its other argument.
        auto whole = [](float v) { return int32_t(std::fmax(-2e9f, std::fmin(std::floor(v), 2e9f))); };
        const int32_t tx = FloorDiv(whole(p.x), size), tz = FloorDiv(whole(p.z), size);
        auto [it, added] = byKey.emplace(std::make_pair(tx, tz), tiles.size());
        if (added) tiles.emplace_back();
        Tile& tile = tiles[it->second];
        tile.members.push_back(i);
        // Tile centre in xyz, instance count in w. For size 4 and p.x = -1.5 the floor is -2, tx
        // is -1, and the centre lies at 2 - 4 = -2 from the origin. The vector is rewritten for
        // each member, so the height is that of the last one added.
        tile.vector = Zemble::Vector4(spwanOrignalPosWS.x + half + float(size) * float(tx), spwanOrignalPosWS.y + p.y,
                                      spwanOrignalPosWS.z + half + float(size) * float(tz), float(tile.members.size()));
    }
    std::vector<Zemble::Vector3> newPositions;
    std::vector<float> newRotations, newScales;
    std::vector<uint32_t> newFlags;
    ownTilesBornIndices.assign(tiles.size(), 0);
    ownTilesCounters.assign(tiles.size(), 0);
    ownTilesPositions.assign(tiles.size(), Zemble::Vector4());
    ownTileIndexList.clear();
    positionsWS.clear();
    // Writes the instances out tile by tile, so the members of tile j form one run starting at
    // ownTilesBornIndices[j]; tiles of 3 and 2 members start at 0 and 3. Missing rotations, scales
    // and flags become 0, 1 and 0, which makes the lists equally long.
    for (size_t j = 0; j < tiles.size(); ++j) {
        ownTilesBornIndices[j] = int32_t(newPositions.size());
        ownTilesPositions[j] = tiles[j].vector;
        for (size_t i : tiles[j].members) {
            newPositions.push_back(positions[i]);
            positionsWS.push_back(positions[i] + spwanOrignalPosWS);
            newRotations.push_back(i < rotaionsOffsetY.size() ? rotaionsOffsetY[i] : 0.0f);
            newScales.push_back(i < scales.size() ? scales[i] : 1.0f);
            newFlags.push_back(i < flags.size() ? flags[i] : 0u);
            ownTileIndexList.push_back(int32_t(j));
        }
    }
    positions = std::move(newPositions);
    rotaionsOffsetY = std::move(newRotations);
    scales = std::move(newScales);
    flags = std::move(newFlags);
}

// Samples the height one unit further along x and along z; the cross product of the two slopes is
// (-a, 1, b) before normalizing. Flat ground gives a = b = 0 and a normal straight up, while a
// rise of 1 along x gives (-1, 1, 0), leaning toward the lower side.
Zemble::Vector3 TerrainDetailObj::GetNormal(const Zemble::Vector3& p) const {
    float a, b;
    if (isInGPUTerrain && terrainData) {
        const Zemble::Vector3 l = p - spwanOrignalPosWS;
        a = terrainData->GetHeight(l.x + 1, l.z, false) - l.y;
        b = l.y - terrainData->GetHeight(l.x, l.z + 1, false);
    } else {
        a = RaycastHeight(p.x + 1, p.z) - p.y;
        b = p.y - RaycastHeight(p.x, p.z + 1);
    }
    return Zemble::Vector3::Cross(Zemble::Vector3(1, a, 0), Zemble::Vector3(0, b, -1)).normalized();
}

float TerrainDetailObj::RaycastHeight(float x, float z) {
    // raycastHit is one static buffer of 8 shared by the detail objects, so at most 8 hits are
    // compared and calls must not overlap.
    const int n = Zemble::Physics::RaycastNonAlloc(Zemble::Ray(Zemble::Vector3(x, 10000, z), Zemble::Vector3(0, -1, 0)), raycastHit,
                                                   std::numeric_limits<float>::infinity(), ~0);
    if (n <= 0) return -std::numeric_limits<float>::infinity();
    float best = -std::numeric_limits<float>::infinity();
    for (int i = 0; i < n; ++i) best = std::max(best, raycastHit[size_t(i)].point.y);
    return best;
}

} // namespace Vesk::Rendering::SRP::Terrain
