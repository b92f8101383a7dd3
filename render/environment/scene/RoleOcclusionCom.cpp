/*
 * Ties a feature's lifetime and registration to enable and disable, for the camera on the same
 * object.
 */
#include "render/environment/scene/RoleOcclusionCom.h"

#include "platform/engine/render/Camera.h"
#include "render/pipeline/frame/Features.h"

ZEMBLE_REGISTER_COMPONENT(Vesk::Rendering::RoleOcclusionCom)

namespace Vesk::Rendering {

void RoleOcclusionCom::OnEnable() {
    auto* camera = GetComponent<Zemble::Camera>();
    if (!camera) return;
    if (!feature_) feature_ = std::make_unique<SRP::RoleOcclusion>();
    SRP::Features::Instance().AddFeature(feature_.get(), camera, SRP::PassEvent::AfterRenderingOpaques, "RoleOcclusion", false);
}

void RoleOcclusionCom::OnDisable() {
    // Null if enable found no camera, or if OnDestroy follows an OnDisable that has already freed
    // the feature.
    if (!feature_) return;
    SRP::Features::Instance().RemoveFeature(feature_.get());
    feature_.reset();
}

void RoleOcclusionCom::OnDestroy() { OnDisable(); }

} // namespace Vesk::Rendering
