#include "platform/engine/render/Camera.h"

#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/input/Screen.h"

ZEMBLE_REGISTER_COMPONENT(Zemble::Camera, ZEMBLE_FIELD(fieldOfView), ZEMBLE_FIELD(nearClipPlane), ZEMBLE_FIELD(farClipPlane),
                          ZEMBLE_FIELD(aspect), ZEMBLE_FIELD(orthographic), ZEMBLE_FIELD(orthographicSize), ZEMBLE_FIELD(rect))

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

Camera* Camera::main() {
    for (Camera* camera : Object::FindObjectsOfType<Camera>())
        if (camera->isActiveAndEnabled() && camera->CompareTag("MainCamera")) return camera;
    return nullptr;
}

Rect Camera::pixelRect() const {
    float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    return Rect(rect.x * w, rect.y * h, rect.width * w, rect.height * h);
}

void Camera::SetPixelRect(const Rect& pixels) {
    float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    rect = Rect(pixels.x / w, pixels.y / h, pixels.width / w, pixels.height / h);
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
    Vector3 view = worldToCameraMatrix().MultiplyPoint3x4(world);
    Vector4 clip = projectionMatrix() * Vector4(view.x, view.y, view.z, 1.0f);
    // A point on the camera plane has no projection; it lands at the viewport's centre.
    float w = clip.w != 0.0f ? clip.w : 1.0f;
    Rect px = pixelRect();
    return {px.x + (clip.x / w + 1.0f) * 0.5f * px.width, px.y + (clip.y / w + 1.0f) * 0.5f * px.height, -view.z};
}

Ray Camera::ScreenPointToRay(const Vector3& screen) const {
    Rect px = pixelRect();
    float nx = px.width != 0.0f ? (screen.x - px.x) / px.width * 2.0f - 1.0f : 0.0f;
    float ny = px.height != 0.0f ? (screen.y - px.y) / px.height * 2.0f - 1.0f : 0.0f;
    Matrix4x4 toWorld = (projectionMatrix() * worldToCameraMatrix()).inverse();
    Vector3 nearPoint = toWorld.MultiplyPoint(Vector3(nx, ny, -1.0f));
    Vector3 farPoint = toWorld.MultiplyPoint(Vector3(nx, ny, 1.0f));
    return Ray(nearPoint, farPoint - nearPoint);
}

} // namespace Zemble
