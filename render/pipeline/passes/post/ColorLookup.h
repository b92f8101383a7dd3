#pragma once
// Volume settings of a user colour lookup table (32 slices of 32 x 32 side by side).
#include "platform/engine/assets/Texture.h"
#include "platform/engine/render/VolumeComponent.h"

namespace Vesk::Rendering::SRP {

class ColorLookup : public Zemble::VolumeComponent {
public:
    ColorLookup() { Register({&texture, &contribution}); }

    Zemble::TextureParameter texture{nullptr};
    Zemble::ClampedFloatParameter contribution{1.0f, 0.0f, 1.0f};

    bool IsEffective() const {
        const Zemble::Texture* t = texture.value().get();
        return t && t->height() == 32 && contribution.value() > 0.0f;
    }
};

} // namespace Vesk::Rendering::SRP
