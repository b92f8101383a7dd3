/*
 * Gives the code that fills the main light's shadow constants one shared set of property ids,
 * built from their shader names during static initialization.
 */
#pragma once
// The main-light shadow receivers' shader properties, interned once.
#include "platform/engine/assets/PropertyId.h"

namespace Vesk::Rendering::SRP {

// Inline statics give the whole program a single copy of each id, though the header may be
// included in many places. The strings must match the shader's spelling, which the compiler cannot
// check.
struct ShadowConstantIds {
    static inline const Zemble::PropertyId WorldToShadow{"_MainLightWorldToShadow"};
    static inline const Zemble::PropertyId ShadowParams{"_MainLightShadowParams"};
    // The spheres take four separate properties, while their radii share one.
    static inline const Zemble::PropertyId CascadeShadowSplitSpheres0{"_CascadeShadowSplitSpheres0"};
    static inline const Zemble::PropertyId CascadeShadowSplitSpheres1{"_CascadeShadowSplitSpheres1"};
    static inline const Zemble::PropertyId CascadeShadowSplitSpheres2{"_CascadeShadowSplitSpheres2"};
    static inline const Zemble::PropertyId CascadeShadowSplitSpheres3{"_CascadeShadowSplitSpheres3"};
    static inline const Zemble::PropertyId CascadeShadowSplitSphereRadii{"_CascadeShadowSplitSphereRadii"};
    static inline const Zemble::PropertyId ShadowOffset0{"_MainLightShadowOffset0"};
    static inline const Zemble::PropertyId ShadowOffset1{"_MainLightShadowOffset1"};
    static inline const Zemble::PropertyId ShadowOffset2{"_MainLightShadowOffset2"};
    static inline const Zemble::PropertyId ShadowOffset3{"_MainLightShadowOffset3"};
    static inline const Zemble::PropertyId ShadowmapSize{"_MainLightShadowmapSize"};
};

} // namespace Vesk::Rendering::SRP
