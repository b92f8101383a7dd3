/*
 * Creates a feature on enable, gives it the layer mask and registers it for the object's own
 * camera; disable undoes both.
 */
#include "render/environment/scene/ToonMaskCom.h"

#include "platform/engine/render/Camera.h"
#include "render/pipeline/frame/Features.h"

ZEMBLE_REGISTER_COMPONENT(Vesk::Rendering::ToonMaskCom, ZEMBLE_FIELD(cullingMask))

namespace Vesk::Rendering {

void ToonMaskCom::OnEnable() {
    auto* camera = GetComponent<Zemble::Camera>();
    if (!camera) return;
    if (!feature_) feature_ = std::make_unique<SRP::ToonMask>();
    // Each set bit picks one layer, so 5 means layers 0 and 2. Changing cullingMask later does not
    // reach the feature until the next enable.
    feature_->layer = cullingMask;
    SRP::Features::Instance().AddFeature(feature_.get(), camera, SRP::PassEvent::AfterRenderingTransparents, "ToonMask",
                                         false);
}

void ToonMaskCom::OnDisable() {
    if (!feature_) return;
    SRP::Features::Instance().RemoveFeature(feature_.get());
    feature_.reset();
}

void ToonMaskCom::OnDestroy() { OnDisable(); }

} // namespace Vesk::Rendering
