/*
 * Registers a grab feature on enable, with camera group and pass chosen by isUICamera, and
 * unregisters and frees it on disable.
 */
#include "render/environment/scene/GrabCom.h"

#include "render/pipeline/frame/Features.h"

ZEMBLE_REGISTER_COMPONENT(Vesk::Rendering::GrabCom, ZEMBLE_FIELD(isUICamera), ZEMBLE_FIELD(colorRtForamt))

namespace Vesk::Rendering {

void GrabCom::OnEnable() {
    // The format is copied only when the feature is made, so a change while enabled takes effect
    // after a disable and enable.
    if (!feature_) {
        feature_ = std::make_unique<SRP::Grab>();
        feature_->colorRtForamt = colorRtForamt;
    }
    if (isUICamera)
        SRP::Features::Instance().AddFeature(feature_.get(), SRP::CameraTagFlag::UICamera,
                                             SRP::PassEvent::AfterRenderingTransparents, "Grab", false);
    else
        SRP::Features::Instance().AddFeature(feature_.get(), SRP::CameraTagFlag::MainCamera,
                                             SRP::PassEvent::AfterRenderingOpaques, "Grab", false);
}

// Unregisters before freeing, and does nothing on a second call, which OnDestroy relies on.
void GrabCom::OnDisable() {
    if (!feature_) return;
    SRP::Features::Instance().RemoveFeature(feature_.get());
    feature_.reset();
}

void GrabCom::OnDestroy() { OnDisable(); }

} // namespace Vesk::Rendering
