/*
 * Creates one feature from the material, registers it on enable and unregisters it on disable,
 * keeping it until destruction.
 */
#include "render/environment/scene/UnderWaterCom.h"

#include "render/pipeline/frame/Cameras.h"
#include "render/pipeline/frame/Features.h"

ZEMBLE_REGISTER_COMPONENT(Vesk::Rendering::UnderWaterCom, ZEMBLE_FIELD(material))

namespace Vesk::Rendering {

void UnderWaterCom::Awake() {
    if (!feature_) feature_ = std::make_unique<SRP::UnderWater>(material.get());
}

void UnderWaterCom::OnEnable() {
    // Makes sure the feature exists before it is registered; a repeated call keeps the one already
    // made.
    Awake();
    SRP::Features::Instance().AddFeature(feature_.get(), SRP::Cameras::GetMainCamera(),
                                         SRP::PassEvent::AfterRenderingTransparents, "UnderWater", true);
}

void UnderWaterCom::OnDisable() {
    if (feature_) SRP::Features::Instance().RemoveFeature(feature_.get());
}

void UnderWaterCom::OnDestroy() {
    // Unregisters before the reset frees the object.
    OnDisable();
    feature_.reset();
}

} // namespace Vesk::Rendering
