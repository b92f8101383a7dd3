#pragma once
// Owns the CPU patch culling job of one layer renderer: its inputs, its persistent results,
// and the scatter of visible patches into the per-draw id lists once it is done.
#include <cstdint>

#include "platform/engine/core/Ref.h"
#include "platform/engine/jobs/JobHandle.h"
#include "platform/engine/jobs/NativeArray.h"
#include "render/modules/terrain/PatchCullingJob.h"

namespace Vesk::Rendering::SRP::Terrain {

class SRPTerrainData;

struct Int4 {
    int32_t x = 0, y = 0, z = 0, w = 0;
    int32_t& operator[](int i) { return i == 0 ? x : i == 1 ? y : i == 2 ? z : w; }
    int32_t operator[](int i) const { return i == 0 ? x : i == 1 ? y : i == 2 ? z : w; }
};

class TerrainPatchCulling {
public:
    static constexpr int32_t kBatchSize = 32;

    Zemble::JobHandle jobHandle;
    bool isJobPending = false;
    // The terrain asset goes with its bundle, maybe before the renderers built for it.
    Zemble::Ref<SRPTerrainData> terrainData;
    int32_t patchCount = 0;
    Zemble::Vector3 cameraPosition;
    Zemble::Vector4 patchSize;
    int32_t useBakeInfo = 0;
    Zemble::Vector3 terrainPosition;
    Zemble::Vector4 terrainSize;
    int32_t heightmapResolution = 0;
    int32_t meshLodCount = 1;
    uint32_t keywordMask = 0;
    Zemble::NativeArray<Zemble::Vector4> frustumPlanes;
    Zemble::NativeArray<Zemble::Vector2> patchPositions;
    Zemble::NativeArray<Zemble::Vector2> patchHeightRanges;
    Zemble::NativeArray<PatchBakeInfo> bakeInfos;
    Zemble::NativeArray<Zemble::Vector4> meshLodTable;
    Zemble::NativeArray<Zemble::Vector4> shaderLodTable;
    Zemble::NativeArray<uint32_t> drawArgs;
    Zemble::NativeArray<Int4> drawPatchIds;
    Zemble::NativeArray<Int4> patchLevels;
    Zemble::NativeArray<VisiblePatch> visiblePatches;

    void Schedule();
    void Complete();
    void Collect();
    void Dispose();
};

} // namespace Vesk::Rendering::SRP::Terrain
