#pragma once
// Camera: the view a frame is drawn from. Only what the host reads of it so far: the
// projection (perspective or orthographic, or one set by hand) and the world-to-camera
// matrix (the transform's inverse with z flipped, the camera looking down -z, or one set
// by hand), the viewport on the screen, and conversions between world and screen points.
#include <optional>

#include "platform/engine/core/Behaviour.h"
#include "platform/engine/math/Matrix4x4.h"
#include "platform/engine/math/Ray.h"
#include "platform/engine/math/Rect.h"

namespace Zemble {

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

    // The first enabled camera tagged "MainCamera" (null when none).
    static Camera* main();

    // The viewport in screen pixels.
    Rect pixelRect() const;
    void SetPixelRect(const Rect& pixels);

    // Screen pixels (origin bottom-left) with z the distance in front of the camera.
    Vector3 WorldToScreenPoint(const Vector3& world) const;
    // The ray from the near plane through a screen pixel (z ignored).
    Ray ScreenPointToRay(const Vector3& screen) const;

    Matrix4x4 projectionMatrix() const;
    void SetProjectionMatrix(const Matrix4x4& matrix) { customProjection_ = matrix; }
    void ResetProjectionMatrix() { customProjection_.reset(); }

    Matrix4x4 worldToCameraMatrix() const;
    void SetWorldToCameraMatrix(const Matrix4x4& matrix) { customWorldToCamera_ = matrix; }
    void ResetWorldToCameraMatrix() { customWorldToCamera_.reset(); }

private:
    std::optional<Matrix4x4> customProjection_;
    std::optional<Matrix4x4> customWorldToCamera_;
};

} // namespace Zemble
