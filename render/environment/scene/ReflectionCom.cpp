/*
 * Builds a reflection feature on enable, choosing its plane and cameras by whether a camera sits
 * on the same object, then unregisters and frees it on disable.
 */
#include "render/environment/scene/ReflectionCom.h"

#include "platform/engine/render/Camera.h"
#include "render/environment/scene/ReflectionHelper.h"
#include "render/pipeline/frame/Features.h"

ZEMBLE_REGISTER_COMPONENT(Vesk::Rendering::ReflectionCom, ZEMBLE_FIELD(clipPlaneOffset), ZEMBLE_FIELD(isUIReflection))

namespace Vesk::Rendering {

void ReflectionCom::OnEnable() {
    if (!reflection_) reflection_ = std::make_unique<SRP::Reflection>();
    auto& features = SRP::Features::Instance();
    if (auto* camera = GetComponent<Zemble::Camera>()) {
        // The shared plane is read at this moment, so a ReflectionHelper enabled afterwards is
        // picked up at the next enable.
        reflection_->SetReflectionPlane(ReflectionHelper::reflectionPlane.get(), clipPlaneOffset);
        features.AddFeature(reflection_.get(), camera, SRP::PassEvent::BeforeEarlyDrawPass, "Reflection", false);
    } else {
        reflection_->SetReflectionPlane(transform(), clipPlaneOffset);
        features.AddFeature(reflection_.get(), isUIReflection ? SRP::CameraTagFlag::UICamera : SRP::CameraTagFlag::MainCamera,
                            SRP::PassEvent::BeforeEarlyDrawPass, "Reflection", false);
    }
}

void ReflectionCom::OnDisable() {
    if (!reflection_) return;
    // Features was given a raw pointer, so the entry has to go before the reset frees the object.
    SRP::Features::Instance().RemoveFeature(reflection_.get());
    reflection_.reset();
}

} // namespace Vesk::Rendering
