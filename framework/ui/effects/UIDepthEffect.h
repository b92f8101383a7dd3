#pragma once
// Four copies of the text's characters under it, moved a quarter, a half, three quarters and
// the whole of one offset, optionally drawn together toward the text's middle (perspective).
#include "framework/ui/effects/UIMeshEffect.h"

namespace Takrel {

class UIDepthEffect : public UIMeshEffect {
    ZEMBLE_COMPONENT(UIDepthEffect, UIMeshEffect)
public:
    Zemble::Color EffectColor() const { return effectColor; }
    void SetEffectColor(const Zemble::Color& value) { SetVertexParameter(effectColor, value); }
    Zemble::Vector2 DirectionAndDepth() const { return directionAndDepth; }
    void SetDirectionAndDepth(const Zemble::Vector2& value) { SetVertexParameter(directionAndDepth, value); }
    Zemble::Vector2 DepthPerspectiveStrength() const { return depthPerspectiveStrength; }
    void SetDepthPerspectiveStrength(const Zemble::Vector2& value) { SetVertexParameter(depthPerspectiveStrength, value); }
    bool OnlyInitialCharactersGenerateDepth() const { return onlyInitialCharactersGenerateDepth; }
    void SetOnlyInitialCharactersGenerateDepth(bool value) { SetVertexParameter(onlyInitialCharactersGenerateDepth, value); }
    bool UseGraphicAlpha() const { return useGraphicAlpha; }
    void SetUseGraphicAlpha(bool value) { SetVertexParameter(useGraphicAlpha, value); }

    // With only the initial characters: the text's own glyph quads are the last 6 x visible
    // characters of the list. Without a text, or with a shorter list, the whole list is used.
    std::vector<Zemble::UIVertex>* Modify(std::vector<Zemble::UIVertex>& list) override;
    void ApplyShadowZeroAlloc(std::vector<Zemble::UIVertex>& list, const Zemble::Color32& color, int start, int end,
                              float x, float y, float factor) const;

    Zemble::Color effectColor{0.0f, 0.0f, 0.0f, 1.0f};
    Zemble::Vector2 directionAndDepth{-1.0f, 1.0f};
    Zemble::Vector2 depthPerspectiveStrength{0.0f, 0.0f};
    bool onlyInitialCharactersGenerateDepth = true;
    bool useGraphicAlpha = true;

    // The last measured text box (measured while the perspective strength is not zero).
    Zemble::Vector2 overallTextSize{0.0f, 0.0f};
    Zemble::Vector2 topLeftPos{0.0f, 0.0f};
    Zemble::Vector2 bottomRightPos{0.0f, 0.0f};

protected:
    using UIMeshEffect::Modify;

private:
    // The working list when it is not the received one; kept so rebuilds reuse its storage.
    std::vector<Zemble::UIVertex> working_;
};

} // namespace Takrel
