/*
 * Turns the fog settings and the sun's current gradient samples into shader values on a fog
 * material. The density worked out on the way stays in the profile, and the scatter reduction
 * derived from it is what FogScatterReduction() returns until the next call. The rest registers
 * the serialised fields under the profile's type name, leaving out those two computed values.
 */
#include "render/environment/sky/QzFogProfile.h"

#include "platform/engine/core/ValueCodecs.h"
#include <algorithm>

#include "platform/engine/base/Debug.h"
#include "render/environment/sky/QzShaderIDs.h"
#include "render/environment/sky/QzSunObject.h"
#include "render/environment/sky/VolumLightSys.h"

namespace Vesk::Rendering::Environment {

void QzFogProfile::ApplyToMaterial(Zemble::Material* m, const Zemble::Camera*, bool, const Zemble::Color& tint,
                                   float start, float end) {
    QzSunObject* sun = VolumLightSys::Instance().sunObject.get();
    if (!sun) {
        Zemble::Debug::Log("sun == null");
        return;
    }
    if (!m) return;
    // Only the gradient's alpha scales the density. The result goes into fogDensity, a separate
    // field from the serialised FogDensity, so repeated calls do not compound.
    fogDensity = FogDensity * sun->GetGradientColor(&FogDensityGradient).a;
    // An empty or reversed range is given a length of 5000: start 100 with end 50 becomes end
    // 5100.
    if (start >= end) end = start + 5000;
    const Zemble::Color c = sun->GetGradientColor(&FogGradientColor);
    m->SetColor(QzShaderIDs::FogColor, Zemble::Color(c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * tint.a));
    m->SetFloat(QzShaderIDs::FogStartDepth, start);
    m->SetFloat(QzShaderIDs::FogEndDepth, end);
    // For lengths of 0.0001 or more the range cancels out and a tenth of the density is left: 0.5
    // gives 0.05.
    m->SetFloat(QzShaderIDs::FogLinearFogFactor, (end - start) * fogDensity * 0.1f / std::max(0.0001f, end - start));
    m->SetFloat(QzShaderIDs::FogFactorMax, MaxFogFactor);
    m->SetFloat(QzShaderIDs::FogFactorMultiplier, FogFactorMultiplier);
    m->SetFloat(QzShaderIDs::FogLightAbsorption, FogLightAbsorption);
    m->SetFloat(QzShaderIDs::FogDensity, fogDensity);
    // Density 0.5 gives 0.875; from 3.4 upwards the result stays at the floor of 0.15.
    fogScatterReduction = std::clamp(1 - 0.25f * fogDensity, 0.15f, 1.0f);
    m->SetFloat(QzShaderIDs::FogDensityScatter, fogScatterReduction);
    m->SetFloat(QzShaderIDs::FogCloudShadowStrength, FogCloudShadowStrength);
}

} // namespace Vesk::Rendering::Environment

namespace Vesk::Rendering::Environment {

const Zemble::ScriptableObject::DataType& QzFogProfile::RegisteredType() {
    using SO = Zemble::ScriptableObject;
    // The local static registers on the first call only, so the derived profile and the
    // initialiser below can call this in either order.
    static const SO::DataType& type = SO::RegisterType<QzFogProfile>(
        "QzFogProfile",
        {
         SO::MakeField("FogGradientColor", &QzFogProfile::FogGradientColor),
         SO::MakeField("FogDensity", &QzFogProfile::FogDensity),
         SO::MakeField("FogFactorMultiplier", &QzFogProfile::FogFactorMultiplier),
         SO::MakeField("MaxFogFactor", &QzFogProfile::MaxFogFactor),
         SO::MakeField("FogDensityGradient", &QzFogProfile::FogDensityGradient),
         SO::MakeField("FogLightAbsorption", &QzFogProfile::FogLightAbsorption),
         SO::MakeField("FogCloudShadowStrength", &QzFogProfile::FogCloudShadowStrength)});
    return type;
}

namespace {
[[maybe_unused]] const bool kDataTypeRegistered = (QzFogProfile::RegisteredType(), true);
} // namespace

} // namespace Vesk::Rendering::Environment
