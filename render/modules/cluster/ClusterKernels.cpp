/*
 * Runs the cluster culling and batching passes on the CPU, one function call per thread group.
 * CullClusters fills the visible list, and its length must stand in word 0 of Counters before the
 * later passes read it. From there either Batch and Compaction fill the batch-ordered cluster
 * list, or TriangleCulling, TriangleBatch and TriangleRender do the same per triangle, with word 1
 * of Counters as the triangle count. Both routes end in the same place: word 1 of a batch's five
 * argument words in IndirectBufferWithArgs. Clear has to zero those words first, because batching
 * only adds to them.
 */
#include "render/modules/cluster/ClusterKernels.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/engine/render/ComputeKernels.h"
#include "render/modules/cluster/ClusterBuffers.h"
#include "render/modules/cluster/ClusterCore.h"
#include "render/modules/cluster/ClusterDataRecords.h"
#include "render/modules/cluster/ClusterShaderID.h"
#include "render/modules/culling/CPUCullingUtility.h"
#include "render/modules/culling/CullingShaderID.h"
#include "render/modules/culling/HizOcclusion.h"
#include "render/modules/culling/KernelAccess.h"

namespace Vesk::Rendering::SRP::Cluster {

namespace {

using Culling::CullingShaderID;
using Culling::KernelAccess;
using Zemble::Vector3;
using Zemble::Vector4;

// Reads the frustum planes and tells through `use` whether to test against them at all. An unbound
// switch counts as off, and the returned planes are then only defaults, so callers check `use`
// first.
std::array<Vector4, 6> Planes(const Zemble::ComputeKernelContext& k, bool& use) {
    std::array<Vector4, 6> planes{};
    use = k.IntOr(CullingShaderID::IsUseFrustumCulling, 0) != 0;
    if (use) {
        const auto& p = k.VectorArray(CullingShaderID::FrustumPlanes);
        // Copies at most six planes; a shorter array leaves the remaining entries at their
        // default.
        std::copy_n(p.begin(), std::min<size_t>(6, p.size()), planes.begin());
    }
    return planes;
}

// The cluster's box through its object matrix, as a world box.
void WorldBox(const ClusterPerClusterDataCS& c, const Zemble::Matrix4x4& m, Vector3& center, Vector3& extents) {
    center = m.MultiplyPoint3x4(c.center);
    // Absolute matrix entries give the half-size of the axis-aligned box around the rotated box. A
    // quarter turn about z (m01 = -1, m10 = 1) takes extents (2, 1, 0) to (1, 2, 0); with the
    // signs kept, x would come out as -1.
    extents = Vector3(std::fabs(m.m00) * c.extents.x + std::fabs(m.m01) * c.extents.y + std::fabs(m.m02) * c.extents.z,
                      std::fabs(m.m10) * c.extents.x + std::fabs(m.m11) * c.extents.y + std::fabs(m.m12) * c.extents.z,
                      std::fabs(m.m20) * c.extents.x + std::fabs(m.m21) * c.extents.y + std::fabs(m.m22) * c.extents.z);
}

// Tests one cluster per thread and appends the survivors' indices. Thread t of group g takes
// cluster g * threads + t, so with 64 threads group 1 covers 64 to 127, and with 100 clusters it
// stops at 100.
void CullClusters(const Zemble::ComputeKernelContext& k) {
    const int count = k.Int(ClusterShaderID::MaxCount);
    const auto clusters = k.Buffer(ClusterShaderID::ClusterDataArray);
    const auto objects = k.Buffer(ClusterShaderID::PerObjectDatasCS);
    const auto visible = k.Buffer(ClusterShaderID::VisibleListOut);
    bool useFrustum = false;
    const auto planes = Planes(k, useFrustum);
    const bool backface = k.IntOr(CullingShaderID::IsUseBackfaceCulling, 0) != 0;
    const Vector4 dir = backface ? k.Vector(CullingShaderID::CameraDir) : Vector4();
    for (uint32_t t = 0; t < k.threads.x; ++t) {
        const int i = int(k.groupId.x * k.threads.x + t);
        if (i >= count) break;
        const ClusterPerClusterDataCS c = KernelAccess::Load<ClusterPerClusterDataCS>(clusters, i);
        const ClusterPerObjectDataCS o = KernelAccess::Load<ClusterPerObjectDataCS>(objects, c.objectIndex);
        Vector3 center, extents;
        WorldBox(c, o.matrics, center, extents);
        if (useFrustum && !Culling::CPUCullingUtility::IntersectsFrustum(planes, center, extents)) continue;
        if (!Culling::HizOcclusion::IsVisible(k, center, extents)) continue;
        if (backface) {
            // Every triangle faces away when the view direction lies inside the cone around the
            // axis (looking along the normals).
            const Vector3 axis = o.matrics.MultiplyVector(c.coneNormal).normalized();
            // With normals within angle a of the axis, all of them point away once the axis is
            // closer than 90 - a degrees to the view direction, which is dot > sin a. For a = 30
            // degrees the limit is 0.5, an axis within 60 degrees. A sine of 1 or more marks a
            // cone too wide to cull, and an axis of zero length has no direction to judge by, so
            // both keep the cluster.
            if (Vector3::Dot(axis, Vector3(dir.x, dir.y, dir.z)) > c.sinConeAngle && c.sinConeAngle < 1.0f && axis.sqrMagnitude() > 0) continue;
        }
        // Append throws when the list has no room. The exception must not leave the kernel, and
        // the rest of the group is given up with this cluster, since the list does not shrink
        // during the pass.
        try {
            visible.Append<int32_t>(i);
        } catch (const Zemble::IndexOutOfRangeException&) {
            return;  // full: dropped
        }
    }
}

// Turns the visible cluster count into the group count for an indirect dispatch, rounded up: 64
// clusters give 1 group, 65 give 2. None still gives 1 group, in which Batch stops at its first
// thread because it compares with the real count.
void Statistics(const Zemble::ComputeKernelContext& k) {
    const auto counters = k.Buffer(ClusterShaderID::Counters);
    const auto args = k.Buffer(ClusterShaderID::DispatchIndirectBufferWithArgs);
    const uint32_t visible = KernelAccess::Load<uint32_t>(counters, 0);
    KernelAccess::Store<uint32_t>(args, 0, std::max(1u, (visible + ClusterKernels::kGroupSize - 1) / ClusterKernels::kGroupSize));
    KernelAccess::Store<uint32_t>(args, 1, 1u);
    KernelAccess::Store<uint32_t>(args, 2, 1u);
}

// Needs no rounding, unlike Statistics, as a group handles a whole cluster. The forced single
// group for an empty list returns at once in TriangleCulling.
void TriangleStatistics(const Zemble::ComputeKernelContext& k) {
    const auto counters = k.Buffer(ClusterShaderID::Counters);
    const auto args = k.Buffer(ClusterShaderID::DispatchIndirectBufferWithArgs);
    // One group of 64 threads per visible cluster: a thread per triangle.
    KernelAccess::Store<uint32_t>(args, 0, std::max(1u, KernelAccess::Load<uint32_t>(counters, 0)));
    KernelAccess::Store<uint32_t>(args, 1, 1u);
    KernelAccess::Store<uint32_t>(args, 2, 1u);
}

// Handles one batch per group and zeroes only its instance count, word 1 of five, in both argument
// buffers: for batch 3 that is word 16. The other four words keep what was set up for the draw.
void Clear(const Zemble::ComputeKernelContext& k) {
    const int b = int(k.groupId.x);
    if (b >= k.Int(ClusterShaderID::BatchCount)) return;
    KernelAccess::Store<uint32_t>(k.Buffer(ClusterShaderID::IndirectBufferWithArgs), int64_t(b) * 5 + 1, 0u);
    KernelAccess::Store<uint32_t>(k.Buffer(ClusterShaderID::TriangleIndirectBufferWithArgs), int64_t(b) * 5 + 1, 0u);
}

// Places each visible cluster in the range of its material batch, optionally dropping those too
// small on screen. Groups may interleave, so the order inside a batch is not fixed; only the slot
// from the atomic add keeps two clusters apart.
void Batch(const Zemble::ComputeKernelContext& k) {
    const auto clusters = k.Buffer(ClusterShaderID::ClusterDataArray);
    const auto counters = k.Buffer(ClusterShaderID::Counters);
    const auto batches = k.Buffer(ClusterShaderID::BatchArray);
    const auto objects = k.Buffer(ClusterShaderID::PerObjectDatasCS);
    const auto visibleIn = k.Buffer(ClusterShaderID::VisibleListIn);
    const auto slots = k.Buffer(ClusterShaderID::BatchVisibleOut);
    const auto args = k.Buffer(ClusterShaderID::IndirectBufferWithArgs);
    const auto ordered = k.Buffer(ClusterShaderID::VisibleArrayVS);
    const uint32_t visible = KernelAccess::Load<uint32_t>(counters, 0);
    const bool sizeCulling = k.IntOr(ClusterShaderID::IsUseSizeCulling, 0) != 0;
    const Vector4 size = sizeCulling ? k.Vector(ClusterShaderID::SizeCullingParams) : Vector4();
    const Vector4 camera = sizeCulling ? k.Vector(ClusterShaderID::CameraPos) : Vector4();
    for (uint32_t t = 0; t < k.threads.x; ++t) {
        const uint32_t i = k.groupId.x * k.threads.x + t;
        if (i >= visible) break;
        const int c = KernelAccess::Load<int32_t>(visibleIn, i);
        const ClusterPerClusterDataCS cluster = KernelAccess::Load<ClusterPerClusterDataCS>(clusters, c);
        if (sizeCulling) {
            // The smallest screen size a cluster must have, from nearSize at nearDistance to
            // farSize at farDistance; its size is its largest extent over its distance.
            const ClusterPerObjectDataCS o = KernelAccess::Load<ClusterPerObjectDataCS>(objects, cluster.objectIndex);
            Vector3 center, extents;
            WorldBox(cluster, o.matrics, center, extents);
            const float d = Vector3::Distance(center, Vector3(camera.x, camera.y, camera.z));
            // Where the far distance is not beyond the near one, the factor stays 0, which avoids
            // a division by zero and applies the near size everywhere.
            const float f = size.y > size.x ? std::clamp((d - size.x) / (size.y - size.x), 0.0f, 1.0f) : 0.0f;
            // The sizes are in thousandths. With params (10, 110, 5, 20) and d = 60, f is 0.5 and
            // the threshold 12.5 * 0.001 = 0.0125; a cluster with largest extent 0.5 has 0.5 / 60
            // = 0.0083 and is dropped.
            const float threshold = (size.z + (size.w - size.z) * f) * 0.001f;
            // A camera exactly at the centre gives d = 0; such a cluster is kept and the division
            // skipped.
            if (d > 0 && std::max({extents.x, extents.y, extents.z}) / d < threshold) continue;
        }
        const BatchRange range = KernelAccess::Load<BatchRange>(batches, cluster.batchIndex);
        // The add returns the count before it, which is this cluster's own slot, and at the same
        // time raises the batch's instance count.
        const uint32_t slot = KernelAccess::AtomicAdd(args, int64_t(cluster.batchIndex) * 5 + 1, 1u);
        // A cluster beyond the range is not written, as it would land in a neighbouring batch, but
        // it has already been counted. Compaction cuts the count back. The max keeps a negative
        // range size from becoming a huge unsigned limit.
        if (slot >= uint32_t(std::max(0, range.batchClusterCount))) continue;
        // The two lists are indexed differently: slots by cluster, the ordered list by batch
        // position. Slot 3 of a batch at offset 128 goes to entry 131.
        KernelAccess::Store<int32_t>(slots, c, int32_t(slot));
        KernelAccess::Store<int32_t>(ordered, int64_t(range.bufferOffset) + slot, c);
    }
}

// Finishes one batch per group after Batch is done. The bindings differ from Batch: there
// BatchVisibleOut is the slot array, here it is the ordered list and the slots come in as
// BatchVisibleIn, although this kernel writes them.
void Compaction(const Zemble::ComputeKernelContext& k) {
    const int b = int(k.groupId.x);
    const auto batches = k.Buffer(ClusterShaderID::BatchArray);
    const auto slots = k.Buffer(ClusterShaderID::BatchVisibleIn);
    const auto ordered = k.Buffer(ClusterShaderID::BatchVisibleOut);
    const auto args = k.Buffer(ClusterShaderID::IndirectBufferWithArgs);
    const BatchRange range = KernelAccess::Load<BatchRange>(batches, b);
    // Brings the count back to the places really filled: 12 clusters counted into a range of 10
    // give 10 instances. Without this the loop below would read entries of the next batch.
    const uint32_t n = std::min<uint32_t>(KernelAccess::Load<uint32_t>(args, int64_t(b) * 5 + 1), uint32_t(std::max(0, range.batchClusterCount)));
    KernelAccess::Store<uint32_t>(args, int64_t(b) * 5 + 1, n);
    // The batch-ordered list is complete; the slots start empty for the next pass.
    for (uint32_t i = 0; i < n; ++i) KernelAccess::Store<int32_t>(slots, KernelAccess::Load<int32_t>(ordered, int64_t(range.bufferOffset) + i), -1);
}

// Unpacks a position from the first two words of a vertex: x and y are the halves of word 0, z the
// low half of word 1. The halves are signed, so word 0 = 0x0002FFFF gives x = -1 and y = 2, or
// -0.5 and 1 at scale 0.5.
Vector3 VertexAt(const Zemble::ComputeBufferView& vertices, int64_t v, float scale) {
    auto lo = [](uint32_t w) { return float(int16_t(w & 0xFFFF)); };
    auto hi = [](uint32_t w) { return float(int16_t(w >> 16)); };
    const uint32_t w0 = KernelAccess::Load<uint32_t>(vertices, v * ClusterCore::wordsPerVertex);
    const uint32_t w1 = KernelAccess::Load<uint32_t>(vertices, v * ClusterCore::wordsPerVertex + 1);
    return Vector3(lo(w0), hi(w0), lo(w1)) * scale;
}

// Works on one visible cluster per group and walks its triangles in its own loop, without looking
// at the thread count. Groups beyond the visible count return before loading anything.
void TriangleCulling(const Zemble::ComputeKernelContext& k) {
    const auto counters = k.Buffer(ClusterShaderID::Counters);
    const uint32_t g = k.groupId.x;
    if (g >= KernelAccess::Load<uint32_t>(counters, 0)) return;
    const auto clusters = k.Buffer(ClusterShaderID::ClusterDataArray);
    const auto objects = k.Buffer(ClusterShaderID::PerObjectDatasCS);
    const auto indices = k.Buffer(ClusterShaderID::Indices);
    const auto vertices = k.Buffer(ClusterShaderID::Vertices);
    const auto visibleIn = k.Buffer(ClusterShaderID::VisibleListIn);
    const auto out = k.Buffer(ClusterShaderID::TriangleVisibleListOut);
    const float scale = k.Float(ClusterShaderID::VerticesScale);
    bool useFrustum = false;
    const auto planes = Planes(k, useFrustum);
    const int c = KernelAccess::Load<int32_t>(visibleIn, g);
    const ClusterPerClusterDataCS cluster = KernelAccess::Load<ClusterPerClusterDataCS>(clusters, c);
    const ClusterPerObjectDataCS o = KernelAccess::Load<ClusterPerObjectDataCS>(objects, cluster.objectIndex);
    // The cluster's position within its object picks its block of indices. At 192 indices a
    // cluster, cluster 12 of an object with cluster offset 10 and index offset 6000 starts at 6000
    // + 2 * 192 = 6384.
    const int64_t first = int64_t(o.indicesBufferOffset) + int64_t(c - o.clusterBufferOffset) * ClusterCore::indicesPerCluster;
    for (int t = 0; t < ClusterCore::trianglesPerCluster; ++t) {
        int32_t idx[3];
        Vector3 p[3];
        for (int j = 0; j < 3; ++j) {
            idx[j] = KernelAccess::Load<int32_t>(indices, first + 3 * t + j);
            // Indices count from the object's first vertex, so its vertex offset is added only for
            // the load. The appended triangle keeps the relative index.
            p[j] = o.matrics.MultiplyPoint3x4(VertexAt(vertices, int64_t(o.vertexBufferOffset) + idx[j], scale));
        }
        const Vector3 lo = Vector3::Min(Vector3::Min(p[0], p[1]), p[2]), hi = Vector3::Max(Vector3::Max(p[0], p[1]), p[2]);
        if (useFrustum && !Culling::CPUCullingUtility::IntersectsFrustum(planes, (lo + hi) * 0.5f, (hi - lo) * 0.5f)) continue;
        // The triangle's own box against the pyramid: a cluster partly hidden keeps only the
        // triangles in front of it. (The pass binds no back-face values: the cluster's cone
        // test is the only back-face culling.)
        if (!Culling::HizOcclusion::IsVisible(k, (lo + hi) * 0.5f, (hi - lo) * 0.5f)) continue;
        try {
            out.Append(VisibleTriangle{idx[0], idx[1], idx[2], c, t});
        } catch (const Zemble::IndexOutOfRangeException&) {
            return;
        }
    }
}

// Sorts the visible triangles into their batches the way Batch does with clusters, taking the
// batch from the triangle's cluster.
void TriangleBatch(const Zemble::ComputeKernelContext& k) {
    const auto counters = k.Buffer(ClusterShaderID::Counters);
    const auto clusters = k.Buffer(ClusterShaderID::ClusterDataArray);
    const auto batches = k.Buffer(ClusterShaderID::BatchArray);
    const auto in = k.Buffer(ClusterShaderID::TriangleVisibleListIn);
    const auto out = k.Buffer(ClusterShaderID::TriangleBatchVisibleOut);
    const auto args = k.Buffer(ClusterShaderID::TriangleIndirectBufferWithArgs);
    const uint32_t total = KernelAccess::Load<uint32_t>(counters, 1);
    for (uint32_t t = 0; t < uint32_t(ClusterCore::trianglesPerCluster); ++t) {
        const uint32_t i = k.groupId.x * uint32_t(ClusterCore::trianglesPerCluster) + t;
        if (i >= total) break;
        const VisibleTriangle tri = KernelAccess::Load<VisibleTriangle>(in, i);
        const ClusterPerClusterDataCS cluster = KernelAccess::Load<ClusterPerClusterDataCS>(clusters, tri.cluster);
        const BatchRange range = KernelAccess::Load<BatchRange>(batches, cluster.batchIndex);
        const uint32_t slot = KernelAccess::AtomicAdd(args, int64_t(cluster.batchIndex) * 5 + 1, 1u);
        // A batch has room for its clusters times the triangles of each: 2 clusters hold 128
        // triangles, and slot 128 is refused because it belongs to the next range.
        if (slot >= uint32_t(std::max(0, range.batchClusterCount)) * uint32_t(ClusterCore::trianglesPerCluster)) continue;
        KernelAccess::Store(out, int64_t(range.bufferOffset) * ClusterCore::trianglesPerCluster + slot,
                            BatchTriangle{tri.index0, tri.index1, tri.index2, tri.cluster});
    }
}

// Must follow TriangleBatch, whose counts it reads. One group goes through all batches and rounds
// up to whole instances: 130 triangles give 3, none give 0. The result goes where the cluster
// route keeps its count.
void TriangleRender(const Zemble::ComputeKernelContext& k) {
    const int batches = k.Int(ClusterShaderID::BatchCount);
    const auto args = k.Buffer(ClusterShaderID::IndirectBufferWithArgs);
    const auto triangles = k.Buffer(ClusterShaderID::TriangleIndirectBufferWithArgs);
    for (int b = 0; b < batches; ++b) {
        const uint32_t n = KernelAccess::Load<uint32_t>(triangles, int64_t(b) * 5 + 1);
        KernelAccess::Store<uint32_t>(args, int64_t(b) * 5 + 1, (n + ClusterCore::trianglesPerCluster - 1) / ClusterCore::trianglesPerCluster);
    }
}

} // namespace

// Ties each function to its shader, kernel name and group size. Statistics divides by kGroupSize
// while Batch takes its thread count from the registration, so the two must stay equal or visible
// clusters are skipped.
void ClusterKernels::Register() {
    using Zemble::ComputeKernels;
    const Zemble::UInt3 group{uint32_t(kGroupSize), 1, 1}, one{1, 1, 1};
    ComputeKernels::Register(kCullingShader, kCulling, group, CullClusters, true);
    ComputeKernels::Register(kCullingShader, kStatistics, one, Statistics);
    ComputeKernels::Register(kCullingShader, kClear, one, Clear, true);
    ComputeKernels::Register(kCullingShader, kBatch, group, Batch, true);
    ComputeKernels::Register(kCullingShader, kCompaction, one, Compaction, true);
    ComputeKernels::Register(kTriangleShader, kTriangleStatistics, one, TriangleStatistics);
    ComputeKernels::Register(kTriangleShader, kTriangleCulling, group, TriangleCulling, true);
    ComputeKernels::Register(kTriangleShader, kTriangleBatch, group, TriangleBatch, true);
    ComputeKernels::Register(kTriangleShader, kTriangleRender, one, TriangleRender);
}

} // namespace Vesk::Rendering::SRP::Cluster
