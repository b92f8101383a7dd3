/*
 * Adds the sun shaft parameters to the material after the base profile has written its fog values.
 * The shaft settings are packed into two vectors and a tint, so the order of the components is a
 * contract with the shader. At static initialisation the type is registered as a child of the base
 * profile's type.
 */
#include "render/environment/sky/QzFullScreenFogProfile.h"

#include "platform/engine/render/QualitySettings.h"
#include "render/environment/sky/QzShaderIDs.h"

namespace Vesk::Rendering::Environment {

void QzFullScreenFogProfile::ApplyToMaterial(Zemble::Material* m, const Zemble::Camera* camera, bool flag,
                                             const Zemble::Color& tint, float start, float end) {
    // The base returns early without a sun, but the shaft values below are still written, as they
    // depend on this profile alone.
    QzFogProfile::ApplyToMaterial(m, camera, flag, tint, start, end);
    if (!m) return;
    const float n = float(SunShaftSampleCount);
    // No samples: no shafts (rather than dividing by zero).
    const float perSample = n > 0 ? 1.0f / n : 0.0f;
    const float k = Zemble::QualitySettings::activeColorSpace() == Zemble::ColorSpace::Linear ? 0.33f : 1.0f;
    // With 16 samples, spread 0.65 and brightness 0.075 in linear colour space this is (0.040625,
    // 16, 0.02475, 0.0625).
    m->SetVector(QzShaderIDs::FogSunShaftsParam1,
                 Zemble::Vector4(SunShaftSpread * perSample, n, SunShaftBrightness * k, perSample));
    m->SetVector(QzShaderIDs::FogSunShaftsParam2, Zemble::Vector4(SunShaftStepMultiplier, SunShaftDecay, SunShaftDither, 0));
    // The colour is premultiplied by its alpha: (1, 0.5, 0, 0.5) is sent as (0.5, 0.25, 0, 0.5).
    const Zemble::Color& c = SunShaftTintColor;
    m->SetVector(QzShaderIDs::FogSunShaftsTintColor, Zemble::Vector4(c.r * c.a, c.g * c.a, c.b * c.a, c.a));
}

} // namespace Vesk::Rendering::Environment

namespace Vesk::Rendering::Environment {
namespace {
using SO = Zemble::ScriptableObject;
// Loaded from bundles by this name; registered when this file is linked.
[[maybe_unused]] const bool kDataTypeRegistered = [] {
    // The registration below names QzFogProfile as its base. Initialisers in different source
    // files have no fixed order, so the base is registered here first.
    QzFogProfile::RegisteredType();
    SO::RegisterType<QzFullScreenFogProfile>(
        "QzFullScreenFogProfile",
        {
         SO::MakeField("FogHeight", &QzFullScreenFogProfile::FogHeight),
         SO::MakeField("SunShaftSampleCount", &QzFullScreenFogProfile::SunShaftSampleCount),
         SO::MakeField("SunShaftSpread", &QzFullScreenFogProfile::SunShaftSpread),
         SO::MakeField("SunShaftBrightness", &QzFullScreenFogProfile::SunShaftBrightness),
         SO::MakeField("SunShaftStepMultiplier", &QzFullScreenFogProfile::SunShaftStepMultiplier),
         SO::MakeField("SunShaftDecay", &QzFullScreenFogProfile::SunShaftDecay),
         SO::MakeField("SunShaftDither", &QzFullScreenFogProfile::SunShaftDither),
         SO::MakeField("SunShaftTintColor", &QzFullScreenFogProfile::SunShaftTintColor)}, "QzFogProfile");
    return true;
}();
} // namespace
} // namespace Vesk::Rendering::Environment
