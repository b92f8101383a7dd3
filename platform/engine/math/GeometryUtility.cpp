/*
 * Extracts six normalized planes from a projection matrix and tests boxes against planes in bulk.
 * The bulk test copies the planes into a PlaneSet, one array per component, then runs a loop
 * compiled for that number of planes. Four boxes are handled per step, and the remaining ones go
 * through a scalar loop with the same arithmetic. Both loops write one byte per box and add up the
 * visible count, so the caller's visible array must hold count entries.
 */
#include "platform/engine/math/GeometryUtility.h"

#include <cmath>
#include <cstring>

#include "platform/engine/math/Float4.h"

namespace Zemble {

void GeometryUtility::CalculateFrustumPlanes(const Matrix4x4& m, Plane* planes) {
    // Gribb-Hartmann: each plane is the last row plus or minus another row of the matrix.
    const Vector4 r0 = m.GetRow(0), r1 = m.GetRow(1), r2 = m.GetRow(2), r3 = m.GetRow(3);
    // A clip-space point is inside when -w <= x <= w, and likewise for y and z. The row sum r3 +
    // r0 expresses w + x >= 0, and r3 - r0 expresses w - x >= 0. Near uses r3 + r2, so depth is
    // taken to run from -w to w.
    const Vector4 raw[6] = {r3 + r0, r3 - r0, r3 + r1, r3 - r1, r3 + r2, r3 - r2};
    for (int i = 0; i < 6; ++i) {
        Vector3 n(raw[i].x, raw[i].y, raw[i].z);
        float len = n.magnitude();
        // Normal and distance are scaled together, which leaves the plane where it is. A
        // zero-length normal gives an all-zero plane instead of a division by zero.
        float inv = len > 0.0f ? 1.0f / len : 0.0f;
        planes[i].normal = n * inv;
        planes[i].distance = raw[i].w * inv;
    }
}

std::array<Plane, 6> GeometryUtility::CalculateFrustumPlanes(const Matrix4x4& worldToProjection) {
    std::array<Plane, 6> planes;
    CalculateFrustumPlanes(worldToProjection, planes.data());
    return planes;
}

namespace {

struct PlaneSet {
    float nx[6], ny[6], nz[6], ax[6], ay[6], az[6], d[6];
};

static_assert(sizeof(Bounds) == 6 * sizeof(float), "boxes are read as six packed floats");

// Up to six planes against count boxes, four boxes per step: the four boxes' 24 floats come out
// one vector per component (centre x, y, z, extents x, y, z).
template <int N>
std::size_t TestFourAtATime(const PlaneSet& ps, const Bounds* boxes, std::size_t count, std::uint8_t* visible) {
    // Box i starts at float 6 * i, with its center before its extents; the field order in Bounds
    // must stay that way.
    const float* floats = reinterpret_cast<const float*>(boxes);
    std::size_t visibleCount = 0;
    std::size_t i = 0;
    const Float4 zero;
    for (; i + 4 <= count; i += 4) {
        Float4 f[6];
        Float4::LoadFields6(floats + i * 6, f);
        // All four lanes start as inside, and each plane can clear lanes but not set them again.
        Float4 inside = Float4::FromBits(0xf);
        for (int k = 0; k < N; ++k) {
            Float4 dist = Float4(ps.nx[k]) * f[0] + Float4(ps.ny[k]) * f[1] + Float4(ps.nz[k]) * f[2] + Float4(ps.d[k]);
            // The box's reach along the normal. For normal (1, 0, 0), distance 0 and x extent 1, a
            // center at x = -1 gives -1 + 1 >= 0 and passes, while -1.5 gives -0.5 and fails.
            Float4 radius = Float4(ps.ax[k]) * f[3] + Float4(ps.ay[k]) * f[4] + Float4(ps.az[k]) * f[5];
            inside = inside & (dist + radius >= zero);
        }
        const int bits = Float4::Bits(inside);
        for (int k = 0; k < 4; ++k) {
            std::uint8_t v = (bits >> k) & 1;
            visible[i + static_cast<std::size_t>(k)] = v;
            visibleCount += v;
        }
    }
    // Takes the last zero to three boxes: with count 10, the loop above does eight and this one
    // two.
    for (; i < count; ++i) {
        const Bounds& b = boxes[i];
        bool in = true;
        for (int k = 0; k < N; ++k) {
            float dist = ps.nx[k] * b.center.x + ps.ny[k] * b.center.y + ps.nz[k] * b.center.z + ps.d[k];
            float radius = ps.ax[k] * b.extents.x + ps.ay[k] * b.extents.y + ps.az[k] * b.extents.z;
            in &= dist + radius >= 0.0f;
        }
        visible[i] = in;
        visibleCount += in;
    }
    return visibleCount;
}

} // namespace

std::size_t GeometryUtility::TestPlanesAABB(const Plane* planes, std::size_t planeCount, const Bounds* boxes,
                                            std::size_t count, std::uint8_t* visible) {
    // PlaneSet has room for six planes, so larger counts must leave before the copy below.
    if (planeCount > 6) {
        // More planes than a frustum has: the one-box test, box by box.
        std::size_t visibleCount = 0;
        for (std::size_t i = 0; i < count; ++i) {
            visible[i] = TestPlanesAABB(planes, planeCount, boxes[i]);
            visibleCount += visible[i];
        }
        return visibleCount;
    }
    PlaneSet ps{};
    for (std::size_t p = 0; p < planeCount; ++p) {
        ps.nx[p] = planes[p].normal.x; ps.ny[p] = planes[p].normal.y; ps.nz[p] = planes[p].normal.z;
        // Absolute normals are worked out once per plane here, not again for each box.
        ps.ax[p] = std::fabs(ps.nx[p]); ps.ay[p] = std::fabs(ps.ny[p]); ps.az[p] = std::fabs(ps.nz[p]);
        ps.d[p] = planes[p].distance;
    }
    switch (planeCount) {
    // With no planes nothing can reject a box, as in the one-box test.
    case 0: for (std::size_t i = 0; i < count; ++i) visible[i] = 1; return count;
    case 1: return TestFourAtATime<1>(ps, boxes, count, visible);
    case 2: return TestFourAtATime<2>(ps, boxes, count, visible);
    case 3: return TestFourAtATime<3>(ps, boxes, count, visible);
    case 4: return TestFourAtATime<4>(ps, boxes, count, visible);
    case 5: return TestFourAtATime<5>(ps, boxes, count, visible);
    default: return TestFourAtATime<6>(ps, boxes, count, visible);
    }
}

} // namespace Zemble
