/*
 * Refreshes the light manager once at start and writes the scatter intensity to a material on
 * request.
 */
#include "render/environment/sky/QzVolumLightObject.h"

#include "render/environment/sky/QzShaderIDs.h"

ZEMBLE_REGISTER_COMPONENT(Vesk::Rendering::Environment::QzVolumLightObject, ZEMBLE_FIELD(materialFog),
                          ZEMBLE_FIELD(materialBlur), ZEMBLE_FIELD(fogProfile), ZEMBLE_FIELD(vLLevel),
                          ZEMBLE_FIELD(FogDirectionalLightScatterIntensity),
                          ZEMBLE_FIELD(FogColor), ZEMBLE_FIELD(FogStartDepth), ZEMBLE_FIELD(FogEndDepth))

namespace Vesk::Rendering::Environment {

void QzVolumLightObject::Start() { lightManager.RefreshLights(); }

// Writes that one value only; the other serialised settings are left for their users to read. A
// null material is skipped.
void QzVolumLightObject::UpdateShader(Zemble::Material* material) const {
    if (material) material->SetFloat(QzShaderIDs::FogDirectionalLightScatterIntensity, FogDirectionalLightScatterIntensity);
}

} // namespace Vesk::Rendering::Environment
