/*
 * Registers nine parameters with the volume system and holds their defaults and limits, which
 * BloomPost reads when it records its passes.
 */
#pragma once
// Volume settings of the bloom effect.
#include "platform/engine/math/Color.h"
#include "platform/engine/render/VolumeComponent.h"

namespace Vesk::Rendering::SRP {

class Bloom : public Zemble::VolumeComponent {
public:
    Bloom() { Register({&threshold, &intensity, &scatter, &clamp, &tint, &dirtTexture, &dirtIntensity, &useBloomMask, &bloomMaskFactor}); }

    Zemble::MinFloatParameter threshold{0.9f, 0.0f};
    // The default of 0 keeps bloom off, since BloomPost::IsActive needs a value above it.
    Zemble::MinFloatParameter intensity{0.0f, 0.0f};
    // Remapped to 0.05 .. 0.95 before use, so 0.7 reaches the shader as 0.68.
    Zemble::ClampedFloatParameter scatter{0.7f, 0.0f, 1.0f};
    Zemble::MinFloatParameter clamp{65472.0f, 0.0f};
    Zemble::ColorParameter tint{Zemble::Color(1, 1, 1, 1)};
    Zemble::TextureParameter dirtTexture{nullptr};
    Zemble::MinFloatParameter dirtIntensity{0.0f, 0.0f};
    Zemble::BoolParameter useBloomMask{false};
    Zemble::ClampedFloatParameter bloomMaskFactor{1.36f, 0.0f, 10.0f};
};

} // namespace Vesk::Rendering::SRP
