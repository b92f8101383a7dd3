#include "render/environment/scene/PlanarShadowCom.h"

#include "platform/engine/render/Camera.h"
#include "render/pipeline/frame/Features.h"

// Registers a component that adds a planar shadow feature after transparents on enable and takes
// it out on disable or destroy.
ZEMBLE_REGISTER_COMPONENT(Vesk::Rendering::PlanarShadowCom)

namespace Vesk::Rendering {

void PlanarShadowCom::OnEnable() {
    auto* camera = GetComponent<Zemble::Camera>();
    if (!camera) return;
    if (!feature_) feature_ = std::make_unique<SRP::PlanarShadow>();
    SRP::Features::Instance().AddFeature(feature_.get(), camera, SRP::PassEvent::AfterRenderingTransparents, "PlanarShadow", false);
}

void PlanarShadowCom::OnDisable() {
    if (!feature_) return;
    // Must precede the reset, which frees the object whose raw pointer was handed to Features.
    SRP::Features::Instance().RemoveFeature(feature_.get());
    feature_.reset();
}

void PlanarShadowCom::OnDestroy() { OnDisable(); }

} // namespace Vesk::Rendering
