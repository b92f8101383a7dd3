/*
 * Swaps the global fog settings for this component's own on enable and writes the saved ones back
 * on disable. The fields are copied only in OnEnable, so a change to them shows after the next
 * enable.
 */
#include "render/environment/sky/CGCameraFog.h"

ZEMBLE_REGISTER_COMPONENT(Vesk::Rendering::Environment::CGCameraFog, ZEMBLE_FIELD(color), ZEMBLE_FIELD(mode), ZEMBLE_FIELD(start),
                          ZEMBLE_FIELD(end))

namespace Vesk::Rendering::Environment {

using Zemble::RenderSettings;

void CGCameraFog::OnEnable() {
    // The old values have to be read before the assignments below overwrite them.
    savedFogColor = RenderSettings::fogColor;
    savedFogMode = RenderSettings::fogMode;
    savedFogStart = RenderSettings::fogStartDistance;
    savedFogEnd = RenderSettings::fogEndDistance;
    RenderSettings::fogColor = color;
    RenderSettings::fogMode = mode;
    RenderSettings::fogStartDistance = start;
    RenderSettings::fogEndDistance = end;
}

void CGCameraFog::OnDisable() {
    // Changes made to these four settings by other code while this was enabled are lost here.
    RenderSettings::fogColor = savedFogColor;
    RenderSettings::fogMode = savedFogMode;
    RenderSettings::fogStartDistance = savedFogStart;
    RenderSettings::fogEndDistance = savedFogEnd;
}

} // namespace Vesk::Rendering::Environment
