#pragma once
// Volume settings of the colour adjustments of the procedural colour table.
#include "platform/engine/math/Color.h"
#include "platform/engine/render/VolumeComponent.h"

namespace Vesk::Rendering::SRP {

class ColorAdjustments : public Zemble::VolumeComponent {
public:
    ColorAdjustments() { Register({&postExposure, &colorFilter, &hueShift, &saturation, &contrast}); }

    Zemble::FloatParameter postExposure{0.0f};
    Zemble::ColorParameter colorFilter{Zemble::Color(1, 1, 1, 1)};
    Zemble::ClampedFloatParameter hueShift{0.0f, -180.0f, 180.0f};
    Zemble::ClampedFloatParameter saturation{0.0f, -100.0f, 100.0f};
    Zemble::ClampedFloatParameter contrast{0.0f, -100.0f, 100.0f};

    // A colour filter alone does not count.
    bool IsEffective() const {
        return postExposure.value() != 0.0f || contrast.value() != 0.0f || hueShift.value() != 0.0f || saturation.value() != 0.0f;
    }
};

} // namespace Vesk::Rendering::SRP
