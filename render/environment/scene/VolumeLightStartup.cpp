/*
 * Creates the sun and light features together once, registers both for the main camera on each
 * enable and unregisters them on disable.
 */
#include "render/environment/scene/VolumeLightStartup.h"

#include "render/environment/sky/VolumLightSys.h"
#include "render/pipeline/frame/Cameras.h"
#include "render/pipeline/frame/Features.h"

ZEMBLE_REGISTER_COMPONENT(Vesk::Rendering::VolumeLightStartup, ZEMBLE_FIELD(sunObject), ZEMBLE_FIELD(volumLightObject))

namespace Vesk::Rendering {

void VolumeLightStartup::Awake() {
    // Both features are made in the same pass, so testing one covers both. It also means the sun
    // is handed to VolumLightSys once, not at each enable.
    if (sun_) return;
    sun_ = std::make_unique<SRP::Sun>(sunObject.get());
    volumLight_ = std::make_unique<SRP::VolumLight>(volumLightObject.get());
    Environment::VolumLightSys::Instance().sunObject = sunObject;
}

void VolumeLightStartup::OnEnable() {
    Awake();
    auto& features = SRP::Features::Instance();
    auto* camera = SRP::Cameras::GetMainCamera();
    features.AddFeature(sun_.get(), camera, SRP::PassEvent::BeforeRenderingPostProcessing, "VolumeLight", true);
    features.AddFeature(volumLight_.get(), camera, SRP::PassEvent::BeforeRenderingPostProcessing, "VolumeLight", true);
}

void VolumeLightStartup::OnDisable() {
    auto& features = SRP::Features::Instance();
    if (sun_) features.RemoveFeature(sun_.get());
    if (volumLight_) features.RemoveFeature(volumLight_.get());
}

void VolumeLightStartup::OnDestroy() {
    // Both features leave the registry before they are freed, as it was given raw pointers.
    OnDisable();
    sun_.reset();
    volumLight_.reset();
}

} // namespace Vesk::Rendering
