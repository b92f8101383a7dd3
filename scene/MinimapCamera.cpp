/*
 * Converts between world positions and map coordinates using the square the camera covers. Awake
 * derives the square's corner, its half size and the picture's ratio once, so both conversions
 * need it to have found a camera, and later camera moves do not affect them.
 */
#include "scene/MinimapCamera.h"

#include "platform/engine/base/Debug.h"
#include "platform/engine/core/Application.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/math/Quaternion.h"

ZEMBLE_REGISTER_COMPONENT(Takrel::MinimapCamera, ZEMBLE_FIELD(mapTexture), ZEMBLE_FIELD(mapTextureWidth),
                          ZEMBLE_FIELD(mapTextureHeight), ZEMBLE_FIELD(snapEulerAnglesY))

namespace Takrel {

void MinimapCamera::Awake() {
    Zemble::Debug::Assert(instance_ == nullptr, "[MinimapCamera] a second minimap camera replaces the first");
    instance_ = this;
    mapCamera_ = GetComponent<Zemble::Camera>();
    Zemble::Debug::Assert(mapCamera_ && mapCamera_->orthographic, "[MinimapCamera] needs an orthographic camera");
    if (!mapCamera_) return;
    mapCamera_->SetEnabled(false);
    cameraOrthSize_ = mapCamera_->orthographicSize;
    // A zero width would give an infinite ratio; such a map keeps 1.
    cameraOrthRadio_ = mapTextureWidth != 0 ? float(mapTextureHeight) / float(mapTextureWidth) : 1.0f;
    Zemble::Vector3 p = transform()->position();
    // The orthographic size is half the view height, so this is the square's lowest x and z
    // corner: a camera at x 100 with size 50 gives 50.
    cameraOrigin_ = Zemble::Vector2(p.x - cameraOrthSize_, p.z - cameraOrthSize_);
    // An angle of 0 counts as not set and takes the camera's own yaw while playing.
    if (Zemble::Application::isPlaying() && snapEulerAnglesY == 0.0f) snapEulerAnglesY = transform()->eulerAngles().y;
}

void MinimapCamera::OnDestroy() { instance_ = nullptr; }

// With size 50, origin x 50 and no rotation, world x 150 gives 100 / 100 - 0.5 = 0.5 before
// scaling.
Zemble::Vector2 MinimapCamera::TransformWorldToUV(const Zemble::Vector3& p) const {
    float s = cameraOrthSize_;
    Zemble::Vector3 q((p.x - cameraOrigin_.x) / (2 * s) - 0.5f, p.y, (p.z - cameraOrigin_.y) / (2 * s) - 0.5f);
    Zemble::Vector3 r = Zemble::Quaternion::Euler(0.0f, -snapEulerAnglesY, 0.0f) * q;
    return Zemble::Vector2(r.x * cameraOrthRadio_, r.z);
}

// Undoes the steps in reverse order: unscale x, rotate back, then expand, so 0.5 returns to 50 +
// 50 * 1 * 2 = 150.
Zemble::Vector3 MinimapCamera::TransformUVToWorld(const Zemble::Vector2& uv) const {
    float s = cameraOrthSize_;
    Zemble::Vector3 r = Zemble::Quaternion::Euler(0.0f, snapEulerAnglesY, 0.0f) * Zemble::Vector3(uv.x / cameraOrthRadio_, 0.0f, uv.y);
    return Zemble::Vector3(cameraOrigin_.x + s * (r.x + 0.5f) * 2, r.y, cameraOrigin_.y + s * (r.z + 0.5f) * 2);
}

} // namespace Takrel
