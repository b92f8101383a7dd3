/*
 * Holds one shared PropertyId per light property, so code that sets them passes a ready id instead
 * of a string.
 */
#pragma once
// The forward lights' shader properties, interned once.
#include "platform/engine/assets/PropertyId.h"

namespace Vesk::Rendering::SRP {

struct LightConstantIds {
    // The field is named for a position, but the shader property it stands for is a direction.
    static inline const Zemble::PropertyId MainLightPosition{"_MainLightDirection"};
    static inline const Zemble::PropertyId MainLightColor{"_MainLightColor"};
    static inline const Zemble::PropertyId AdditionalLightsCount{"_AdditionalLightsCount"};
    static inline const Zemble::PropertyId AdditionalLightsColor{"_AdditionalLightsColor"};
    static inline const Zemble::PropertyId AdditionalLightsPosition{"_AdditionalLightsPosition"};
    static inline const Zemble::PropertyId AdditionalLightsAttenuation{"_AdditionalLightsAttenuation"};
};

} // namespace Vesk::Rendering::SRP
