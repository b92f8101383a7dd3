#pragma once
// Fog colour and density by sun height, written into the volumetric light's fog material.
#include "platform/engine/assets/Material.h"
#include "platform/engine/assets/ScriptableObject.h"
#include "platform/engine/math/Color.h"
#include "platform/engine/math/Gradient.h"
#include "platform/engine/render/Camera.h"

namespace Vesk::Rendering::Environment {

class QzFogProfile : public Zemble::ScriptableObject {
public:
    // The data type bundles load it by, registered once (a derived profile registers it first).
    static const Zemble::ScriptableObject::DataType& RegisteredType();

    Zemble::Gradient FogGradientColor;
    float FogDensity = 0;
    float fogDensity = 0;
    float FogFactorMultiplier = 1;
    float MaxFogFactor = 1;
    Zemble::Gradient FogDensityGradient;
    float FogLightAbsorption = 1;
    float FogCloudShadowStrength = 1;
    float fogScatterReduction = 1;

    float FogScatterReduction() const { return fogScatterReduction; }

    // The camera and the flag are not read. Without a registered sun nothing is written.
    virtual void ApplyToMaterial(Zemble::Material* material, const Zemble::Camera* camera, bool flag,
                                 const Zemble::Color& tint, float startDepth, float endDepth);
};

} // namespace Vesk::Rendering::Environment
