#pragma once
// Stateless camera computations: view-projection matrices, frustum planes, corners and bounds.
#include <span>

#include "platform/engine/math/Matrix4x4.h"
#include "platform/engine/math/Vector3.h"
#include "platform/engine/math/Vector4.h"

namespace Zemble {
class Camera;
}

namespace Vesk::Rendering::SRP {

class CameraUtility {
public:
    // The device's projection (not into a texture) times world-to-camera.
    static Zemble::Matrix4x4 GetViewProjectionMatrix(const Zemble::Camera& camera);
    static Zemble::Matrix4x4 GetCPUViewProjectionMatrix(const Zemble::Camera& camera);
    // Six (normal, distance) planes; an array not of 6 entries is logged and left as it was.
    static void GetFrustumPlanes(const Zemble::Camera& camera, std::span<Zemble::Vector4> frustumPlanes);
    // The same planes into the first n entries of a buffer of at most 6, without the length test.
    static void GetFrustumPlanesInto(const Zemble::Camera& camera, std::span<Zemble::Vector4> planes);
    // Near-plane corners, then far-plane corners, in camera space; the array must hold 8.
    static void GetFrustumCorners(const Zemble::Camera& camera, std::span<Zemble::Vector3> frustumCorners);
    // Per-component bounds of the eight camera-space corners (a NaN component is ignored).
    static void GetFrustumBounds(const Zemble::Camera& camera, Zemble::Vector3& min, Zemble::Vector3& max);
};

} // namespace Vesk::Rendering::SRP
