/*
 * Registers a lens flare for main cameras before post-processing on enable, and frees it only on
 * destruction.
 */
#include "render/environment/scene/LensFareCom.h"

#include "render/pipeline/frame/Features.h"

ZEMBLE_REGISTER_COMPONENT(Vesk::Rendering::LensFareCom, ZEMBLE_FIELD(lightData))

namespace Vesk::Rendering {

void LensFareCom::OnEnable() {
    if (!feature_) {
        feature_ = std::make_unique<SRP::SRPLensFlare>();
        // The flare gets the address of the member, not a copy, so lightData must outlive it;
        // OnDestroy frees the flare while the component still exists.
        feature_->SetLight(transform(), &lightData);
    }
    SRP::Features::Instance().AddFeature(feature_.get(), SRP::CameraTagFlag::MainCamera,
                                         SRP::PassEvent::BeforeRenderingPostProcessing, "LensFare", true);
}

void LensFareCom::OnDisable() {
    if (feature_) SRP::Features::Instance().RemoveFeature(feature_.get());
}

void LensFareCom::OnDestroy() {
    OnDisable();
    feature_.reset();
}

} // namespace Vesk::Rendering
