/*
 * Turns an hour into sun and moon rotations, material values and a light intensity. Curves and
 * rotations read `hours`, while gradient colours read `m_TimeFloat`; the methods change neither,
 * so setting one alone moves only its half of the look. Each public method checks its own
 * arguments and returns on null, which lets a caller pass whatever references it has.
 */
#include "render/environment/sky/QzDayNightTimeExProfile.h"

#include "platform/engine/core/ValueCodecs.h"
#include <cmath>

#include "platform/engine/assets/Shader.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/math/Quaternion.h"

namespace Vesk::Rendering::Environment {

namespace {
// An empty gradient leaves the material's colour as it was. The material is not checked here, so
// callers must do that first.
void SetGradientColor(Zemble::Material* m, const char* name, const std::optional<Zemble::Gradient>& g, float t) {
    if (g) m->SetColor(name, g->Evaluate(t));
}
} // namespace

void QzDayNightTimeExProfile::RotateSunLight(Zemble::Light* light) {
    if (!light) return;
    // At 30 degrees per hour, hour 12 from an initial 6 gives 6 * 15 = 90. An hour before the
    // initial one gives a negative angle, as fmod keeps the sign. Only x is written, so y and z
    // keep their configured values.
    lightDegree.x = std::fmod((hours - initialHour) * degreesPerHour * 0.5f, 360.0f);
    light->transform()->SetRotation(Zemble::Quaternion::Euler(lightDegree));
}

void QzDayNightTimeExProfile::UpdateCloudMaterial(Zemble::Material* material, Zemble::Light* light,
                                                  Zemble::Transform* moon) {
    // All three are required: if one is missing, neither the material, the light nor the global
    // moon direction is updated.
    if (!material || !light || !moon) return;
    material->SetFloat("_uAttenuation", sunAttenuationCurve.Evaluate(hours) * SunAttenuationMultipler);
    // Overwrites the light's intensity on each call, so a value set elsewhere does not last. With
    // a curve value of 0.5 and a multiplier of 2 the light gets 1.0 and the material 0.3.
    light->intensity = lightningCurve.Evaluate(hours) * LightningLightIntensity;
    material->SetFloat("_uLightning", light->intensity * 0.3f);
    // The light colour feeds the top of the clouds and the base colour the bottom; swapping them
    // would turn the shading upside down.
    SetGradientColor(material, "_uCloudsAmbientColorTop", CloudLightColor, m_TimeFloat);
    SetGradientColor(material, "_uCloudsAmbientColorBottom", CloudBaseColor, m_TimeFloat);
    SetGradientColor(material, "_uSunColor", SunColor, m_TimeFloat);
    const Zemble::Vector3 f = moon->forward().normalized();
    // Set globally, not on the cloud material, so other shaders can read it too. The 0 in w marks
    // a direction, not a position.
    Zemble::Shader::SetGlobalVector("_uMoonDir", Zemble::Vector4(f.x, f.y, f.z, 0));
}

void QzDayNightTimeExProfile::UpdateSkyMaterial(Zemble::Material* material) {
    if (!material) return;
    material->SetFloat("_skyBackIntensity", skyBackCurve.Evaluate(hours) * skyBackMultipler);
    material->SetFloat("_atmoSphericIntensity", atmoSphericCurve.Evaluate(hours) * atmoSphericMultipler);
    SetGradientColor(material, "_Color", SkyColor, m_TimeFloat);
}

void QzDayNightTimeExProfile::UpdateStarsMaterial(Zemble::Material* material) {
    if (!material) return;
    // Writes the same property name as the sky step, so the two need separate materials to keep
    // both colours.
    SetGradientColor(material, "_Color", StarLightColor, m_TimeFloat);
}

void QzDayNightTimeExProfile::RotateMoon(Zemble::GameObject* moon) {
    if (!moon) return;
    // The extra 12 hours hold the moon behind a sun with the same initial hour, by 180 degrees at
    // 30 degrees per hour. With moonInitialHour at 0, hour 12 gives 0 and hour 0 gives -180.
    moonDegree.x = std::fmod(degreesPerHour * (hours - moonInitialHour - 12) * 0.5f, 360.0f);
    moon->transform()->SetRotation(Zemble::Quaternion::Euler(moonDegree));
}

} // namespace Vesk::Rendering::Environment

namespace Vesk::Rendering::Environment {
namespace {
using SO = Zemble::ScriptableObject;
// Loaded from bundles by this name; registered when this file is linked.
[[maybe_unused]] const bool kDataTypeRegistered = [] {
    // Runs during static initialisation, and the returned true only gives the constant a value. A
    // new serialised member needs an entry here as well, under the name used in the stored data.
    SO::RegisterType<QzDayNightTimeExProfile>(
        "QzDayNightTimeExProfile",
        {
         SO::MakeField("lightDegree", &QzDayNightTimeExProfile::lightDegree),
         SO::MakeField("moonDegree", &QzDayNightTimeExProfile::moonDegree),
         SO::MakeField("initialHour", &QzDayNightTimeExProfile::initialHour),
         SO::MakeField("moonInitialHour", &QzDayNightTimeExProfile::moonInitialHour),
         SO::MakeField("hours", &QzDayNightTimeExProfile::hours),
         SO::MakeField("m_TimeFloat", &QzDayNightTimeExProfile::m_TimeFloat),
         SO::MakeField("degreesPerHour", &QzDayNightTimeExProfile::degreesPerHour),
         SO::MakeField("skyBackCurve", &QzDayNightTimeExProfile::skyBackCurve),
         SO::MakeField("skyBackMultipler", &QzDayNightTimeExProfile::skyBackMultipler),
         SO::MakeField("atmoSphericCurve", &QzDayNightTimeExProfile::atmoSphericCurve),
         SO::MakeField("atmoSphericMultipler", &QzDayNightTimeExProfile::atmoSphericMultipler),
         SO::MakeField("sunAttenuationCurve", &QzDayNightTimeExProfile::sunAttenuationCurve),
         SO::MakeField("SunAttenuationMultipler", &QzDayNightTimeExProfile::SunAttenuationMultipler),
         SO::MakeField("lightningCurve", &QzDayNightTimeExProfile::lightningCurve),
         SO::MakeField("LightningLightIntensity", &QzDayNightTimeExProfile::LightningLightIntensity),
         SO::MakeField("CloudBaseColor", &QzDayNightTimeExProfile::CloudBaseColor),
         SO::MakeField("CloudLightColor", &QzDayNightTimeExProfile::CloudLightColor),
         SO::MakeField("SunColor", &QzDayNightTimeExProfile::SunColor),
         SO::MakeField("SkyColor", &QzDayNightTimeExProfile::SkyColor),
         SO::MakeField("StarLightColor", &QzDayNightTimeExProfile::StarLightColor)});
    return true;
}();
} // namespace
} // namespace Vesk::Rendering::Environment
