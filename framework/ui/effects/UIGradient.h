/*
 * Holds the gradient's settings and the steps that apply them to a vertex list. The setters pass
 * the field and the new value to SetVertexParameter, while Modify reads the fields and sends the
 * list down the global or the local path. The list is changed in place and its address returned.
 */
#pragma once
// Colours a graphic's vertices with a gradient between two colours, across the whole graphic
// (global) or across each quad on its own (local: each character, each image quad).
#include <cstdint>

#include "framework/ui/effects/UIMeshEffect.h"
#include "platform/engine/math/Color.h"

namespace Takrel {

class UIGradient : public UIMeshEffect {
    ZEMBLE_COMPONENT(UIGradient, UIMeshEffect)
public:
    // The numbers do not follow the order of the names: 1 is Local and 2 is GlobalTextArea. Code
    // that converts from a number must keep to them.
    enum class GradientModeEnum : std::int32_t { GlobalFullRect = 0, GlobalTextArea = 2, Local = 1 };
    enum class GradientDirectionEnum : std::int32_t { Vertical = 0, Horizontal = 1 };
    // Inside this class the name hides the ColorModeEnum of the namespace, which the material
    // effects use and which has other members, such as Blend.
    enum class ColorModeEnum : std::int32_t { Override = 0, Additive = 1, Multiply = 2 };

    GradientModeEnum GradientMode() const { return gradientMode; }
    void SetGradientMode(GradientModeEnum value) { SetVertexParameter(gradientMode, value); }
    GradientDirectionEnum GradientDirection() const { return gradientDirection; }
    void SetGradientDirection(GradientDirectionEnum value) { SetVertexParameter(gradientDirection, value); }
    ColorModeEnum ColorMode() const { return colorMode; }
    void SetColorMode(ColorModeEnum value) { SetVertexParameter(colorMode, value); }
    Zemble::Color Color1() const { return vertex1; }
    void SetColor1(const Zemble::Color& value) { SetVertexParameter(vertex1, value); }
    Zemble::Color Color2() const { return vertex2; }
    void SetColor2(const Zemble::Color& value) { SetVertexParameter(vertex2, value); }
    bool UseGraphicAlpha() const { return useGraphicAlpha; }
    void SetUseGraphicAlpha(bool value) { SetVertexParameter(useGraphicAlpha, value); }

    std::vector<Zemble::UIVertex>* Modify(std::vector<Zemble::UIVertex>& list) override;
    // Measures the text area for any mode but GlobalFullRect, so a direct call while the mode is
    // Local does so too.
    void ModifyGlobal(std::vector<Zemble::UIVertex>& list);
    void ModifyLocal(std::vector<Zemble::UIVertex>& list);
    void ModifyLocalText(std::vector<Zemble::UIVertex>& list);
    void ModifyLocalImage(std::vector<Zemble::UIVertex>& list);
    // Static and free of side effects: it depends on its arguments alone.
    static Zemble::Color CalculateColor(const Zemble::Color32& vertexColor, const Zemble::Color& gradient, ColorModeEnum mode);

    GradientModeEnum gradientMode = GradientModeEnum::Local;
    GradientDirectionEnum gradientDirection = GradientDirectionEnum::Vertical;
    ColorModeEnum colorMode = ColorModeEnum::Override;
    // The colour at the top or, when horizontal, at the left; vertex2 is the one at the opposite
    // end.
    Zemble::Color vertex1{1.0f, 1.0f, 1.0f, 1.0f};
    Zemble::Color vertex2{0.0f, 0.0f, 0.0f, 1.0f};
    // When set, the vertex's own alpha scales the result, so a half transparent graphic stays at
    // least that transparent.
    bool useGraphicAlpha = true;

protected:
    using UIMeshEffect::Modify;

private:
    // The shared loop behind the text and image variants; the flag tells the corner tests which of
    // the two vertex orders applies.
    void ModifyLocalCorners(std::vector<Zemble::UIVertex>& list, bool text);
    void WriteColor(Zemble::UIVertex& vertex, const Zemble::Color& gradient) const;
};

} // namespace Takrel
