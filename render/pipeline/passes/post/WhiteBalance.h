#pragma once
// Volume settings of the white balance of the procedural colour table.
#include "platform/engine/render/VolumeComponent.h"

namespace Vesk::Rendering::SRP {

class WhiteBalance : public Zemble::VolumeComponent {
public:
    WhiteBalance() { Register({&temperature, &tint}); }

    Zemble::ClampedFloatParameter temperature{0.0f, -100.0f, 100.0f};
    Zemble::ClampedFloatParameter tint{0.0f, -100.0f, 100.0f};

    bool IsEffective() const { return temperature.value() != 0.0f || tint.value() != 0.0f; }
};

} // namespace Vesk::Rendering::SRP
