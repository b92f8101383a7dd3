#pragma once
// Camera: the view a frame is drawn from. Only what the host reads of it so far: the
// projection (perspective or orthographic, or one set by hand) and the world-to-camera
// matrix (the transform's inverse with z flipped, the camera looking down -z, or one set
// by hand).
#include <optional>

#include "platform/engine/core/Behaviour.h"
#include "platform/engine/math/Matrix4x4.h"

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
