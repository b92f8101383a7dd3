#pragma once
// Camera: the view a frame is drawn from: the projection (perspective or orthographic, or
// one set by hand) and the world-to-camera matrix (the transform's inverse with z flipped,
// the camera looking down -z, or one set by hand), the viewport on the screen or on its
// target texture, what it clears to and which layers it sees, and conversions between
// world, viewport and screen points.
#include <array>
#include <optional>
#include <vector>

#include "platform/engine/core/Behaviour.h"
#include "platform/engine/math/Matrix4x4.h"
#include "platform/engine/math/Ray.h"
#include "platform/engine/math/Rect.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/math/Color.h"
#include "platform/engine/math/Vector4.h"
#include "platform/engine/render/CullingParameters.h"
#include "platform/engine/render/RenderTexture.h"

namespace Zemble {



enum class CameraClearFlags { Skybox = 1, SolidColor = 2, Depth = 3, Nothing = 4 };
enum class CameraType { Game = 1, SceneView = 2, Preview = 4, VR = 8, Reflection = 16 };
// Kept for cameras that copy another's settings; the pipeline draws every path the same way.
enum class RenderingPath { UsePlayerSettings = -1, VertexLit = 0, Forward = 1, DeferredLighting = 2, DeferredShading = 3 };

class Camera : public Behaviour {
    ZEMBLE_COMPONENT(Camera, Behaviour)
public:
    float fieldOfView = 60.0f;  // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    float aspect = 16.0f / 9.0f;
    bool orthographic = false;
    float orthographicSize = 5.0f;
    // The viewport as a fraction of the screen (0..1 both ways).
    Rect rect{0.0f, 0.0f, 1.0f, 1.0f};
    // Cameras render in increasing depth.
    float depth = 0.0f;
    CameraClearFlags clearFlags = CameraClearFlags::Skybox;
    Color backgroundColor{0.19f, 0.30f, 0.47f, 0.0f};
    int cullingMask = -1;  // a bit per layer
    CameraType cameraType = CameraType::Game;
    // Null renders to the screen.
    Ref<RenderTexture> targetTexture;
    RenderingPath renderingPath = RenderingPath::UsePlayerSettings;

    // The first enabled camera tagged "MainCamera" (null when none).
    static Camera* main();
    // The camera being rendered (null outside a camera's rendering; the inner one in a nested render).
    // Held by handle: a camera destroyed while current (by a script during its render, or by
    // a caller that never reset it) reads as none, never as freed memory.
    static Camera* current() { return current_.get(); }
    static void SetCurrent(Camera* camera) { current_ = Ref<Camera>(camera); }
    // The enabled cameras, in depth order (equal depths keep creation order).
    static std::vector<Camera*> GetAllCameras();
    static int allCamerasCount() { return static_cast<int>(GetAllCameras().size()); }

    // The viewport in pixels of the screen, or of the target texture when there is one.
    Rect pixelRect() const;
    void SetPixelRect(const Rect& pixels);
    int pixelWidth() const;
    int pixelHeight() const;

    // Screen pixels (origin bottom-left) with z the distance in front of the camera.
    Vector3 WorldToScreenPoint(const Vector3& world) const;
    // Viewport coordinates (0..1 over the viewport) with z the distance in front of the camera.
    Vector3 WorldToViewportPoint(const Vector3& world) const;
    // z is the distance in front of the camera at which the point lies.
    Vector3 ScreenToWorldPoint(const Vector3& screen) const;
    Vector3 ViewportToWorldPoint(const Vector3& viewport) const;
    Vector3 ScreenToViewportPoint(const Vector3& screen) const;
    Vector3 ViewportToScreenPoint(const Vector3& viewport) const;
    // The ray from the near plane through a screen pixel (z ignored).
    Ray ScreenPointToRay(const Vector3& screen) const;
    Ray ViewportPointToRay(const Vector3& viewport) const;

    // The four corners (bottom-left, top-left, top-right, bottom-right) of the part of the
    // view through `viewport` at distance z, in camera space.
    std::array<Vector3, 4> CalculateFrustumCorners(const Rect& viewport, float z) const;
    // The projection with its near plane replaced by a camera-space clip plane.
    Matrix4x4 CalculateObliqueMatrix(const Vector4& clipPlane) const;
    // The projection as the device wants it. Convention: camera space looks down -z and
    // projectionMatrix() maps it to clip space with z in -w..w; the device's form has z in
    // 0..1 (1..0 with a reversed depth buffer) and y flipped when rendering into a texture on
    // a device whose textures start at the top.
    static Matrix4x4 GetGPUProjectionMatrix(const Matrix4x4& projection, bool renderIntoTexture);
    // False for a camera that cannot be culled (an empty viewport or degenerate clip planes).
    bool TryGetCullingParameters(CullingParameters& parameters) const;

    // Renders this camera now through the active pipeline, also inside another camera's rendering.
    void Render();

    Matrix4x4 projectionMatrix() const;
    void SetProjectionMatrix(const Matrix4x4& matrix) { customProjection_ = matrix; }
    void ResetProjectionMatrix() { customProjection_.reset(); }

    Matrix4x4 worldToCameraMatrix() const;
    void SetWorldToCameraMatrix(const Matrix4x4& matrix) { customWorldToCamera_ = matrix; }
    void ResetWorldToCameraMatrix() { customWorldToCamera_.reset(); }
    Matrix4x4 cameraToWorldMatrix() const;

    // What culling uses: projection * worldToCamera unless set by hand (a mirrored view
    // culls with its own frustum while the camera keeps its matrices).
    Matrix4x4 cullingMatrix() const;
    void SetCullingMatrix(const Matrix4x4& matrix) { customCullingMatrix_ = matrix; }
    void ResetCullingMatrix() { customCullingMatrix_.reset(); }
    bool hasCustomCullingMatrix() const { return customCullingMatrix_.has_value(); }

protected:
    void OnEnable() override;

private:
    std::optional<Matrix4x4> customProjection_;
    std::optional<Matrix4x4> customWorldToCamera_;
    std::optional<Matrix4x4> customCullingMatrix_;
    // The view from the transform, kept until any transform moves or is re-linked: a frame
    // asks for it many times (culling, every pass's matrices), each an inverse.
    struct TransformView {
        const Transform* of = nullptr;
        unsigned long long epoch = 0;
        Matrix4x4 worldToCamera;
        bool hasCameraToWorld = false;
        Matrix4x4 cameraToWorld;
    };
    mutable TransformView view_;
    const TransformView& ViewFromTransform() const;
    // The frustum planes of the last two culling matrices culled with: a frame culls with the
    // camera's own and often with one set by hand (a mirrored view), each every frame. The
    // same matrix, bit for bit, gives the same planes.
    struct KeptPlanes {
        bool filled = false;
        Matrix4x4 matrix;
        std::array<Plane, 6> planes{};
    };
    mutable KeptPlanes keptPlanes_[2];
    mutable unsigned nextKeptPlanes_ = 0;
    const std::array<Plane, 6>& FrustumPlanesOf(const Matrix4x4& cullingMatrix) const;
    static inline Ref<Camera> current_;
};

} // namespace Zemble
