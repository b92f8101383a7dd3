/*
 * Swaps the global RenderSettings around the rendering of one camera. Awake looks the camera up,
 * OnEnable subscribes to the render loop, and the two listeners call ApplyEnvironment and
 * RestoreEnvironment when that camera comes round. Between those calls the origin fields hold the
 * scene's values, and applied_ tells OnDisable that a swap is still open.
 */
#include "render/materials/CameraEnvLighting.h"

#include "platform/engine/core/GameObject.h"
#include "platform/engine/render/RenderLoop.h"

ZEMBLE_REGISTER_COMPONENT(Takrel::CameraEnvLighting, ZEMBLE_FIELD(reflectionMode), ZEMBLE_FIELD(ambientMode),
                          ZEMBLE_FIELD(ambientIntensity), ZEMBLE_FIELD(ambientLight), ZEMBLE_FIELD(ambientSkyColor),
                          ZEMBLE_FIELD(ambientEquatorColor), ZEMBLE_FIELD(ambientGroundColor),
                          ZEMBLE_FIELD(customReflection), ZEMBLE_FIELD(reflectionIntensity), ZEMBLE_FIELD(fog))

namespace Takrel {

using Zemble::RenderSettings;

// On an object without a camera the handle stays empty and neither listener matches.
void CameraEnvLighting::Awake() { camera_ = GetComponent<Zemble::Camera>(); }

void CameraEnvLighting::OnEnable() {
    // The event comes for other cameras too; the comparison leaves them on the scene's settings.
    beginHandle_ = Zemble::RenderLoop::AddBeginCameraRendering([this](Zemble::RenderContext&, Zemble::Camera* camera) {
        if (camera && camera == camera_.get()) ApplyEnvironment();
    });
    endHandle_ = Zemble::RenderLoop::AddEndCameraRendering([this](Zemble::RenderContext&, Zemble::Camera* camera) {
        if (camera && camera == camera_.get()) RestoreEnvironment();
    });
}

void CameraEnvLighting::OnDisable() {
    // The listeners capture this, so they are removed before anything else here.
    Zemble::RenderLoop::RemoveListener(beginHandle_);
    Zemble::RenderLoop::RemoveListener(endHandle_);
    beginHandle_ = endHandle_ = -1;
    // Switched off inside its camera's rendering: the scene's values still come back.
    if (applied_) RestoreEnvironment();
}

// Must alternate with RestoreEnvironment: a second call in a row would save this camera's values
// as the origin ones and lose the scene's.
void CameraEnvLighting::ApplyEnvironment() {
    originReflectionMode = RenderSettings::defaultReflectionMode;
    originAmbientMode = RenderSettings::ambientMode;
    originAmbientIntensity = RenderSettings::ambientIntensity;
    originAmbientLight = RenderSettings::ambientLight;
    originAmbientSkyColor = RenderSettings::ambientSkyColor;
    originAmbientEquatorColor = RenderSettings::ambientEquatorColor;
    originAmbientGroundColorr = RenderSettings::ambientGroundColor;
    originCustomReflection = RenderSettings::customReflection;
    originalReflectionIntensity = RenderSettings::reflectionIntensity;
    originFog = RenderSettings::fog;

    RenderSettings::defaultReflectionMode = reflectionMode;
    RenderSettings::ambientMode = ambientMode;
    RenderSettings::ambientIntensity = ambientIntensity;
    RenderSettings::ambientLight = ambientLight;
    RenderSettings::ambientSkyColor = ambientSkyColor;
    RenderSettings::ambientEquatorColor = ambientEquatorColor;
    RenderSettings::ambientGroundColor = ambientGroundColor;
    // An empty handle is written as well, so the scene's reflection does not show through for a
    // camera that has none of its own.
    RenderSettings::customReflection = customReflection.get();
    RenderSettings::reflectionIntensity = reflectionIntensity;
    RenderSettings::fog = fog;
    applied_ = true;
}

// Writes the origin fields back without checking applied_. With no ApplyEnvironment before it,
// that would put in their initial values, such as fog off, or those of an earlier frame; hence the
// test in OnDisable.
void CameraEnvLighting::RestoreEnvironment() {
    applied_ = false;
    RenderSettings::defaultReflectionMode = originReflectionMode;
    RenderSettings::ambientMode = originAmbientMode;
    RenderSettings::ambientIntensity = originAmbientIntensity;
    RenderSettings::ambientLight = originAmbientLight;
    RenderSettings::ambientSkyColor = originAmbientSkyColor;
    RenderSettings::ambientEquatorColor = originAmbientEquatorColor;
    RenderSettings::ambientGroundColor = originAmbientGroundColorr;
    RenderSettings::customReflection = originCustomReflection.get();
    RenderSettings::reflectionIntensity = originalReflectionIntensity;
    RenderSettings::fog = originFog;
}

} // namespace Takrel
