/*
 * Works out a camera's matrices, pixel viewport and culling planes, and converts points between
 * world, viewport and screen space. The conversions go through projectionMatrix,
 * worldToCameraMatrix and pixelRect, so a matrix set by hand or a target texture affects them too.
 * Camera space looks down -z, while the z handed to callers is a positive distance in front, so
 * depth changes sign on the way. Two mutable caches, one for the transform's view and one for
 * frustum planes, are filled from const methods, so even const calls on one camera need one thread
 * at a time.
 */
#include "platform/engine/render/Camera.h"

#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/input/Screen.h"
#include "platform/engine/input/SystemInfo.h"
#include "platform/engine/math/GeometryUtility.h"
#include "platform/engine/render/RenderPipelineManager.h"
#include "platform/engine/render/RenderTexture.h"

#include <algorithm>
#include <cmath>
#include <cstring>

ZEMBLE_REGISTER_COMPONENT(Zemble::Camera, ZEMBLE_FIELD(fieldOfView), ZEMBLE_FIELD(nearClipPlane), ZEMBLE_FIELD(farClipPlane),
                          ZEMBLE_FIELD(aspect), ZEMBLE_FIELD(orthographic), ZEMBLE_FIELD(orthographicSize), ZEMBLE_FIELD(rect),
                          ZEMBLE_FIELD(depth), ZEMBLE_FIELD(clearFlags), ZEMBLE_FIELD(backgroundColor), ZEMBLE_FIELD(cullingMask),
                          ZEMBLE_FIELD(cameraType), ZEMBLE_FIELD(targetTexture))

namespace Zemble {

Matrix4x4 Camera::projectionMatrix() const {
    if (customProjection_) return *customProjection_;
    if (orthographic) {
        // orthographicSize is half the height: size 5 with aspect 2 gives a box 10 high and 20
        // wide.
        float halfHeight = orthographicSize, halfWidth = orthographicSize * aspect;
        return Matrix4x4::Ortho(-halfWidth, halfWidth, -halfHeight, halfHeight, nearClipPlane, farClipPlane);
    }
    return Matrix4x4::Perspective(fieldOfView, aspect, nearClipPlane, farClipPlane);
}

// Recomputed when the transform or the placement epoch differs from the cached pair. The scale on
// the left negates camera-space z; without it, points in front would have positive z.
// hasCameraToWorld must be cleared here, or cameraToWorldMatrix would return the inverse of the
// old view.
const Camera::TransformView& Camera::ViewFromTransform() const {
    const Transform* t = transform();
    const unsigned long long epoch = Transform::PlacementEpoch();
    if (view_.of != t || view_.epoch != epoch) {
        view_.worldToCamera = Matrix4x4::Scale(Vector3(1.0f, 1.0f, -1.0f)) * t->worldToLocalMatrix();
        view_.hasCameraToWorld = false;
        view_.of = t;
        view_.epoch = epoch;
    }
    return view_;
}

Matrix4x4 Camera::worldToCameraMatrix() const {
    if (customWorldToCamera_) return *customWorldToCamera_;
    return ViewFromTransform().worldToCamera;
}

Matrix4x4 Camera::cameraToWorldMatrix() const {
    // A matrix set by hand is inverted at each call; the kept inverse belongs to the transform's
    // view.
    if (customWorldToCamera_) return customWorldToCamera_->inverse();
    const TransformView& view = ViewFromTransform();
    if (!view.hasCameraToWorld) {
        view_.cameraToWorld = view.worldToCamera.inverse();
        view_.hasCameraToWorld = true;
    }
    return view_.cameraToWorld;
}

Camera* Camera::main() {
    for (Camera* camera : Object::FindObjectsOfType<Camera>())
        if (camera->isActiveAndEnabled() && camera->CompareTag("MainCamera")) return camera;
    return nullptr;
}

void Camera::OnEnable() { RenderPipelineManager::Ensure(); }

void Camera::Render() {
    RenderPipelineManager::Ensure();
    RenderPipelineManager::RenderCamera(this);
}

std::vector<Camera*> Camera::GetAllCameras() {
    std::vector<Camera*> cameras;
    for (Camera* camera : Object::FindObjectsOfType<Camera>())
        if (camera->isActiveAndEnabled()) cameras.push_back(camera);
    // std::sort could reorder cameras of equal depth; the stable sort keeps them as
    // FindObjectsOfType gave them.
    std::stable_sort(cameras.begin(), cameras.end(), [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
    return cameras;
}

namespace {
// The size of what the camera draws into: its target texture, else the screen.
void TargetSize(const Camera& camera, float& w, float& h) {
    if (const RenderTexture* target = camera.targetTexture.get()) {
        w = static_cast<float>(target->width());
        h = static_cast<float>(target->height());
    } else {
        w = static_cast<float>(Screen::width());
        h = static_cast<float>(Screen::height());
    }
}
} // namespace

Rect Camera::pixelRect() const {
    float w, h;
    TargetSize(*this, w, h);
    // The viewport is clipped to the target.
    float x0 = std::clamp(rect.x, 0.0f, 1.0f) * w, y0 = std::clamp(rect.y, 0.0f, 1.0f) * h;
    // Edges are clamped, not sizes: x -0.25 with width 0.5 on an 800-pixel target runs from 0 to
    // 200, so the part outside is cut off. A negative rect.width would put x1 before x0, hence the
    // max below.
    float x1 = std::clamp(rect.x + rect.width, 0.0f, 1.0f) * w, y1 = std::clamp(rect.y + rect.height, 0.0f, 1.0f) * h;
    return Rect(x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0));
}

void Camera::SetPixelRect(const Rect& pixels) {
    float w, h;
    TargetSize(*this, w, h);
    // Without a target size there is nothing to divide by, so rect stays as it was. Pixels outside
    // the target are stored unclipped; pixelRect clips them on reading.
    if (w <= 0.0f || h <= 0.0f) return;
    rect = Rect(pixels.x / w, pixels.y / h, pixels.width / w, pixels.height / h);
}

int Camera::pixelWidth() const { return static_cast<int>(std::lround(pixelRect().width)); }
int Camera::pixelHeight() const { return static_cast<int>(std::lround(pixelRect().height)); }

Vector3 Camera::WorldToViewportPoint(const Vector3& world) const {
    Vector3 view = worldToCameraMatrix().MultiplyPoint3x4(world);
    Vector4 clip = projectionMatrix() * Vector4(view.x, view.y, view.z, 1.0f);
    float w = clip.w != 0.0f ? clip.w : 1.0f;
    // Clip x and y over w span -1..1 inside the view and are mapped to 0..1: -1 gives 0, 0 gives
    // 0.5. A point 10 in front has view.z -10 and returns 10.
    return {(clip.x / w + 1.0f) * 0.5f, (clip.y / w + 1.0f) * 0.5f, -view.z};
}

Vector3 Camera::ViewportToScreenPoint(const Vector3& viewport) const {
    Rect px = pixelRect();
    return {px.x + viewport.x * px.width, px.y + viewport.y * px.height, viewport.z};
}

Vector3 Camera::ScreenToViewportPoint(const Vector3& screen) const {
    Rect px = pixelRect();
    return {px.width != 0.0f ? (screen.x - px.x) / px.width : 0.0f, px.height != 0.0f ? (screen.y - px.y) / px.height : 0.0f,
            screen.z};
}

Vector3 Camera::ViewportToWorldPoint(const Vector3& viewport) const {
    // Un-project the point on the near plane, then walk the ray to the camera-space depth asked for.
    Matrix4x4 projectionInverse = projectionMatrix().inverse();
    Vector3 nearView = projectionInverse.MultiplyPoint(Vector3(viewport.x * 2.0f - 1.0f, viewport.y * 2.0f - 1.0f, -1.0f));
    Vector3 farView = projectionInverse.MultiplyPoint(Vector3(viewport.x * 2.0f - 1.0f, viewport.y * 2.0f - 1.0f, 1.0f));
    Vector3 view;
    float dz = farView.z - nearView.z;
    if (dz != 0.0f) {
        // With near 0.3, far 1000 and a wanted distance of 10, t = (-10 + 0.3) / (-1000 + 0.3),
        // about 0.0097.
        float t = (-viewport.z - nearView.z) / dz;
        view = nearView + (farView - nearView) * t;
    } else {
        view = nearView;
    }
    return cameraToWorldMatrix().MultiplyPoint3x4(view);
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& screen) const { return ViewportToWorldPoint(ScreenToViewportPoint(screen)); }

Ray Camera::ViewportPointToRay(const Vector3& viewport) const { return ScreenPointToRay(ViewportToScreenPoint(viewport)); }

std::array<Vector3, 4> Camera::CalculateFrustumCorners(const Rect& viewport, float z) const {
    std::array<Vector3, 4> corners;
    const float xs[4] = {viewport.x, viewport.x, viewport.x + viewport.width, viewport.x + viewport.width};
    const float ys[4] = {viewport.y, viewport.y + viewport.height, viewport.y + viewport.height, viewport.y};
    Matrix4x4 projectionInverse = projectionMatrix().inverse();
    for (int i = 0; i < 4; ++i) {
        float nx = xs[i] * 2.0f - 1.0f, ny = ys[i] * 2.0f - 1.0f;
        Vector3 a = projectionInverse.MultiplyPoint(Vector3(nx, ny, -1.0f));
        Vector3 b = projectionInverse.MultiplyPoint(Vector3(nx, ny, 1.0f));
        float dz = b.z - a.z;
        // Same walk as in ViewportToWorldPoint, but the result stays in camera space. Equal depths
        // give t = 0, the near-plane point.
        float t = dz != 0.0f ? (-z - a.z) / dz : 0.0f;
        corners[i] = a + (b - a) * t;
    }
    return corners;
}

Matrix4x4 Camera::CalculateObliqueMatrix(const Vector4& clipPlane) const {
    auto sign = [](float v) { return v > 0.0f ? 1.0f : (v < 0.0f ? -1.0f : 0.0f); };
    Matrix4x4 p = projectionMatrix();
    // q is the camera-space image of a clip-space point on the far plane, on the side the plane's
    // normal faces. The scale below makes s dot q equal 2, so z + w = 2 with w = 1 there, and the
    // new far plane still passes through q.
    Vector4 q = p.inverse() * Vector4(sign(clipPlane.x), sign(clipPlane.y), 1.0f, 1.0f);
    float dot = clipPlane.x * q.x + clipPlane.y * q.y + clipPlane.z * q.z + clipPlane.w * q.w;
    if (dot == 0.0f) return p;  // a plane through the eye cannot be a near plane
    Vector4 s = clipPlane * (2.0f / dot);
    // Indices 2, 6, 10, 14 are the z row and 3, 7, 11, 15 the w row. Setting z to s minus w makes
    // z + w equal the scaled plane's value, so the near plane, z = -w, falls where the clip plane
    // is zero.
    p[2] = s.x - p[3];
    p[6] = s.y - p[7];
    p[10] = s.z - p[11];
    p[14] = s.w - p[15];
    return p;
}

Matrix4x4 Camera::GetGPUProjectionMatrix(const Matrix4x4& projection, bool renderIntoTexture) {
    if (!SystemInfo::usesReversedZBuffer()) return projection;  // the device takes -1..1 depth as it is
    Matrix4x4 m = projection;
    // z' = (w - z) / 2: depth 1 at the near plane, 0 at the far one.
    for (int column = 0; column < 4; ++column) m(2, column) = 0.5f * (projection(3, column) - projection(2, column));
    if (renderIntoTexture)
        for (int column = 0; column < 4; ++column) m(1, column) = -projection(1, column);
    return m;
}

bool Camera::TryGetCullingParameters(CullingParameters& parameters) const {
    Rect px = pixelRect();
    // Written as !(far > near) so a NaN plane is refused too. parameters is untouched when this
    // returns false.
    if (px.width <= 0.0f || px.height <= 0.0f || !(farClipPlane > nearClipPlane)) return false;
    parameters.camera = const_cast<Camera*>(this);
    parameters.worldToCamera = worldToCameraMatrix();
    parameters.projection = projectionMatrix();
    parameters.cullingMatrix = cullingMatrix();
    parameters.planes = FrustumPlanesOf(parameters.cullingMatrix);
    parameters.position = cameraToWorldMatrix().GetPosition();
    parameters.cullingMask = cullingMask;
    return true;
}

// Compared bit for bit, so 0 and -0 count as different and merely cost a recomputation. The result
// refers to a slot that a later miss can overwrite; copy it to keep it.
const std::array<Plane, 6>& Camera::FrustumPlanesOf(const Matrix4x4& matrix) const {
    for (const KeptPlanes& kept : keptPlanes_)
        if (kept.filled && std::memcmp(&kept.matrix, &matrix, sizeof matrix) == 0) return kept.planes;
    KeptPlanes& kept = keptPlanes_[nextKeptPlanes_];
    // Switches between 0 and 1, so a miss replaces the slot filled longest ago; hits do not change
    // the order.
    nextKeptPlanes_ ^= 1u;
    kept.matrix = matrix;
    GeometryUtility::CalculateFrustumPlanes(matrix, kept.planes.data());
    kept.filled = true;
    return kept.planes;
}

Matrix4x4 Camera::cullingMatrix() const {
    if (customCullingMatrix_) return *customCullingMatrix_;
    return projectionMatrix() * worldToCameraMatrix();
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
    // One inverse of projection times view takes clip points straight to world space; the ray
    // starts on the near plane and points to the far one. An empty viewport uses nx = ny = 0, the
    // centre.
    Matrix4x4 toWorld = (projectionMatrix() * worldToCameraMatrix()).inverse();
    Vector3 nearPoint = toWorld.MultiplyPoint(Vector3(nx, ny, -1.0f));
    Vector3 farPoint = toWorld.MultiplyPoint(Vector3(nx, ny, 1.0f));
    return Ray(nearPoint, farPoint - nearPoint);
}

} // namespace Zemble
