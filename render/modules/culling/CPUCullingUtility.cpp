/*
 * Tests a box, given as centre and half-sizes, against frustum planes and against a minimum size
 * on screen.
 */
#include "render/modules/culling/CPUCullingUtility.h"

#include <algorithm>
#include <cmath>

namespace Vesk::Rendering::SRP::Culling {

bool CPUCullingUtility::IntersectsFrustum(std::span<const Zemble::Vector4> planes, const Zemble::Vector3& center,
                                          const Zemble::Vector3& extents) {
    for (const Zemble::Vector4& p : planes) {
        // Measures the box corner farthest along the normal. For plane (1, 0, 0, 5) and half-size
        // 2, a centre at x = -6 gives 1 and passes, while x = -8 gives -1 and is rejected.
        const float d = p.x * center.x + p.y * center.y + p.z * center.z + p.w + std::fabs(p.x) * extents.x +
                        std::fabs(p.y) * extents.y + std::fabs(p.z) * extents.z;
        if (d < 0.0f) return false;
    }
    return true;
}

bool CPUCullingUtility::IsScreenSizeVisible(const Zemble::Vector3& cameraPosition, float fieldOfView, const Zemble::Vector3& center,
                                            const Zemble::Vector3& extents, float threshold) {
    const float m = std::max({extents.x, extents.y, extents.z});
    const float dx = center.x - cameraPosition.x, dy = center.y - cameraPosition.y, dz = center.z - cameraPosition.z;
    const float d = std::sqrt(dx * dx + dy * dy + dz * dz);
    if (d == 0.0f) return true;
    const float t = std::tan(fieldOfView * 0.017453292f * 0.5f);
    // At a 90 degree field of view, half-size 1 at distance 10 gives about 0.1.
    const float ratio = m / (d * t);
    if (std::isnan(ratio)) return true;
    return ratio > threshold;
}

} // namespace Vesk::Rendering::SRP::Culling
