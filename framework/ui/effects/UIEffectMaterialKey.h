#pragma once
// The settings of the shared UI effect material, one value per object. Each material effect
// writes only its own fields; equal keys share one material (UIEffectMaterials).
#include <cstddef>
#include <cstdint>

#include "framework/ui/effects/ColorModeEnum.h"
#include "platform/engine/assets/Material.h"
#include "platform/engine/assets/Texture.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/math/Color.h"
#include "platform/engine/math/Vector2.h"

namespace Takrel {

struct UIEffectMaterialKey {
    static constexpr const char* kShaderName = "UI/Effect";

    float BlurDistance = 0.0f;
    Zemble::Ref<Zemble::Texture> OverlayTexture;
    ColorModeEnum OverlayColorMode = ColorModeEnum::Blend;
    float OverlaySpeed = 0.0f;
    bool EnableInnerBevel = false;
    Zemble::Color HighlightColor{0.0f, 0.0f, 0.0f, 0.0f};
    ColorModeEnum HighlightColorMode = ColorModeEnum::Blend;
    Zemble::Color ShadowColor{0.0f, 0.0f, 0.0f, 0.0f};
    ColorModeEnum ShadowColorMode = ColorModeEnum::Blend;
    Zemble::Vector2 HighlightOffset{0.0f, 0.0f};
    std::uint8_t GrayScale = 0;

    // Floats, enumerations, the flag and the grey level exactly, the texture by identity; the
    // colours and the offset within UIEffectMath::kSameEpsilon.
    bool Equals(const UIEffectMaterialKey& other) const;
    bool operator==(const UIEffectMaterialKey& other) const { return Equals(other); }
    // Built from the exactly compared fields only, so keys that are equal hash alike.
    std::int32_t GetHashCode() const;

    // The material for these settings, or null when they ask for no effect or the shader is
    // missing (logged).
    Zemble::Material* CreateMaterial() const;
};

} // namespace Takrel
