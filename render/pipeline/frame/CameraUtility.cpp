/*
 * Derives matrices, frustum planes and frustum corners from a camera's current state, keeping
 * nothing between calls. The planes come from the CPU view-projection matrix, and the bounds are
 * taken over the corners. Callers that ask repeatedly in a frame should hold on to the results,
 * since each call computes them anew.
 */
#include "render/pipeline/frame/CameraUtility.h"

#include <array>
#include <cmath>
#include <limits>

#include "platform/engine/base/Debug.h"
#include "platform/engine/math/GeometryUtility.h"
#include "platform/engine/math/Plane.h"
#include "platform/engine/render/Camera.h"

namespace Vesk::Rendering::SRP {

namespace {
// Packs each plane as xyz = normal, w = distance.
std::array<Zemble::Vector4, 6> Planes(const Zemble::Camera& camera) {
    std::array<Zemble::Plane, 6> planes =
        Zemble::GeometryUtility::CalculateFrustumPlanes(CameraUtility::GetCPUViewProjectionMatrix(camera));
    std::array<Zemble::Vector4, 6> out;
    for (size_t i = 0; i < 6; ++i) {
        out[i] = Zemble::Vector4(planes[i].normal.x, planes[i].normal.y, planes[i].normal.z, planes[i].distance);
    }
    return out;
}
} // namespace

// Differs from the CPU variant in passing the projection through GetGPUProjectionMatrix first; the
// two are not interchangeable.
Zemble::Matrix4x4 CameraUtility::GetViewProjectionMatrix(const Zemble::Camera& camera) {
    return Zemble::Camera::GetGPUProjectionMatrix(camera.projectionMatrix(), false) * camera.worldToCameraMatrix();
}

Zemble::Matrix4x4 CameraUtility::GetCPUViewProjectionMatrix(const Zemble::Camera& camera) {
    return camera.projectionMatrix() * camera.worldToCameraMatrix();
}

void CameraUtility::GetFrustumPlanes(const Zemble::Camera& camera, std::span<Zemble::Vector4> frustumPlanes) {
    if (frustumPlanes.size() != 6) {
        Zemble::Debug::LogError("[CameraUtility] GetFrustumPlanes, frustumPlanes参数不对，长度必须为6");
        return;
    }
    GetFrustumPlanesInto(camera, frustumPlanes);
}

void CameraUtility::GetFrustumPlanesInto(const Zemble::Camera& camera, std::span<Zemble::Vector4> planes) {
    std::array<Zemble::Vector4, 6> all = Planes(camera);
    // A shorter buffer gets the first planes only; in a longer one, entries past the sixth are
    // left untouched.
    const size_t n = planes.size() < 6 ? planes.size() : 6;
    for (size_t i = 0; i < n; ++i) planes[i] = all[i];
}

void CameraUtility::GetFrustumCorners(const Zemble::Camera& camera, std::span<Zemble::Vector3> frustumCorners) {
    if (frustumCorners.size() != 8) {
        Zemble::Debug::LogError("[CameraUtility] GetFrustumCorners, frustumCorners参数不对，长度必须为8");
        return;
    }
    const Zemble::Rect full(0.0f, 0.0f, 1.0f, 1.0f);
    // Entries 0 to 3 are the near corners and 4 to 7 the far ones, so i and 4 + i are the same
    // corner at the two depths.
    auto nearCorners = camera.CalculateFrustumCorners(full, camera.nearClipPlane);
    auto farCorners = camera.CalculateFrustumCorners(full, camera.farClipPlane);
    for (size_t i = 0; i < 4; ++i) {
        frustumCorners[i] = nearCorners[i];
        frustumCorners[4 + i] = farCorners[i];
    }
}

void CameraUtility::GetFrustumBounds(const Zemble::Camera& camera, Zemble::Vector3& min, Zemble::Vector3& max) {
    std::array<Zemble::Vector3, 8> corners;
    GetFrustumCorners(camera, corners);
    const float inf = std::numeric_limits<float>::infinity();
    // Starting from inverted infinities lets the first real value replace both ends. An axis that
    // is NaN in all eight corners keeps +infinity as min and -infinity as max.
    float lo[3] = {inf, inf, inf};
    float hi[3] = {-inf, -inf, -inf};
    for (const Zemble::Vector3& c : corners) {
        const float v[3] = {c.x, c.y, c.z};
        for (int k = 0; k < 3; ++k) {
            if (std::isnan(v[k])) continue;
            if (v[k] < lo[k]) lo[k] = v[k];
            if (v[k] > hi[k]) hi[k] = v[k];
        }
    }
    min = Zemble::Vector3(lo[0], lo[1], lo[2]);
    max = Zemble::Vector3(hi[0], hi[1], hi[2]);
}

} // namespace Vesk::Rendering::SRP
