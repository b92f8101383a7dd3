#pragma once
// Frustum planes into the caller's array, so per-frame culling allocates nothing.
#include <array>
#include <functional>

#include "platform/engine/render/Camera.h"
#include "platform/engine/math/Matrix4x4.h"
#include "platform/engine/math/Plane.h"

namespace Takrel {

class GeometryUtilityHelper {
public:
    // Writes the six planes of a world-to-projection matrix into a given array.
    using ExtractPlanesDelegate = std::function<void(const Zemble::Matrix4x4& worldToProjection, Zemble::Plane* planes)>;

    // The camera's frustum planes: of its projection matrix times its world-to-camera matrix.
    // A null camera leaves the array unchanged.
    static void ExtractPlanes(std::array<Zemble::Plane, 6>& planes, const Zemble::Camera* camera);
    // The frustum planes of the matrix in the engine's order (left, right, bottom, top, near, far).
    static void ExtractPlanes(std::array<Zemble::Plane, 6>& planes, const Zemble::Matrix4x4& worldToProjection);

private:
    // The engine's own in-place routine when it offers one (looked up once), else a copy of
    // the planes its public routine returns.
    static const ExtractPlanesDelegate& ExtractPlanesRoutine();
};

} // namespace Takrel
