/*
 * Gathers the atmosphere's shader property names as ready-made ids, so that code refers to a
 * member instead of repeating a string.
 */
#pragma once
// Shader property ids of the atmosphere, resolved once.
#include "platform/engine/assets/PropertyId.h"

namespace Vesk::Rendering::Environment {

// The members are static inline, so the whole program shares one object for each, built during
// static initialisation. Initialisers of other globals should not count on them being ready.
struct Keys {
    // Each member is spelled exactly like its string. The compiler does not check the string, so a
    // typing error there would silently name another property.
    static inline const Zemble::PropertyId _RWintegralCPDensityLUT{"_RWintegralCPDensityLUT"};
    static inline const Zemble::PropertyId _IntegralCPDensityLUT{"_IntegralCPDensityLUT"};
    static inline const Zemble::PropertyId _AtmosphereHeight{"_AtmosphereHeight"};
    static inline const Zemble::PropertyId _PlanetRadius{"_PlanetRadius"};
    static inline const Zemble::PropertyId _DensityScaleHeight{"_DensityScaleHeight"};
    static inline const Zemble::PropertyId _ScatteringR{"_ScatteringR"};
    static inline const Zemble::PropertyId _ScatteringM{"_ScatteringM"};
    static inline const Zemble::PropertyId _ExtinctionR{"_ExtinctionR"};
    static inline const Zemble::PropertyId _ExtinctionM{"_ExtinctionM"};
    static inline const Zemble::PropertyId _MieG{"_MieG"};
    static inline const Zemble::PropertyId _SunIntensity{"_SunIntensity"};
    static inline const Zemble::PropertyId _SunMieG{"_SunMieG"};
    static inline const Zemble::PropertyId _MoonIntensity{"_MoonIntensity"};
    static inline const Zemble::PropertyId _MoonMieG{"_MoonMieG"};
    static inline const Zemble::PropertyId _LightFromOuterSpace{"_LightFromOuterSpace"};
};

} // namespace Vesk::Rendering::Environment
