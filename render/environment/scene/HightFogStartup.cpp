/*
 * Makes two fog features once and registers them around the transparent pass on each enable, for
 * the camera that is the main one at that moment. Disabling only unregisters them; destruction
 * also frees them.
 */
#include "render/environment/scene/HightFogStartup.h"

#include "render/pipeline/frame/Cameras.h"
#include "render/pipeline/frame/Features.h"

ZEMBLE_REGISTER_COMPONENT(Vesk::Rendering::HightFogStartup, ZEMBLE_FIELD(material1), ZEMBLE_FIELD(material2))

namespace Vesk::Rendering {

void HightFogStartup::Awake() {
    if (!first_) first_ = std::make_unique<SRP::HightFog>(material1.get());
    if (!second_) second_ = std::make_unique<SRP::HightFog>(material2.get());
}

void HightFogStartup::OnEnable() {
    // Awake makes only what is missing, so calling it again is harmless and ensures both features
    // exist before they are registered.
    Awake();
    auto& features = SRP::Features::Instance();
    auto* camera = SRP::Cameras::GetMainCamera();
    features.AddFeature(first_.get(), camera, SRP::PassEvent::BeforeRenderingTransparents, true);
    features.AddFeature(second_.get(), camera, SRP::PassEvent::AfterRenderingTransparents, true);
}

void HightFogStartup::OnDisable() {
    auto& features = SRP::Features::Instance();
    if (first_) features.RemoveFeature(first_.get());
    if (second_) features.RemoveFeature(second_.get());
}

void HightFogStartup::OnDestroy() {
    // Both must be unregistered before the resets free them.
    OnDisable();
    first_.reset();
    second_.reset();
}

} // namespace Vesk::Rendering
