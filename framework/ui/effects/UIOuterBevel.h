#pragma once
// Five coloured copies of the graphic under it, three in the shadow colour and two in the
// highlight colour, each moved by a fixed fraction of one offset.
#include "framework/ui/effects/UIMeshEffect.h"

namespace Takrel {

class UIOuterBevel : public UIMeshEffect {
    ZEMBLE_COMPONENT(UIOuterBevel, UIMeshEffect)
public:
    Zemble::Color HighlightColor() const { return highlightColor; }
    void SetHighlightColor(const Zemble::Color& value) { SetVertexParameter(highlightColor, value); }
    Zemble::Color ShadowColor() const { return shadowColor; }
    void SetShadowColor(const Zemble::Color& value) { SetVertexParameter(shadowColor, value); }
    Zemble::Vector2 BevelDirectionAndDepth() const { return bevelDirectionAndDepth; }
    void SetBevelDirectionAndDepth(const Zemble::Vector2& value) { SetVertexParameter(bevelDirectionAndDepth, value); }
    bool UseGraphicAlpha() const { return useGraphicAlpha; }
    void SetUseGraphicAlpha(bool value) { SetVertexParameter(useGraphicAlpha, value); }

    std::vector<Zemble::UIVertex>* Modify(std::vector<Zemble::UIVertex>& list) override;
    // For every vertex of [start, end): an untouched copy goes to the end of the list (drawn
    // later, on top) and the vertex itself is moved by (x, y) and coloured.
    void ApplyShadowZeroAlloc(std::vector<Zemble::UIVertex>& list, const Zemble::Color32& color, int start, int end,
                              float x, float y) const;

    Zemble::Color highlightColor{1.0f, 1.0f, 1.0f, 1.0f};
    Zemble::Color shadowColor{0.0f, 0.0f, 0.0f, 1.0f};
    Zemble::Vector2 bevelDirectionAndDepth{1.0f, 1.0f};
    bool useGraphicAlpha = true;

protected:
    using UIMeshEffect::Modify;
};

} // namespace Takrel
