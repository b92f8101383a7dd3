#pragma once
// The per-patch culling and grading job of the CPU patch path (and the reference of the GPU
// path's culling kernel): frustum test of the patch box, then its mesh level from distance and
// height range, its shader variant from distance and keyword bits.
#include <cstdint>
#include <span>

#include "platform/engine/jobs/JobAccess.h"
#include "platform/engine/jobs/NativeArray.h"
#include "platform/engine/math/Vector2.h"
#include "platform/engine/math/Vector3.h"
#include "platform/engine/math/Vector4.h"
#include "render/modules/terrain/PatchBakeInfo.h"

namespace Vesk::Rendering::SRP::Terrain {

struct PatchInfo {
    uint32_t keywordFlag = 0;
    Zemble::Vector2 heightRange;  // lowest, highest
    Zemble::Vector3 center;
    Zemble::Vector3 extents;
};

struct VisiblePatch {
    int32_t patchIndex = -1;  // -1: culled
    int32_t drawIndex = 0;
    int32_t level = 0;
};

struct PatchCullingJob {
    Zemble::Vector3 cameraPosition;
    Zemble::Vector4 patchSize;
    int32_t useBakeInfo = 0;
    Zemble::Vector3 terrainPosition;
    int32_t meshLodCount = 1;
    uint32_t keywordMask = 0;
    Zemble::NativeArray<Zemble::Vector4> frustumPlanes;
    Zemble::NativeArray<Zemble::Vector2> patchPositions;
    Zemble::NativeArray<Zemble::Vector2> patchHeightRanges;
    Zemble::NativeArray<PatchBakeInfo> bakeInfos;
    Zemble::NativeArray<Zemble::Vector4> meshLodTable;
    Zemble::NativeArray<Zemble::Vector4> shaderLodTable;
    Zemble::NativeArray<VisiblePatch> visiblePatches;

    void Declare(Zemble::JobAccess& access) const {
        access.Read(frustumPlanes).Read(patchPositions).Read(patchHeightRanges).Read(bakeInfos).Read(meshLodTable).Read(shaderLodTable);
        access.Write(visiblePatches);
    }
    void Execute(int p);
    // Execute over [begin, end), the containers looked up once.
    void ExecuteBatch(int begin, int end);

    PatchInfo GetPatchInfo(int p) const;
    // (level, lodIndex): the smallest configured level not below the mean of the distance
    // level and the height level.
    static void SelectMeshLod(const Zemble::Vector4* table, int32_t count, float distance, float heightRange, int32_t& level, int32_t& lodIndex);
    // 2 from entry 2's distance on, 1 from entry 1's, else 0.
    static int32_t SelectShaderLod(const Zemble::Vector4* table, float distance);

private:
    PatchInfo MakePatchInfo(const Zemble::Vector2& position, uint32_t keywordFlag, const Zemble::Vector2& heightRange) const;
    VisiblePatch Cull(int p, const PatchInfo& info, std::span<const Zemble::Vector4> planes, std::span<const Zemble::Vector4> lods,
                      std::span<const Zemble::Vector4> shaderLods) const;
};

} // namespace Vesk::Rendering::SRP::Terrain
