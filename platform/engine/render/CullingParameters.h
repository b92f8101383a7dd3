#pragma once
// What a camera hands the culling: its view, the frustum planes and the layers it sees.
#include <array>
#include <cstdint>

#include "platform/engine/math/Matrix4x4.h"
#include "platform/engine/math/Plane.h"
#include "platform/engine/math/Vector3.h"

namespace Zemble {

class Camera;

// What a cull gathers besides the visible renderers (the engine's numbers).
namespace CullingOptions {
constexpr uint32_t None = 0;
constexpr uint32_t ForceEvenIfCameraIsNotActive = 1;
constexpr uint32_t OcclusionCull = 2;
constexpr uint32_t NeedsLighting = 4;
constexpr uint32_t NeedsReflectionProbes = 8;
constexpr uint32_t Stereo = 16;
constexpr uint32_t DisablePerObjectCulling = 32;
constexpr uint32_t ShadowCasters = 64;
// A camera's: lights, reflection probes and shadow casters.
constexpr uint32_t CameraDefault = NeedsLighting | NeedsReflectionProbes | ShadowCasters;
} // namespace CullingOptions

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
    // CullingOptions bits: without NeedsLighting no lights are gathered, without
    // NeedsReflectionProbes no probes, without ShadowCasters no casters.
    uint32_t cullingOptions = CullingOptions::CameraDefault;
};

} // namespace Zemble
