/*
 * Registers a depth-map feature before transparents on enable, and unregisters and frees it on
 * disable.
 */
#include "render/environment/scene/DepthMapCom.h"

#include "platform/engine/render/Camera.h"
#include "render/pipeline/frame/Features.h"

ZEMBLE_REGISTER_COMPONENT(Vesk::Rendering::DepthMapCom)

namespace Vesk::Rendering {

void DepthMapCom::OnEnable() {
    if (!feature_) feature_ = std::make_unique<SRP::DepthMapFeature>();
    auto& features = SRP::Features::Instance();
    if (auto* camera = GetComponent<Zemble::Camera>())
        features.AddFeature(feature_.get(), camera, SRP::PassEvent::BeforeRenderingTransparents, "DepthMap", true);
    else
        features.AddFeature(feature_.get(), SRP::CameraTagFlag::MainCamera, SRP::PassEvent::BeforeRenderingTransparents,
                            "DepthMap", true);
}

// The feature is unregistered before it is freed, because AddFeature was given its raw pointer. A
// second call finds no feature and returns, so OnDestroy can follow an ordinary disable.
void DepthMapCom::OnDisable() {
    if (!feature_) return;
    SRP::Features::Instance().RemoveFeature(feature_.get());
    feature_.reset();
}

void DepthMapCom::OnDestroy() { OnDisable(); }

} // namespace Vesk::Rendering
