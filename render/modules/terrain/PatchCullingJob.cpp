#include "render/modules/terrain/PatchCullingJob.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <span>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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

namespace {

// A block of patches held field by field, so that each step of the test runs across the whole
// block without branches and the compiler can do several patches in one instruction. Every
// step computes what Cull computes, in the same order of operations, so the results are the
// same bit for bit.
constexpr int kBlock = 32;
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
struct PatchBlock {
    alignas(16) float cx[kBlock], cy[kBlock], cz[kBlock], ex[kBlock], ey[kBlock], ez[kBlock];
    alignas(16) float height[kBlock], distance[kBlock], sum[kBlock], addend[kBlock];
    alignas(16) float level[kBlock], lodIndex[kBlock];
    alignas(16) int32_t visible[kBlock], patchIndex[kBlock], drawIndex[kBlock], levelOut[kBlock];
    alignas(16) uint32_t keyword[kBlock];
};

void SquareRoots(float* values, int count) {
#if defined(__SSE2__)
    // The library's sqrt may set errno, which keeps the compiler from doing four at once.
    for (int k = 0; k < count; k += 4) _mm_store_ps(values + k, _mm_sqrt_ps(_mm_load_ps(values + k)));
#else
    for (int k = 0; k < count; ++k) values[k] = std::sqrt(values[k]);
#endif
}

struct BlockInputs {
    bool baked;
    std::span<const Zemble::Vector2> positions;
    std::span<const PatchBakeInfo> bake;
    std::span<const Zemble::Vector2> ranges;
    std::span<const Zemble::Vector4> planes, lods;
    int32_t lodCount;
    float size;
    Zemble::Vector3 terrain, camera;
    uint32_t allowed[3];  // the shader levels' keyword bits
    float shader1, shader2;
    std::span<VisiblePatch> out;
};

// Wider vectors where the processor has them, chosen once at load. The operations are the same
// single-precision ones either way (no fused multiply-add), so the results do not change.
// Under ThreadSanitizer the load-time resolver would run before the sanitizer's runtime is up
// and crash the program: such builds take the plain version.
#if defined(__has_feature)
#if __has_feature(thread_sanitizer)
#define PATCH_BLOCK_THREAD_SANITIZER 1
#endif
#endif
#if defined(__SANITIZE_THREAD__)
#define PATCH_BLOCK_THREAD_SANITIZER 1
#endif
#if defined(__x86_64__) && defined(__linux__) && (defined(__GNUC__) || defined(__clang__)) && \
    !defined(PATCH_BLOCK_THREAD_SANITIZER)
#define PATCH_BLOCK_CLONES __attribute__((target_clones("avx2", "default")))
#else
#define PATCH_BLOCK_CLONES
#endif

PATCH_BLOCK_CLONES void CullBlocks(const BlockInputs& in, int begin, int end) {
    const bool baked = in.baked;
    const std::span<const Zemble::Vector2> positions = in.positions, ranges = in.ranges;
    const std::span<const PatchBakeInfo> bake = in.bake;
    const std::span<const Zemble::Vector4> planes = in.planes, lods = in.lods;
    const int32_t lodCount = in.lodCount;
    const float size = in.size, shader1 = in.shader1, shader2 = in.shader2;
    const Zemble::Vector3 t = in.terrain, cameraPosition = in.camera;
    const uint32_t allowed0 = in.allowed[0], allowed1 = in.allowed[1], allowed2 = in.allowed[2];
    const std::span<VisiblePatch> out = in.out;
    PatchBlock b;
    for (int first = begin; first < end; first += kBlock) {
        const int n = std::min(kBlock, end - first);
        // Rounded up to whole vectors; the padding holds zeros, and its results are not used.
        const int m = (n + 3) & ~3;
        const Zemble::Vector2* at = positions.data() + first;
        for (int k = 0; k < n; ++k) {
            const float lx = t.x + at[k].x, lz = t.z + at[k].y, hx = t.x + (at[k].x + size), hz = t.z + (at[k].y + size);
            b.cx[k] = (lx + hx) * 0.5f, b.cz[k] = (lz + hz) * 0.5f, b.ex[k] = (hx - lx) * 0.5f, b.ez[k] = (hz - lz) * 0.5f;
        }
        if (baked) {
            const PatchBakeInfo* info = bake.data() + first;
            for (int k = 0; k < n; ++k) {
                const float ly = t.y + info[k].heightOS.x, hy = t.y + info[k].heightOS.y;
                b.cy[k] = (ly + hy) * 0.5f, b.ey[k] = (hy - ly) * 0.5f, b.height[k] = info[k].heightOS.y - info[k].heightOS.x;
                b.keyword[k] = uint32_t(info[k].keywordFlag);
            }
        } else {
            const Zemble::Vector2* range = ranges.data() + first;
            for (int k = 0; k < n; ++k) {
                const float ly = t.y + range[k].x, hy = t.y + range[k].y;
                b.cy[k] = (ly + hy) * 0.5f, b.ey[k] = (hy - ly) * 0.5f, b.height[k] = range[k].y - range[k].x;
            }
        }
        for (int k = n; k < m; ++k) b.cx[k] = b.cy[k] = b.cz[k] = b.ex[k] = b.ey[k] = b.ez[k] = b.height[k] = 0.0f;

        // The box against each plane: outside one (the sum below zero) is culled; NaN is not.
        // The first step of each search writes its array whole, so no array needs clearing first.
        const auto outside = [&b](const Zemble::Vector4& q, float ax, float ay, float az, int k) {
            return q.x * b.cx[k] + q.y * b.cy[k] + q.z * b.cz[k] + q.w + ax * b.ex[k] + ay * b.ey[k] + az * b.ez[k] < 0.0f;
        };
        {
            const Zemble::Vector4& q = planes[0];
            const float ax = std::fabs(q.x), ay = std::fabs(q.y), az = std::fabs(q.z);
            for (int k = 0; k < m; ++k) {
                b.visible[k] = outside(q, ax, ay, az, k) ? 0 : -1;
                const float dx = b.cx[k] - cameraPosition.x, dy = b.cy[k] - cameraPosition.y, dz = b.cz[k] - cameraPosition.z;
                b.distance[k] = dx * dx + dy * dy + dz * dz;
            }
        }
        for (const Zemble::Vector4& q : planes.subspan(1)) {
            const float ax = std::fabs(q.x), ay = std::fabs(q.y), az = std::fabs(q.z);
            for (int k = 0; k < m; ++k) b.visible[k] = outside(q, ax, ay, az, k) ? 0 : b.visible[k];
        }
        SquareRoots(b.distance, m);

        // SelectMeshLod: half the level of the last entry the distance reaches, plus half that
        // of the first entry the height range reaches, then the first level not below the sum.
        // Adding a zero where nothing was found changes nothing: the sum is never -0. A NaN
        // bound matches nothing, which stands in for a table with no entries.
        const auto entry = [&lods, lodCount](int32_t i) { return i >= 0 && i < lodCount ? lods[size_t(i)] : Zemble::Vector4(kNaN, kNaN, kNaN, kNaN); };
        {
            const Zemble::Vector4 e = entry(0);
            const float half = 0.5f * e.x;
            for (int k = 0; k < m; ++k) b.addend[k] = e.y <= b.distance[k] ? half : 0.0f;
        }
        for (int32_t i = 1; i < lodCount; ++i) {
            const float from = lods[size_t(i)].y, half = 0.5f * lods[size_t(i)].x;
            for (int k = 0; k < m; ++k) b.addend[k] = from <= b.distance[k] ? half : b.addend[k];
        }
        {
            const Zemble::Vector4 e = entry(lodCount - 1);
            const float half = 0.5f * e.x;
            for (int k = 0; k < m; ++k) b.sum[k] = 0.0f + b.addend[k], b.addend[k] = e.z <= b.height[k] ? half : 0.0f;
        }
        for (int32_t i = lodCount - 2; i >= 0; --i) {
            const float from = lods[size_t(i)].z, half = 0.5f * lods[size_t(i)].x;
            for (int k = 0; k < m; ++k) b.addend[k] = from <= b.height[k] ? half : b.addend[k];
        }
        {
            // The level chosen and its index, both floats, so the selects run on whole vectors.
            const float last = entry(lodCount - 1).x, lastIndex = float(lodCount - 1);
            for (int k = 0; k < m; ++k) {
                b.sum[k] += b.addend[k];
                b.level[k] = last >= b.sum[k] ? last : 0.0f;
                b.lodIndex[k] = last >= b.sum[k] ? lastIndex : 0.0f;
            }
        }
        // One select a loop: the compiler leaves a loop of two as branches.
        for (int32_t i = lodCount - 2; i >= 0; --i) {
            const float level = lods[size_t(i)].x, index = float(i);
            for (int k = 0; k < m; ++k) b.lodIndex[k] = level >= b.sum[k] ? index : b.lodIndex[k];
            for (int k = 0; k < m; ++k) b.level[k] = level >= b.sum[k] ? level : b.level[k];
        }
        for (int k = 0; k < m; ++k) {
            const uint32_t allowed = b.distance[k] >= shader2 ? allowed2 : (b.distance[k] >= shader1 ? allowed1 : allowed0);
            const int32_t visible = b.visible[k];
            b.patchIndex[k] = visible ? first + k : -1;
            const uint32_t keyword = baked ? b.keyword[k] : 0xFFFFFFFFu;
            b.drawIndex[k] = visible & (int32_t(keyword & allowed) + 8 * int32_t(b.lodIndex[k]));
            b.levelOut[k] = visible & int32_t(b.level[k]);
        }
        VisiblePatch* target = out.data() + first;
        for (int k = 0; k < n; ++k) target[k] = VisiblePatch{b.patchIndex[k], b.drawIndex[k], b.levelOut[k]};
    }
}

} // namespace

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
    const std::span<const PatchBakeInfo> bake = baked ? bakeInfos.AsReadOnlySpan() : std::span<const PatchBakeInfo>();
    const std::span<const Zemble::Vector2> ranges = baked ? std::span<const Zemble::Vector2>() : patchHeightRanges.AsReadOnlySpan();
    if (shaderLods.size() < 3) {
        // Not a table the block steps can read whole: as Execute does.
        for (int p = begin; p < end; ++p) {
            const PatchInfo info = baked ? MakePatchInfo(positions[size_t(p)], uint32_t(bake[size_t(p)].keywordFlag), bake[size_t(p)].heightOS)
                                         : MakePatchInfo(positions[size_t(p)], 0xFFFFFFFFu, ranges[size_t(p)]);
            out[size_t(p)] = Cull(p, info, planes, lods, shaderLods);
        }
        return;
    }
    const int32_t lodCount = std::min<int32_t>(meshLodCount, int32_t(lods.size()));
    // The three shader levels' keyword bits, as Cull converts them.
    const uint32_t allowed0 = uint32_t(shaderLods[0].y) & keywordMask & 7u, allowed1 = uint32_t(shaderLods[1].y) & keywordMask & 7u,
                   allowed2 = uint32_t(shaderLods[2].y) & keywordMask & 7u;
    const float shader1 = shaderLods[1].x, shader2 = shaderLods[2].x;
    const BlockInputs in{baked,     positions, bake,    ranges,  planes,   lods,     lodCount,
                         patchSize.x, terrainPosition, cameraPosition, {allowed0, allowed1, allowed2}, shader1, shader2, out};
    CullBlocks(in, begin, end);
}

} // namespace Vesk::Rendering::SRP::Terrain
