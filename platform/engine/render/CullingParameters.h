#pragma once
// What a camera hands the culling: its view, the frustum planes and the layers it sees.
#include <array>

#include "platform/engine/math/Matrix4x4.h"
#include "platform/engine/math/Plane.h"
#include "platform/engine/math/Vector3.h"

namespace Zemble {

class Camera;

struct CullingParameters {
    Camera* camera = nullptr;
    Matrix4x4 worldToCamera = Matrix4x4::identity;
    Matrix4x4 projection = Matrix4x4::identity;
    Matrix4x4 cullingMatrix = Matrix4x4::identity;  // projection * worldToCamera
    std::array<Plane, 6> planes{};
    Vector3 position;
    int cullingMask = -1;
    // Shadow casters farther than this from the camera are not gathered.
    float shadowDistance = 50.0f;
};

} // namespace Zemble
