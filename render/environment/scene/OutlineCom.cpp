/*
 * Adds an outline feature for the object's camera after opaques on enable, and removes it on
 * disable or destroy.
 */
#include "render/environment/scene/OutlineCom.h"

#include "platform/engine/render/Camera.h"
#include "render/pipeline/frame/Features.h"

ZEMBLE_REGISTER_COMPONENT(Vesk::Rendering::OutlineCom)

namespace Vesk::Rendering {

void OutlineCom::OnEnable() {
    auto* camera = GetComponent<Zemble::Camera>();
    if (!camera) return;
    if (!feature_) feature_ = std::make_unique<SRP::Outline>();
    SRP::Features::Instance().AddFeature(feature_.get(), camera, SRP::PassEvent::AfterRenderingOpaques, "Outline", true);
}

void OutlineCom::OnDisable() {
    if (!feature_) return;
    // Features was given a raw pointer, so removal must come before the reset.
    SRP::Features::Instance().RemoveFeature(feature_.get());
    feature_.reset();
}

void OutlineCom::OnDestroy() { OnDisable(); }

} // namespace Vesk::Rendering
