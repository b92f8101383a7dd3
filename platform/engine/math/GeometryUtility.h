#pragma once
// Frustum planes and the box-against-planes culling test.
#include <array>
#include <cstddef>
#include <cstdint>

#include "platform/engine/math/Bounds.h"
#include "platform/engine/math/Matrix4x4.h"
#include "platform/engine/math/Plane.h"

namespace Zemble {

class GeometryUtility {
public:
    enum FrustumPlane { Left = 0, Right = 1, Bottom = 2, Top = 3, Near = 4, Far = 5 };

    // The six planes of a world-to-projection matrix (projection * world-to-camera), normals pointing
    // into the frustum, in the order left, right, bottom, top, near, far.
    static std::array<Plane, 6> CalculateFrustumPlanes(const Matrix4x4& worldToProjection);
    // The same, written into the caller's array of six (no allocation).
    static void CalculateFrustumPlanes(const Matrix4x4& worldToProjection, Plane* planes);

    // True unless the box lies wholly on the negative side of one of the planes (boxes that
    // straddle a plane count as inside; a box outside the frustum near a corner may pass).
    static bool TestPlanesAABB(const Plane* planes, std::size_t count, const Bounds& bounds) {
        bool inside = true;
        for (std::size_t i = 0; i < count; ++i) {
            const Plane& p = planes[i];
            float dist = p.normal.x * bounds.center.x + p.normal.y * bounds.center.y + p.normal.z * bounds.center.z +
                         p.distance;
            float radius = bounds.extents.x * Mathf::Abs(p.normal.x) + bounds.extents.y * Mathf::Abs(p.normal.y) +
                           bounds.extents.z * Mathf::Abs(p.normal.z);
            inside &= dist + radius >= 0.0f;
        }
        return inside;
    }
    static bool TestPlanesAABB(const std::array<Plane, 6>& planes, const Bounds& bounds) {
        return TestPlanesAABB(planes.data(), planes.size(), bounds);
    }
    // The same test for count boxes at once (the culling loops' form): visible[i] becomes 1 or 0.
    // Returns how many are visible.
    static std::size_t TestPlanesAABB(const Plane* planes, std::size_t planeCount, const Bounds* boxes,
                                      std::size_t count, std::uint8_t* visible);
};

} // namespace Zemble
