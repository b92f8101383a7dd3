/*
 * Declares the parameters that AntiAliasingPost reads to choose a method and fill its shader
 * constants. The default type is None, which keeps the effect inactive until a volume selects a
 * method.
 */
#pragma once
// Volume settings of the post-process anti-aliasing: the method, its quality and thresholds,
// and the temporal method's blending.
#include "platform/engine/render/VolumeComponent.h"

namespace Vesk::Rendering::SRP {

enum class AntiAliasingType : int32_t { None = 0, FXAA = 1, SMAA = 2, TAA = 3 };
// High has no keyword of its own: the effect enables one for Low or Medium and disables both for
// High.
enum class AntiAliasingQuality : int32_t { Low = 0, Medium = 1, High = 2 };
using AntiAliasingTypeParameter = Zemble::EnumParameter<AntiAliasingType>;
using AntiAliasingQualityParameter = Zemble::EnumParameter<AntiAliasingQuality>;

class AntiAliasing : public Zemble::VolumeComponent {
public:
    // The base class receives pointers to the members, so a new parameter must be added to this
    // list as well.
    AntiAliasing() {
        Register({&antiAliasingType, &antiAliasingQuality, &fixedThreshold, &relativeThreshold, &subpixelBlending, &jitterSpread,
                  &stationaryBlending, &motionBlending, &sharpness});
    }

    AntiAliasingTypeParameter antiAliasingType{AntiAliasingType::None};
    AntiAliasingQualityParameter antiAliasingQuality{AntiAliasingQuality::Low};
    // The default is also the upper limit, so a volume can only lower it.
    Zemble::ClampedFloatParameter fixedThreshold{0.0833f, 0.0312f, 0.0833f};
    Zemble::ClampedFloatParameter relativeThreshold{0.166f, 0.063f, 0.333f};
    Zemble::ClampedFloatParameter subpixelBlending{0.75f, 0.0f, 1.0f};
    Zemble::ClampedFloatParameter jitterSpread{0.75f, 0.1f, 1.0f};
    // The two blending values travel as x and y of _TAAParams, with the sharpness in w.
    Zemble::ClampedFloatParameter stationaryBlending{0.95f, 0.0f, 0.99f};
    Zemble::ClampedFloatParameter motionBlending{0.85f, 0.0f, 0.99f};
    Zemble::ClampedFloatParameter sharpness{0.25f, 0.0f, 3.0f};
};

} // namespace Vesk::Rendering::SRP
