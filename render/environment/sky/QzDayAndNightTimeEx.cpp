/*
 * Forwards the scene references to the shared profile every frame and does nothing without one.
 */
#include "render/environment/sky/QzDayAndNightTimeEx.h"

#include "platform/engine/core/Transform.h"

ZEMBLE_REGISTER_COMPONENT(Vesk::Rendering::Environment::QzDayAndNightTimeEx, ZEMBLE_FIELD(sunLight),
                          ZEMBLE_FIELD(atmoSphericSkyBoxMat), ZEMBLE_FIELD(cloudMaterial), ZEMBLE_FIELD(starsMaterial),
                          ZEMBLE_FIELD(moonObj), ZEMBLE_FIELD(qzDayNightTimeExProfile))

namespace Vesk::Rendering::Environment {

void QzDayAndNightTimeEx::Update() {
    QzDayNightTimeExProfile* profile = qzDayNightTimeExProfile.get();
    if (!profile) return;
    profile->RotateSunLight(sunLight.get());
    // A missing moon becomes a null transform, and the profile then skips the whole cloud step,
    // including the light's intensity. The moon is turned last, so the direction sent here is its
    // rotation before this frame's turn.
    profile->UpdateCloudMaterial(cloudMaterial.get(), sunLight.get(), moonObj ? moonObj->transform() : nullptr);
    profile->UpdateSkyMaterial(atmoSphericSkyBoxMat.get());
    profile->UpdateStarsMaterial(starsMaterial.get());
    profile->RotateMoon(moonObj.get());
}

} // namespace Vesk::Rendering::Environment
