#include "render/environment/sky/QzFullScreenFogProfile.h"

#include "platform/engine/render/QualitySettings.h"
#include "render/environment/sky/QzShaderIDs.h"

namespace Vesk::Rendering::Environment {

void QzFullScreenFogProfile::ApplyToMaterial(Zemble::Material* m, const Zemble::Camera* camera, bool flag,
                                             const Zemble::Color& tint, float start, float end) {
    QzFogProfile::ApplyToMaterial(m, camera, flag, tint, start, end);
    if (!m) return;
    const float n = float(SunShaftSampleCount);
    // No samples: no shafts (rather than dividing by zero).
    const float perSample = n > 0 ? 1.0f / n : 0.0f;
    const float k = Zemble::QualitySettings::activeColorSpace() == Zemble::ColorSpace::Linear ? 0.33f : 1.0f;
    m->SetVector(QzShaderIDs::FogSunShaftsParam1,
                 Zemble::Vector4(SunShaftSpread * perSample, n, SunShaftBrightness * k, perSample));
    m->SetVector(QzShaderIDs::FogSunShaftsParam2, Zemble::Vector4(SunShaftStepMultiplier, SunShaftDecay, SunShaftDither, 0));
    const Zemble::Color& c = SunShaftTintColor;
    m->SetVector(QzShaderIDs::FogSunShaftsTintColor, Zemble::Vector4(c.r * c.a, c.g * c.a, c.b * c.a, c.a));
}

} // namespace Vesk::Rendering::Environment
