#include "render/modules/terrain/PatchCullingJob.h"

#include <algorithm>
#include <array>
#include <span>

#include "render/modules/culling/CPUCullingUtility.h"

namespace Vesk::Rendering::SRP::Terrain {

inline PatchInfo PatchCullingJob::MakePatchInfo(const Zemble::Vector2& position, uint32_t keywordFlag,
                                                const Zemble::Vector2& heightRange) const {
    PatchInfo info;
    info.keywordFlag = keywordFlag;
    info.heightRange = heightRange;
    const float s = patchSize.x;
    const Zemble::Vector3 lo = terrainPosition + Zemble::Vector3(position.x, info.heightRange.x, position.y);
    const Zemble::Vector3 hi = terrainPosition + Zemble::Vector3(position.x + s, info.heightRange.y, position.y + s);
    info.center = (lo + hi) * 0.5f;
    info.extents = (hi - lo) * 0.5f;
    return info;
}

PatchInfo PatchCullingJob::GetPatchInfo(int p) const {
    const Zemble::Vector2 position = patchPositions[p];
    if (useBakeInfo == 1) return MakePatchInfo(position, uint32_t(bakeInfos[p].keywordFlag), bakeInfos[p].heightOS);
    return MakePatchInfo(position, 0xFFFFFFFFu, patchHeightRanges[p]);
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

inline VisiblePatch PatchCullingJob::Cull(int p, const PatchInfo& info, std::span<const Zemble::Vector4> planes,
                                          std::span<const Zemble::Vector4> lods, std::span<const Zemble::Vector4> shaderLods) const {
    if (!Culling::CPUCullingUtility::IntersectsFrustum(planes, info.center, info.extents)) return VisiblePatch{-1, 0, 0};
    const float d = Zemble::Vector3::Distance(info.center, cameraPosition);
    int32_t level = 0, lodIndex = 0;
    SelectMeshLod(lods.data(), std::min<int32_t>(meshLodCount, int32_t(lods.size())), d, info.heightRange.y - info.heightRange.x, level, lodIndex);
    const uint32_t allowed = uint32_t(shaderLods[size_t(SelectShaderLod(shaderLods.data(), d))].y);
    const int32_t variant = int32_t(info.keywordFlag & keywordMask & allowed & 7u);
    return VisiblePatch{p, variant + 8 * lodIndex, level};
}

void PatchCullingJob::Execute(int p) {
    const PatchInfo info = GetPatchInfo(p);
    // The small tables are read whole, once an iteration, instead of element by element.
    const std::span<const Zemble::Vector4> planes = frustumPlanes.AsReadOnlySpan().first(6);
    visiblePatches[p] = Cull(p, info, planes, meshLodTable.AsReadOnlySpan(), shaderLodTable.AsReadOnlySpan());
}

void PatchCullingJob::ExecuteBatch(int begin, int end) {
    const bool baked = useBakeInfo == 1;
    const auto covers = [end](const auto& array) { return array.IsCreated() && end <= array.Length(); };
    // A container missing or too short: patch by patch, which reports it as Execute does.
    if (!covers(patchPositions) || !covers(visiblePatches) || (baked ? !covers(bakeInfos) : !covers(patchHeightRanges))) {
        for (int p = begin; p < end; ++p) Execute(p);
        return;
    }
    const std::span<const Zemble::Vector2> positions = patchPositions.AsReadOnlySpan();
    const std::span<const Zemble::Vector4> planes = frustumPlanes.AsReadOnlySpan().first(6);
    const std::span<const Zemble::Vector4> lods = meshLodTable.AsReadOnlySpan(), shaderLods = shaderLodTable.AsReadOnlySpan();
    const std::span<VisiblePatch> out = visiblePatches.AsSpan();
    if (baked) {
        const std::span<const PatchBakeInfo> bake = bakeInfos.AsReadOnlySpan();
        for (int p = begin; p < end; ++p) {
            const PatchBakeInfo& b = bake[size_t(p)];
            out[size_t(p)] = Cull(p, MakePatchInfo(positions[size_t(p)], uint32_t(b.keywordFlag), b.heightOS), planes, lods, shaderLods);
        }
    } else {
        const std::span<const Zemble::Vector2> ranges = patchHeightRanges.AsReadOnlySpan();
        for (int p = begin; p < end; ++p)
            out[size_t(p)] = Cull(p, MakePatchInfo(positions[size_t(p)], 0xFFFFFFFFu, ranges[size_t(p)]), planes, lods, shaderLods);
    }
}

} // namespace Vesk::Rendering::SRP::Terrain
