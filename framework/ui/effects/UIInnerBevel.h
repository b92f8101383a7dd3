#pragma once
// Lights and shades the inside of each glyph: switches the inner bevel of the shared effect
// material on and stores each quad's texture axes in its vertices' tangents for the shader.
#include "framework/ui/effects/ColorModeEnum.h"
#include "framework/ui/effects/UIMaterialEffect.h"
#include "framework/ui/effects/UIMeshEffect.h"

namespace Takrel {

class UIInnerBevel : public UIMeshEffect {
    ZEMBLE_COMPONENT(UIInnerBevel, UIMeshEffect)
public:
    Zemble::Color HighlightColor() const { return highlightColor; }
    void SetHighlightColor(const Zemble::Color& value) { SetMaterialParameter(highlightColor, value); }
    ColorModeEnum HighlightColorMode() const { return highlightColorMode; }
    void SetHighlightColorMode(ColorModeEnum value) { SetMaterialParameter(highlightColorMode, value); }
    Zemble::Color ShadowColor() const { return shadowColor; }
    void SetShadowColor(const Zemble::Color& value) { SetMaterialParameter(shadowColor, value); }
    ColorModeEnum ShadowColorMode() const { return shadowColorMode; }
    void SetShadowColorMode(ColorModeEnum value) { SetMaterialParameter(shadowColorMode, value); }
    Zemble::Vector2 BevelDirectionAndDepth() const { return bevelDirectionAndDepth; }
    void SetBevelDirectionAndDepth(const Zemble::Vector2& value) { SetMaterialParameter(bevelDirectionAndDepth, value); }

    // Whole quads only: a trailing part quad is left as it is.
    std::vector<Zemble::UIVertex>* Modify(std::vector<Zemble::UIVertex>& list) override;
    // Writes the settings (and the enabled flag) into the object's material key.
    void Refresh();

    Zemble::Color highlightColor{1.0f, 1.0f, 1.0f, 1.0f};
    ColorModeEnum highlightColorMode = ColorModeEnum::Blend;
    Zemble::Color shadowColor{0.0f, 0.0f, 0.0f, 1.0f};
    ColorModeEnum shadowColorMode = ColorModeEnum::Blend;
    Zemble::Vector2 bevelDirectionAndDepth{1.0f, 1.0f};
    Zemble::Ref<UIMaterialEffect> materialEffect;

protected:
    using UIMeshEffect::Modify;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    template <class T>
    void SetMaterialParameter(T& field, const T& value) {
        if (UIEffectMath::Same(field, value)) return;
        field = value;
        Refresh();
    }
    void WriteKey(bool on);
};

} // namespace Takrel
