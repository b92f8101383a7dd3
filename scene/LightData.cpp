/*
 * Copies one lighting preset into the global render settings and toggles its light group, which
 * may be absent.
 */
#include "scene/LightData.h"

#include "platform/engine/assets/Texture.h"

void LightData::Apply() const {
    Zemble::RenderSettings::ambientMode = ambientMode;
    Zemble::RenderSettings::ambientIntensity = ambientIntensity;
    Zemble::RenderSettings::ambientLight = ambientLight;
    Zemble::RenderSettings::ambientSkyColor = ambientSkyColor;
    Zemble::RenderSettings::ambientEquatorColor = ambientEquatorColor;
    Zemble::RenderSettings::ambientGroundColor = ambientGroundColor;
    // Written even when null, so a reflection set earlier does not carry over into this preset.
    Zemble::RenderSettings::customReflection = customReflection.get();
    Zemble::RenderSettings::fog = fog;
    if (lightGroup) lightGroup->SetActive(true);
}

void LightData::Hide() const {
    if (lightGroup) lightGroup->SetActive(false);
}
