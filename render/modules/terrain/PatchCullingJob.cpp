#include "render/modules/terrain/PatchCullingJob.h"

#include <algorithm>
#include <array>
#include <span>

#include "render/modules/culling/CPUCullingUtility.h"

namespace Vesk::Rendering::SRP::Terrain {

PatchInfo PatchCullingJob::GetPatchInfo(int p) const {
    PatchInfo info;
    const Zemble::Vector2 position = patchPositions[p];
    if (useBakeInfo == 1) {
        info.keywordFlag = uint32_t(bakeInfos[p].keywordFlag);
        info.heightRange = bakeInfos[p].heightOS;
    } else {
        info.keywordFlag = 0xFFFFFFFFu;
        info.heightRange = patchHeightRanges[p];
    }
    const float s = patchSize.x;
    const Zemble::Vector3 lo = terrainPosition + Zemble::Vector3(position.x, info.heightRange.x, position.y);
    const Zemble::Vector3 hi = terrainPosition + Zemble::Vector3(position.x + s, info.heightRange.y, position.y + s);
    info.center = (lo + hi) * 0.5f;
    info.extents = (hi - lo) * 0.5f;
    return info;
}

void PatchCullingJob::SelectMeshLod(const Zemble::Vector4* table, int32_t count, float distance, float heightRange, int32_t& level,
                                    int32_t& lodIndex) {
    float sum = 0.0f;
    for (int32_t i = count - 1; i >= 0; --i) {
        if (table[i].y <= distance) {
            sum += 0.5f * table[i].x;
            break;
        }
    }
    for (int32_t i = 0; i < count; ++i) {
        if (table[i].z <= heightRange) {
            sum += 0.5f * table[i].x;
            break;
        }
    }
    level = 0, lodIndex = 0;
    for (int32_t i = 0; i < count; ++i) {
        if (table[i].x >= sum) {
            level = int32_t(table[i].x), lodIndex = i;
            return;
        }
    }
}

int32_t PatchCullingJob::SelectShaderLod(const Zemble::Vector4* table, float distance) {
    if (distance >= table[2].x) return 2;
    if (distance >= table[1].x) return 1;
    return 0;
}

void PatchCullingJob::Execute(int p) {
    const PatchInfo info = GetPatchInfo(p);
    // The small tables are read whole, once an iteration, instead of element by element.
    const std::span<const Zemble::Vector4> planes = frustumPlanes.AsReadOnlySpan().first(6);
    if (!Culling::CPUCullingUtility::IntersectsFrustum(planes, info.center, info.extents)) {
        visiblePatches[p] = VisiblePatch{-1, 0, 0};
        return;
    }
    const float d = Zemble::Vector3::Distance(info.center, cameraPosition);
    const std::span<const Zemble::Vector4> lods = meshLodTable.AsReadOnlySpan(), shaderLods = shaderLodTable.AsReadOnlySpan();
    int32_t level = 0, lodIndex = 0;
    SelectMeshLod(lods.data(), std::min<int32_t>(meshLodCount, int32_t(lods.size())), d, info.heightRange.y - info.heightRange.x, level, lodIndex);
    const uint32_t allowed = uint32_t(shaderLods[size_t(SelectShaderLod(shaderLods.data(), d))].y);
    const int32_t variant = int32_t(info.keywordFlag & keywordMask & allowed & 7u);
    visiblePatches[p] = VisiblePatch{p, variant + 8 * lodIndex, level};
}

} // namespace Vesk::Rendering::SRP::Terrain
