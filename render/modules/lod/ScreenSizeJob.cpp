/*
 * Rates one renderer per index by its size on screen. Execute settles the far and near distances
 * first, then tests the frustum, and only then estimates a size by one of two methods. Each run
 * writes just its own slot of the result list.
 */
#include "render/modules/lod/ScreenSizeJob.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Vesk::Rendering::SRP::LOD {

void ScreenSizeJob::Execute(int index) {
    // Set first, so that the early returns below leave the renderer hidden.
    screenSizeList[index] = -1.0f;
    const SceneLodCulling::CullingBounds& b = boundsList[index];
    const Zemble::Vector3 d = b.center - cameraPos;
    const float d2 = d.x * d.x + d.y * d.y + d.z * d.z;
    if (d2 >= maxDistance * maxDistance) return;
    // Comes before the frustum test, so a near box counts as 1 even behind the camera. It also
    // catches distance 0, which SizeTestInEvalute would divide by.
    if (d2 <= minDistance * minDistance) {
        screenSizeList[index] = 1.0f;
        return;
    }
    if (!CullingTest(b.center, b.extents)) return;
    screenSizeList[index] = useEvalute ? SizeTestInEvalute(b.extents, std::sqrt(d2)) : CalcBoundsScreenUV(b.center, b.extents);
}

bool ScreenSizeJob::CullingTest(const Zemble::Vector3& c, const Zemble::Vector3& e) const {
    for (int i = 0; i < 6; ++i) {
        const Zemble::Vector4& p = planes[i];
        // Centre distance plus the box's reach along the normal: for plane (1, 0, 0, 0), centre x
        // -3 and extent 2 give -1, outside; extent 3 gives 0 and is kept.
        const float dist = p.x * c.x + p.y * c.y + p.z * c.z + p.w + std::fabs(p.x) * e.x + std::fabs(p.y) * e.y + std::fabs(p.z) * e.z;
        if (dist < 0.0f) return false;
    }
    return true;
}

float ScreenSizeJob::SizeTestInEvalute(const Zemble::Vector3& e, float distance) const {
    // One tangent per field of view and worker thread, not one per renderer.
    thread_local float lastFov = std::numeric_limits<float>::quiet_NaN();
    thread_local float tanHalf = 0.0f;
    // NaN equals nothing, so a thread's first call computes the tangent.
    if (!(fov == lastFov)) {
        lastFov = fov;
        tanHalf = std::tan(fov * 0.017453292f * 0.5f);
    }
    // Extent 1 at distance 10 with a 90 degree view gives 0.1. The result is not clamped and may
    // exceed 1.
    return std::max({e.x, e.y, e.z}) / (distance * tanHalf);
}

float ScreenSizeJob::CalcBoundsScreenUV(const Zemble::Vector3& c, const Zemble::Vector3& e) const {
    float minX = 1.0f, minY = 1.0f, maxX = -1.0f, maxY = -1.0f;
    for (int i = 0; i < 8; ++i) {
        const Zemble::Vector3& k = AggressiveExtentArray[i];
        const Zemble::Vector4 clip = cameraVPMatrix * Zemble::Vector4(c.x + e.x * k.x, c.y + e.y * k.y, c.z + e.z * k.z, 1.0f);
        const float x = clip.x / clip.w, y = clip.y / clip.w;
        minX = std::min(minX, x), minY = std::min(minY, y);
        maxX = std::max(maxX, x), maxY = std::max(maxY, y);
    }
    auto uv = [](float v) { return std::clamp(v * 0.5f + 0.5f, 0.0f, 1.0f); };
    const float size = std::max(uv(maxX) - uv(minX), uv(maxY) - uv(minY));
    // If every corner is NaN, the starting limits remain and the size is -1; returning 0 keeps
    // that apart from the hidden mark.
    return (size < 0.0f || std::isnan(size)) ? 0.0f : size;
}

} // namespace Vesk::Rendering::SRP::LOD
