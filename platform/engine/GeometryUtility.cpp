#include "platform/engine/GeometryUtility.h"

#include <cmath>

namespace Zemble {

void GeometryUtility::CalculateFrustumPlanes(const Matrix4x4& m, Plane* planes) {
    // Gribb-Hartmann: each plane is the last row plus or minus another row of the matrix.
    const Vector4 r0 = m.GetRow(0), r1 = m.GetRow(1), r2 = m.GetRow(2), r3 = m.GetRow(3);
    const Vector4 raw[6] = {r3 + r0, r3 - r0, r3 + r1, r3 - r1, r3 + r2, r3 - r2};
    for (int i = 0; i < 6; ++i) {
        Vector3 n(raw[i].x, raw[i].y, raw[i].z);
        float len = n.magnitude();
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

} // namespace Zemble
