/*
 * Extends the base fog with shaft settings that its override packs into shader vectors on top of
 * the base values.
 */
#pragma once
// The fog profile with sun shafts.
#include "render/environment/sky/QzFogProfile.h"

namespace Vesk::Rendering::Environment {

class QzFullScreenFogProfile : public QzFogProfile {
public:
    float FogHeight = 0;
    // Zero, the default, makes the per-sample spread and weight zero as well.
    int SunShaftSampleCount = 0;
    float SunShaftSpread = 0.65f;
    float SunShaftBrightness = 0.075f;
    float SunShaftStepMultiplier = 21;
    float SunShaftDecay = 0.97f;
    float SunShaftDither = 0.4f;
    Zemble::Color SunShaftTintColor = Zemble::Color::white;

    void ApplyToMaterial(Zemble::Material* material, const Zemble::Camera* camera, bool flag, const Zemble::Color& tint,
                         float startDepth, float endDepth) override;
};

} // namespace Vesk::Rendering::Environment
