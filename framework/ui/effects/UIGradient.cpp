/*
 * Recolours a list of vertices in place. The global path turns a vertex's position within an
 * extent into a blend of the two colours, while the local path picks one of the two by the
 * vertex's place in its run of six. Both end in WriteColor, which mixes the gradient with the
 * colour already there and settles the alpha.
 */
#include "framework/ui/effects/UIGradient.h"

#include "platform/engine/math/Mathf.h"
#include "platform/ui/Text.h"

ZEMBLE_REGISTER_COMPONENT(Takrel::UIGradient, ZEMBLE_FIELD(gradientMode), ZEMBLE_FIELD(gradientDirection),
                          ZEMBLE_FIELD(colorMode), ZEMBLE_FIELD(vertex1), ZEMBLE_FIELD(vertex2),
                          ZEMBLE_FIELD(useGraphicAlpha))

namespace Takrel {

// Sums may exceed 1 here; the conversion to bytes in WriteColor clamps them.
Zemble::Color UIGradient::CalculateColor(const Zemble::Color32& vertexColor, const Zemble::Color& gradient,
                                         ColorModeEnum mode) {
    Zemble::Color v = UIEffectMath::ToColor(vertexColor);
    switch (mode) {
    case ColorModeEnum::Additive:
        return Zemble::Color(v.r + gradient.r, v.g + gradient.g, v.b + gradient.b, v.a + gradient.a);
    case ColorModeEnum::Multiply:
        return Zemble::Color(v.r * gradient.r, v.g * gradient.g, v.b * gradient.b, v.a * gradient.a);
    default: return gradient;
    }
}

void UIGradient::WriteColor(Zemble::UIVertex& vertex, const Zemble::Color& gradient) const {
    Zemble::Color32 c = UIEffectMath::ToColor32(CalculateColor(vertex.color, gradient, colorMode));
    // Needs the vertex's old alpha, so it runs before the colour is overwritten. With the
    // graphic's alpha in use, 128 and 128 give 128 * 128 / 255 = 64.
    c.a = UIEffectMath::Alpha(vertex.color.a, c.a, useGraphicAlpha);
    vertex.color = c;
}

std::vector<Zemble::UIVertex>* UIGradient::Modify(std::vector<Zemble::UIVertex>& list) {
    if (gradientMode == GradientModeEnum::Local) ModifyLocal(list);
    else ModifyGlobal(list);
    return &list;
}

void UIGradient::ModifyGlobal(std::vector<Zemble::UIVertex>& list) {
    if (list.empty()) return;
    Extent e = gradientMode == GradientModeEnum::GlobalFullRect ? FullRectExtent(rectTransform()) : TextAreaExtent(list);
    const bool vertical = gradientDirection == GradientDirectionEnum::Vertical;
    const float height = e.height(), width = e.width();
    for (Zemble::UIVertex& v : list) {
        // Runs from the top down or from the left to the right: a vertex 25 below yMax in a height
        // of 100 gets t = 0.25, a quarter of the way from vertex1 to vertex2. A flat extent gives
        // 0, so vertex1.
        float t = vertical ? UIEffectMath::Ratio(e.yMax - v.position.y, height)
                           : UIEffectMath::Ratio(v.position.x - e.xMin, width);
        WriteColor(v, Zemble::Color::Lerp(vertex1, vertex2, t));
    }
}

void UIGradient::ModifyLocal(std::vector<Zemble::UIVertex>& list) {
    // A missing graphic also fails the cast and is treated as an image.
    if (dynamic_cast<Zemble::UI::Text*>(graphic())) ModifyLocalText(list);
    else ModifyLocalImage(list);
}

void UIGradient::ModifyLocalText(std::vector<Zemble::UIVertex>& list) { ModifyLocalCorners(list, true); }

void UIGradient::ModifyLocalImage(std::vector<Zemble::UIVertex>& list) { ModifyLocalCorners(list, false); }

void UIGradient::ModifyLocalCorners(std::vector<Zemble::UIVertex>& list, bool text) {
    const bool vertical = gradientDirection == GradientDirectionEnum::Vertical;
    for (std::size_t i = 0; i < list.size(); ++i) {
        // The corner follows from the index alone, so the list must start on a quad boundary and
        // hold six vertices per quad.
        int k = static_cast<int>(i % 6);
        bool first = vertical ? IsTop(k, text) : IsLeft(k, text);
        WriteColor(list[i], first ? vertex1 : vertex2);
    }
}

} // namespace Takrel
