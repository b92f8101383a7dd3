/*
 * Copies the profile's fields into global shader values in two groups. QzAtmoSphericCS sends the
 * atmosphere group together with a density texture and the scattering group on its own, more
 * often. Globals are shared by all shaders, so with several profiles the last one published wins.
 * The second half of the code registers the type and its fields for loading.
 */
#include "render/environment/sky/QzAtmoSphericProfile.h"

#include "platform/engine/assets/Shader.h"
#include "render/environment/sky/Keys.h"

namespace Vesk::Rendering::Environment {

using Zemble::Shader;
using Zemble::Vector4;

// Both density scales travel in one vector, Rayleigh in x and Mie in y. The texture is set with
// them so that shaders see a table and its parameters change together.
void QzAtmoSphericProfile::SetGlobalAtmosphere(Zemble::Texture* lut) const {
    Shader::SetGlobalTexture(Keys::_IntegralCPDensityLUT, lut);
    Shader::SetGlobalVector(Keys::_DensityScaleHeight, Vector4(rDensityScale, mDensityScale, 0, 0));
    Shader::SetGlobalFloat(Keys::_AtmosphereHeight, atmosphereHeight);
    Shader::SetGlobalFloat(Keys::_PlanetRadius, planetRadius);
    const Zemble::Color& c = lightFromOuterSpace;
    Shader::SetGlobalVector(Keys::_LightFromOuterSpace, Vector4(c.r, c.g, c.b, c.a));
    Shader::SetGlobalFloat(Keys::_SunIntensity, sunIntensity);
    Shader::SetGlobalFloat(Keys::_SunMieG, sunMieG);
    Shader::SetGlobalFloat(Keys::_MoonIntensity, moonIntensity);
    Shader::SetGlobalFloat(Keys::_MoonMieG, moonMieG);
}

void QzAtmoSphericProfile::SetGlobalScattering() const {
    // Scales the three channels and leaves w at 0.
    auto v = [](const Zemble::Vector3& c, float scale) { return Vector4(c.x * scale, c.y * scale, c.z * scale, 0); };
    // Coefficients are stored as readable numbers and get their power of ten here: the default
    // rCoef.x of 5.8 with strength 1 is sent as 5.8e-6, and an mCoef of 2 as 2e-5. Scattering and
    // extinction start from the same coefficient and differ only by their strength factor.
    Shader::SetGlobalVector(Keys::_ScatteringR, v(rCoef, 1e-6f * rScatterStrength));
    Shader::SetGlobalVector(Keys::_ScatteringM, v(mCoef, 1e-5f * mScatterStrength));
    Shader::SetGlobalVector(Keys::_ExtinctionR, v(rCoef, 1e-6f * rExtinctionStrength));
    Shader::SetGlobalVector(Keys::_ExtinctionM, v(mCoef, 1e-5f * mExtinctionStrength));
    Shader::SetGlobalFloat(Keys::_MieG, mieG);
}

} // namespace Vesk::Rendering::Environment

namespace Vesk::Rendering::Environment {
namespace {
using SO = Zemble::ScriptableObject;
// Loaded from bundles by this name; registered when this file is linked.
[[maybe_unused]] const bool kDataTypeRegistered = [] {
    // Runs once, while the constant is being initialised, so no explicit call is needed. Each
    // string is the name its member is registered under; renaming a member does not change that
    // string, and a new field needs its own entry here to be registered.
    SO::RegisterType<QzAtmoSphericProfile>(
        "QzAtmoSphericProfile",
        {
         SO::MakeField("rDensityScale", &QzAtmoSphericProfile::rDensityScale),
         SO::MakeField("mDensityScale", &QzAtmoSphericProfile::mDensityScale),
         SO::MakeField("planetRadius", &QzAtmoSphericProfile::planetRadius),
         SO::MakeField("atmosphereHeight", &QzAtmoSphericProfile::atmosphereHeight),
         SO::MakeField("sunIntensity", &QzAtmoSphericProfile::sunIntensity),
         SO::MakeField("sunMieG", &QzAtmoSphericProfile::sunMieG),
         SO::MakeField("lightFromOuterSpace", &QzAtmoSphericProfile::lightFromOuterSpace),
         SO::MakeField("moonIntensity", &QzAtmoSphericProfile::moonIntensity),
         SO::MakeField("moonMieG", &QzAtmoSphericProfile::moonMieG),
         SO::MakeField("rCoef", &QzAtmoSphericProfile::rCoef),
         SO::MakeField("rScatterStrength", &QzAtmoSphericProfile::rScatterStrength),
         SO::MakeField("rExtinctionStrength", &QzAtmoSphericProfile::rExtinctionStrength),
         SO::MakeField("mCoef", &QzAtmoSphericProfile::mCoef),
         SO::MakeField("mScatterStrength", &QzAtmoSphericProfile::mScatterStrength),
         SO::MakeField("mExtinctionStrength", &QzAtmoSphericProfile::mExtinctionStrength),
         SO::MakeField("mieG", &QzAtmoSphericProfile::mieG)});
    return true;
}();
} // namespace
} // namespace Vesk::Rendering::Environment
