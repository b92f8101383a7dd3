#pragma once
// Lays a second texture over a graphic, still or scrolling: puts the texture, blend mode and
// speed into the object's effect-material key and writes each vertex's place on the overlay
// into its uv1.
#include <cstdint>

#include "framework/ui/effects/ColorModeEnum.h"
#include "framework/ui/effects/UIMaterialEffect.h"
#include "framework/ui/effects/UIMeshEffect.h"
#include "platform/engine/assets/Texture2D.h"

namespace Takrel {

class UIOverlayTexture : public UIMeshEffect {
    ZEMBLE_COMPONENT(UIOverlayTexture, UIMeshEffect)
public:
    enum class TextureModeEnum : std::int32_t { Local = 0, GlobalTextArea = 1, GlobalFullRect = 2 };

    Zemble::Texture2D* OverlayTexture() const { return overlayTexture.get(); }
    void SetOverlayTexture(Zemble::Texture2D* value);
    ColorModeEnum ColorMode() const { return colorMode; }
    void SetColorMode(ColorModeEnum value);
    TextureModeEnum TextureMode() const { return textureMode; }
    void SetTextureMode(TextureModeEnum value) { SetVertexParameter(textureMode, value); }
    float Speed() const { return speed; }
    void SetSpeed(float value);

    // Writes the overlay settings into the object's material key.
    void Refresh();
    std::vector<Zemble::UIVertex>* Modify(std::vector<Zemble::UIVertex>& list) override;

    Zemble::Ref<Zemble::Texture2D> overlayTexture;
    ColorModeEnum colorMode = ColorModeEnum::Blend;
    TextureModeEnum textureMode = TextureModeEnum::Local;
    float speed = 0.0f;
    Zemble::Ref<UIMaterialEffect> materialEffect;

protected:
    using UIMeshEffect::Modify;
    void OnEnable() override;
    void OnDisable() override;
};

} // namespace Takrel
