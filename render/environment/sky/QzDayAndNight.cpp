/*
 * Everything is derived from `hours`, which Update reads but does not advance. Start sets it to
 * the initial hour, so the sky begins unturned, and Update then applies the rotation, the global
 * light-map intensity and the sky box material in turn.
 */
#include "render/environment/sky/QzDayAndNight.h"

#include "platform/engine/core/ValueCodecs.h"
#include <algorithm>
#include <cmath>

#include "platform/engine/assets/Shader.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/math/Quaternion.h"
#include "render/environment/sky/QzPruSkyBox.h"

ZEMBLE_REGISTER_COMPONENT(Vesk::Rendering::Environment::QzDayAndNight, ZEMBLE_FIELD(sky), ZEMBLE_FIELD(skyDegree),
                          ZEMBLE_FIELD(initialHour), ZEMBLE_FIELD(hours), ZEMBLE_FIELD(degreesPerHour),
                          ZEMBLE_FIELD(lightMapAniCurve), ZEMBLE_FIELD(skyBox), ZEMBLE_FIELD(skyAniCurve), ZEMBLE_FIELD(gradient))

namespace Vesk::Rendering::Environment {

float QzDayAndNight::HourAngle(float hours, float initialHour, float degreesPerHour) {
    // fmod keeps the sign. At 30 degrees per hour the sky turns 15 per hour: hour 18 from an
    // initial 6 gives 180, and hour 6 from 18 gives -180.
    return std::fmod((hours - initialHour) * degreesPerHour * 0.5f, 360.0f);
}

void QzDayAndNight::Start() { hours = initialHour; }

// 25 becomes 1 and 24 becomes 0; negative input is set to 0, not wrapped.
void QzDayAndNight::OnValidate() { hours = hours > 0 ? std::fmod(hours, 24.0f) : 0.0f; }

void QzDayAndNight::Update() {
    // Only x is driven; y and z keep their serialised values.
    skyDegree.x = HourAngle(hours, initialHour, degreesPerHour);
    if (sky) sky->transform()->SetRotation(Zemble::Quaternion::Euler(skyDegree));
    Zemble::Shader::SetGlobalFloat("_LightMapIntensity", std::max(0.0f, lightMapAniCurve.Evaluate(hours)));
    const float t = std::max(0.0f, skyAniCurve.Evaluate(hours));
    if (skyBox && skyBox->_newMaterial) {
        skyBox->_newMaterial->SetFloat("_Transparency", t);
        // The gradient takes a fraction of the day, so hour 18 is read at 0.75, while the curves
        // take the hour itself.
        skyBox->_newMaterial->SetColor("_Color", gradient.Evaluate(hours / 24.0f));
    }
}

} // namespace Vesk::Rendering::Environment
