#include "platform/engine/render/Camera.h"

#include "platform/engine/core/Transform.h"

ZEMBLE_REGISTER_COMPONENT(Zemble::Camera, ZEMBLE_FIELD(fieldOfView), ZEMBLE_FIELD(nearClipPlane), ZEMBLE_FIELD(farClipPlane),
                          ZEMBLE_FIELD(aspect), ZEMBLE_FIELD(orthographic), ZEMBLE_FIELD(orthographicSize))

namespace Zemble {

Matrix4x4 Camera::projectionMatrix() const {
    if (customProjection_) return *customProjection_;
    if (orthographic) {
        float halfHeight = orthographicSize, halfWidth = orthographicSize * aspect;
        return Matrix4x4::Ortho(-halfWidth, halfWidth, -halfHeight, halfHeight, nearClipPlane, farClipPlane);
    }
    return Matrix4x4::Perspective(fieldOfView, aspect, nearClipPlane, farClipPlane);
}

Matrix4x4 Camera::worldToCameraMatrix() const {
    if (customWorldToCamera_) return *customWorldToCamera_;
    return Matrix4x4::Scale(Vector3(1.0f, 1.0f, -1.0f)) * transform()->worldToLocalMatrix();
}

} // namespace Zemble
