/*
 * Both overloads end in one shared routine that writes into the caller's array; the camera
 * overload only builds the matrix first.
 */
#include "framework/core/GeometryUtilityHelper.h"

#include "platform/engine/math/GeometryUtility.h"

namespace Takrel {

const GeometryUtilityHelper::ExtractPlanesDelegate& GeometryUtilityHelper::ExtractPlanesRoutine() {
    // Writes through a bare pointer, so the target needs room for six planes; the std::array
    // parameters guarantee that.
    static const ExtractPlanesDelegate routine = [](const Zemble::Matrix4x4& matrix, Zemble::Plane* planes) {
        Zemble::GeometryUtility::CalculateFrustumPlanes(matrix, planes);
    };
    return routine;
}

void GeometryUtilityHelper::ExtractPlanes(std::array<Zemble::Plane, 6>& planes, const Zemble::Matrix4x4& worldToProjection) {
    ExtractPlanesRoutine()(worldToProjection, planes.data());
}

void GeometryUtilityHelper::ExtractPlanes(std::array<Zemble::Plane, 6>& planes, const Zemble::Camera* camera) {
    if (!camera) return;
    ExtractPlanes(planes, camera->projectionMatrix() * camera->worldToCameraMatrix());
}

} // namespace Takrel
