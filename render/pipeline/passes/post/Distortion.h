/*
 * Holds the wave's settings and decides from mode and strength whether the effect runs at all; a
 * component left at its defaults has the mode Off and so stays inactive.
 */
#pragma once
// Volume settings of the screen-wave distortion the uber pass applies.
#include "platform/engine/render/VolumeComponent.h"

namespace Vesk::Rendering::SRP {

enum class DistortionMode : int32_t { Off = 0, Wave = 1 };
using DistortionModeParameter = Zemble::EnumParameter<DistortionMode>;

class Distortion : public Zemble::VolumeComponent {
public:
    Distortion() { Register({&mode, &waveStrength, &totalFactor, &waveWith}); }

    DistortionModeParameter mode{DistortionMode::Off};
    Zemble::FloatParameter waveStrength{1.0f};
    Zemble::FloatParameter totalFactor{20.0f};
    Zemble::FloatParameter waveWith{20.0f};

    // Zero or negative strength counts as off even in Wave mode.
    bool IsEffective() const { return mode.value() != DistortionMode::Off && waveStrength.value() > 0.0f; }
};

} // namespace Vesk::Rendering::SRP
