/*
 * Culls terrain patches and detail instances and sorts the survivors into indirect draws. For each
 * kind a clear kernel zeroes the instance counts, then a culling kernel tests one item per thread
 * and appends its index to the range of the chosen draw. An atomic add on word 1 of a draw's
 * five-word argument record both reserves a slot and counts the instance. The clears must
 * therefore finish before culling starts, or old counts would offset the new slots. Register ties
 * each function to its shader and kernel name.
 */
#include "render/modules/terrain/TerrainKernels.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/engine/render/ComputeKernels.h"
#include "render/modules/culling/CPUCullingUtility.h"
#include "render/modules/culling/CullingShaderID.h"
#include "render/modules/culling/HizOcclusion.h"
#include "render/modules/culling/KernelAccess.h"
#include "render/modules/terrain/PatchBakeInfo.h"
#include "render/modules/terrain/PatchCullingJob.h"
#include "render/modules/terrain/TerrainShaderID.h"

namespace Vesk::Rendering::SRP::Terrain {

namespace {

using Culling::KernelAccess;
using Zemble::Vector2;
using Zemble::Vector3;
using Zemble::Vector4;

void PatchClear(const Zemble::ComputeKernelContext& k) {
    // One group clears one draw: group 3 writes word 3 x 5 + 1 = 16, and the other four words of
    // the record stay as they were.
    const Zemble::ComputeBufferView args = k.Buffer(TerrainShaderID::BufferWithArgs);
    KernelAccess::Store<uint32_t>(args, int64_t(k.groupId.x) * 5 + 1, 0u);
}

// The heightmap as GetHeight reads it without interpolation.
float HeightAt(const Zemble::ComputeTextureView& map, int r, const Vector4& size, float x, float z) {
    // Turns a position into a sample index by truncation: with r = 1025 and an extent of 1000,
    // position 500 gives 512.5 and so index 512. Position zero over a zero extent gives NaN, which
    // fails v == v and becomes 0. The float is limited to -1 .. r before the cast, because
    // converting an out-of-range float to int is undefined.
    auto index = [r](float position, float extent) {
        const float v = float(r) / extent * position;
        if (!(v == v)) return 0;
        return std::clamp(int(std::fmax(-1.0f, std::fmin(v, float(r)))), 0, r - 1);
    };
    // The bound texture may be smaller than r, hence the second limit; an empty one gives index -1
    // and so height 0.
    const int ix = std::min(index(x, size.x), map.width() - 1), iz = std::min(index(z, size.z), map.height() - 1);
    if (ix < 0 || iz < 0) return 0.0f;
    return map.Load(ix, iz).r * size.y;
}

void PatchCulling(const Zemble::ComputeKernelContext& k) {
    const int count = k.Int(TerrainShaderID::PatchsPosOSArraySize);
    const bool useBake = k.Int(TerrainShaderID::PatchUseBakeInfo) == 1;
    const uint32_t globalMask = uint32_t(k.Int(TerrainShaderID::PatchGlobalKeyWordFlag));
    // At most 6, the size of the local lods array. Where a bound array is shorter than its local
    // copy, the remaining entries stay zero.
    const int lodCount = std::clamp(k.Int(TerrainShaderID::PatchMaxLodCount), 0, 6);
    const int r = k.Int(TerrainShaderID::HeightmapResoulution);
    const Vector4 origin4 = k.Vector(TerrainShaderID::TerrainPos), size = k.Vector(TerrainShaderID::TerrainSize);
    const Vector4 patchSize = k.Vector(TerrainShaderID::PatchSize), camera4 = k.Vector(TerrainShaderID::CameraPos);
    const Vector3 origin(origin4.x, origin4.y, origin4.z), camera(camera4.x, camera4.y, camera4.z);
    std::array<Vector4, 6> lods{};
    std::array<Vector4, 3> shaderLods{};
    const auto& lodArray = k.VectorArray(TerrainShaderID::PatchLodSettingArray);
    const auto& shaderArray = k.VectorArray(TerrainShaderID::PatchShaderLodSettingArray);
    std::copy_n(lodArray.begin(), std::min<size_t>(6, lodArray.size()), lods.begin());
    std::copy_n(shaderArray.begin(), std::min<size_t>(3, shaderArray.size()), shaderLods.begin());
    const bool useFrustum = k.IntOr(Culling::CullingShaderID::IsUseFrustumCulling, 1) != 0;
    std::array<Vector4, 6> planes{};
    if (useFrustum) {
        const auto& p = k.VectorArray(Culling::CullingShaderID::FrustumPlanes);
        std::copy_n(p.begin(), std::min<size_t>(6, p.size()), planes.begin());
    }
    const Zemble::ComputeBufferView positions = k.Buffer(TerrainShaderID::PatchsPosOSArray);
    const Zemble::ComputeBufferView bake = k.Buffer(TerrainShaderID::PatchBakeInfoArray);
    const Zemble::ComputeBufferView levels = k.Buffer(TerrainShaderID::PatchsLodLevelArray);
    const Zemble::ComputeBufferView ids = k.Buffer(TerrainShaderID::PatchIds);
    const Zemble::ComputeBufferView args = k.Buffer(TerrainShaderID::BufferWithArgs);
    const Zemble::ComputeTextureView heightmap = k.Texture(TerrainShaderID::HeightmapTexture);
    const float s = patchSize.x;
    for (uint32_t t = 0; t < k.threads.x; ++t) {
        const int p = int(k.groupId.x * k.threads.x + t);
        if (p >= count) break;
        const Vector2 at = KernelAccess::Load<Vector2>(positions, p);
        // Without bake data every keyword bit stays set, so only the global and distance masks
        // narrow the variant.
        uint32_t keywords = 0xFFFFFFFFu;
        Vector2 range;
        if (useBake) {
            const PatchBakeInfo info = KernelAccess::Load<PatchBakeInfo>(bake, p);
            keywords = uint32_t(info.keywordFlag);
            range = info.heightOS;
        } else {
            const float h[4] = {HeightAt(heightmap, r, size, at.x, at.y), HeightAt(heightmap, r, size, at.x + s, at.y + s),
                                HeightAt(heightmap, r, size, at.x, at.y + s), HeightAt(heightmap, r, size, at.x + s, at.y)};
            range = Vector2(*std::min_element(h, h + 4), *std::max_element(h, h + 4));
        }
        // Patch positions are x and z offsets from the terrain origin; the height range supplies
        // the box's y.
        const Vector3 lo = origin + Vector3(at.x, range.x, at.y), hi = origin + Vector3(at.x + s, range.y, at.y + s);
        const Vector3 center = (lo + hi) * 0.5f, extents = (hi - lo) * 0.5f;
        if (useFrustum && !Culling::CPUCullingUtility::IntersectsFrustum(planes, center, extents)) continue;
        if (!Culling::HizOcclusion::IsVisible(k, center, extents)) continue;
        const float d = Vector3::Distance(center, camera);
        int32_t level = 0, lodIndex = 0;
        PatchCullingJob::SelectMeshLod(lods.data(), lodCount, d, range.y - range.x, level, lodIndex);
        const uint32_t allowed = uint32_t(shaderLods[size_t(PatchCullingJob::SelectShaderLod(shaderLods.data(), d))].y);
        // Draws are grouped by LOD, eight keyword variants to each. Keywords 7, global mask 5,
        // allowed 4 and lodIndex 2 give 4 + 8 x 2 = draw 20.
        const int draw = int(keywords & globalMask & allowed & 7u) + 8 * lodIndex;
        const uint32_t n = KernelAccess::AtomicAdd(args, int64_t(draw) * 5 + 1, 1u);
        // Each draw owns count entries in ids, so a slot beyond them would spill into the next
        // draw's range.
        if (n >= uint32_t(count)) continue;
        KernelAccess::Store<uint32_t>(ids, int64_t(draw) * count + n, uint32_t(p));
        // Indexed by the patch itself, not by its slot in the draw.
        KernelAccess::Store<int32_t>(levels, p, level);
    }
}

void DetailClear(const Zemble::ComputeKernelContext& k) {
    KernelAccess::Store<uint32_t>(k.Buffer(TerrainShaderID::BufferWithArgs), int64_t(k.groupId.x) * 5 + 1, 0u);
}

// The last group may run past the end: with 100 counters and 64 threads, group 1 covers 64 .. 127
// and its threads from 100 on do nothing.
void DetailClearTiles(const Zemble::ComputeKernelContext& k) {
    const Zemble::ComputeBufferView counters = k.Buffer(TerrainShaderID::DetailOwnTilesCounters);
    const int size = k.Int(TerrainShaderID::DetailOwnTilesCountersSize);
    for (uint32_t t = 0; t < k.threads.x; ++t) {
        const int i = int(k.groupId.x * k.threads.x + t);
        if (i < size) KernelAccess::Store<int32_t>(counters, i, 0);
    }
}

void DetailCulling(const Zemble::ComputeKernelContext& k) {
    const int n = k.Int(TerrainShaderID::ObjectToWorldArraySize);
    const Zemble::ComputeBufferView matrices = k.Buffer(TerrainShaderID::ObjectToWorldArray);
    const Zemble::ComputeBufferView indices = k.Buffer(TerrainShaderID::ObjectToWorldIndices);
    const Zemble::ComputeBufferView args = k.Buffer(TerrainShaderID::BufferWithArgs);
    const Zemble::ComputeBufferView born = k.Buffer(TerrainShaderID::DetailOwnTilesBornIndices);
    const Zemble::ComputeBufferView tiles = k.Buffer(TerrainShaderID::DetailOwnTilesPositions);
    const Vector4 camera4 = k.Vector(TerrainShaderID::CameraPos), density = k.Vector(TerrainShaderID::DetailCulling);
    const Vector4 lod = k.Vector(TerrainShaderID::DetailLodParams), extents4 = k.Vector(TerrainShaderID::DetailBoundsExtents);
    const float mul = k.Float(TerrainShaderID::DtailMulDensity);
    const Vector3 camera(camera4.x, camera4.y, camera4.z), extents(extents4.x, extents4.y, extents4.z);
    const bool useFrustum = k.IntOr(Culling::CullingShaderID::IsUseFrustumCulling, 1) != 0;
    std::array<Vector4, 6> planes{};
    if (useFrustum) {
        const auto& p = k.VectorArray(Culling::CullingShaderID::FrustumPlanes);
        std::copy_n(p.begin(), std::min<size_t>(6, p.size()), planes.begin());
    }
    const bool useSize = k.IntOr(Culling::CullingShaderID::IsUseSizeCulling, 0) != 0;
    const Vector4 size = useSize ? k.Vector(Culling::CullingShaderID::CullingSizeParams) : Vector4();
    for (uint32_t t = 0; t < k.threads.x; ++t) {
        const int i = int(k.groupId.x * k.threads.x + t);
        if (i >= n) break;
        // The matrix carries extra data: its last element m33 holds the index of the owning tile,
        // so it is not a plain transform. The translation column serves as the centre of the
        // culling box.
        const Zemble::Matrix4x4 m = KernelAccess::Load<Zemble::Matrix4x4>(matrices, i);
        const Vector3 center(m.m03, m.m13, m.m23);
        const float d = Vector3::Distance(center, camera);
        if (d >= density.y) continue;
        // Thin the tile with distance: its near density up to the near distance, its far one
        // at the far distance.
        const int tile = int(m.m33);
        const Vector4 tileVector = KernelAccess::Load<Vector4>(tiles, tile);
        // With density (20, 100, 1, 0.5), a distance of 60 gives f = 0.5 and, at a multiplier of
        // 1, keep = 0.75. A tile of 10 instances then keeps ceil(7.5) = 8, those at places 0 .. 7.
        // Equal near and far distances would divide by zero, so f stays 0 then.
        const float f = density.y > density.x ? std::clamp((d - density.x) / (density.y - density.x), 0.0f, 1.0f) : 0.0f;
        const float keep = (density.z + (density.w - density.z) * f) * mul;
        // A tile's instances must lie in one run starting at its born index, as the difference is
        // taken as the place within the tile.
        const int inTile = i - KernelAccess::Load<int32_t>(born, tile);
        if (float(inTile) >= std::ceil(keep * tileVector.w)) continue;
        if (useFrustum && !Culling::CPUCullingUtility::IntersectsFrustum(planes, center, extents)) continue;
        // Size culling starts beyond size.y. The ratio is the largest half-extent over the
        // distance: 0.5 at 100 units gives 0.005, dropped when size.x is 0.01.
        if (useSize && d > size.y) {
            const Vector4 cam = k.Vector(Culling::CullingShaderID::CameraPosition);
            const float m2 = std::max({extents.x, extents.y, extents.z});
            const float ratio = m2 / Vector3::Distance(center, Vector3(cam.x, cam.y, cam.z));
            if (ratio < size.x) continue;
        }
        if (!Culling::HizOcclusion::IsVisible(k, center, extents)) continue;
        // Mesh and shader LOD have separate distance pairs, tested from the far one down. Mesh 2
        // with shader 1 gives bucket 2 x 3 + 1 = 7, whose count is word 36 and whose indices start
        // at 7 x n.
        const int mesh = d >= lod.y ? 2 : d >= lod.x ? 1 : 0;
        const int shader = d >= lod.w ? 2 : d >= lod.z ? 1 : 0;
        const int bucket = mesh * 3 + shader;
        const uint32_t slot = KernelAccess::AtomicAdd(args, int64_t(bucket) * 5 + 1, 1u);
        if (slot >= uint32_t(n)) continue;
        KernelAccess::Store<uint32_t>(indices, int64_t(bucket) * n + slot, uint32_t(i));
    }
}

} // namespace

// The one-thread clears use the group id as the draw index; the other kernels loop over the
// threads of their group to find their items.
void TerrainKernels::Register() {
    Zemble::ComputeKernels::Register(kDetailShader, kDetailClear, {1, 1, 1}, DetailClear, true);
    Zemble::ComputeKernels::Register(kDetailShader, kDetailClearTiles, {uint32_t(kDetailsPerGroup), 1, 1}, DetailClearTiles, true);
    Zemble::ComputeKernels::Register(kDetailShader, kDetailCulling, {uint32_t(kDetailsPerGroup), 1, 1}, DetailCulling, true);
    Zemble::ComputeKernels::Register(kPatchShader, kPatchClear, {1, 1, 1}, PatchClear, true);
    Zemble::ComputeKernels::Register(kPatchShader, kPatchCulling, {uint32_t(kPatchesPerGroup), 1, 1}, PatchCulling, true);
}

} // namespace Vesk::Rendering::SRP::Terrain
