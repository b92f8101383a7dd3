/*
 * Finds the shadow projector below this object once, at Awake, and configures it through its
 * setters; later target changes are passed on to it.
 */
#include "render/environment/scene/UI3DShadow.h"

#include "platform/engine/core/GameObject.h"
#include "platform/engine/render/Light.h"

ZEMBLE_REGISTER_COMPONENT(Vesk::Rendering::UI3DShadow)

namespace Vesk::Rendering {

void UI3DShadow::Awake() {
    shadowProjector_ = GetComponentInChildren<ShadowProjector>(true);
    ShadowProjector* projector = shadowProjector_.get();
    if (!projector) return;
    if (Zemble::Light* light = GetComponentInChildren<Zemble::Light>(true)) {
        const Zemble::Vector3 forward = light->transform()->forward();
        projector->SetLightForward(forward.x, forward.y, forward.z);
    }
    // These names are stored even if the projector has not been enabled yet, and its own OnEnable
    // then uses them.
    projector->SetCullingMasks({"UI3D"});
    projector->SetIsReplaceShadow(true);
}

void UI3DShadow::SetTarget(Zemble::Transform* value) {
    if (ShadowProjector* projector = shadowProjector_.get()) projector->SetTarget(value);
}

} // namespace Vesk::Rendering
