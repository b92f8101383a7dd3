/*
 * Declares a volume component with a mode and eight clamped numbers, which by default has no
 * effect because its mode starts as None.
 */
#pragma once
// Volume settings of the tone mapping of the procedural colour table.
#include "platform/engine/render/VolumeComponent.h"

namespace Vesk::Rendering::SRP {

enum class TonemappingMode : int32_t { None = 0, Neutral = 1 };
using TonemappingModeParameter = Zemble::EnumParameter<TonemappingMode>;

class Tonemapping : public Zemble::VolumeComponent {
public:
    // The order must stay that of the name list in PostVolumeTypes::Register, where the eighth
    // name, whiteLevel, belongs to the eighth pointer.
    Tonemapping() { Register({&mode, &factorA, &factorB, &factorC, &factorD, &factorE, &factorF, &whiteLevel, &whiteClip}); }

    TonemappingModeParameter mode{TonemappingMode::None};
    // Arguments are the default, the minimum and the maximum.
    Zemble::ClampedFloatParameter factorA{0.2f, 0.0f, 1.0f};
    Zemble::ClampedFloatParameter factorB{0.29f, 0.0f, 1.0f};
    Zemble::ClampedFloatParameter factorC{0.24f, 0.0f, 1.0f};
    Zemble::ClampedFloatParameter factorD{0.272f, 0.0f, 1.0f};
    Zemble::ClampedFloatParameter factorE{0.02f, 0.0f, 1.0f};
    Zemble::ClampedFloatParameter factorF{0.3f, 0.0f, 1.0f};
    Zemble::ClampedFloatParameter whiteLevel{5.3f, 0.0f, 20.0f};
    Zemble::ClampedFloatParameter whiteClip{1.0f, 0.0f, 5.0f};

    // The mode alone decides; changed factors have no say while it is None.
    bool IsEffective() const { return mode.value() != TonemappingMode::None; }
};

} // namespace Vesk::Rendering::SRP
