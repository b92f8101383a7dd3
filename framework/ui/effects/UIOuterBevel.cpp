/*
 * Turns the vertex list into six layers of equal size, bottom to top: three in the shadow colour,
 * two in the highlight colour and the untouched graphic. Each pass colours and moves the layer it
 * is given and appends a plain copy, which the next pass takes as input, so the passes must run in
 * order over adjoining ranges.
 */
#include "framework/ui/effects/UIOuterBevel.h"

#include "framework/core/ComponentExtensions.h"
#include "framework/ui/effects/UIMaterialEffect.h"

ZEMBLE_REGISTER_COMPONENT(Takrel::UIOuterBevel, ZEMBLE_FIELD(highlightColor), ZEMBLE_FIELD(shadowColor),
                          ZEMBLE_FIELD(bevelDirectionAndDepth), ZEMBLE_FIELD(useGraphicAlpha))

namespace Takrel {

void UIOuterBevel::ApplyShadowZeroAlloc(std::vector<Zemble::UIVertex>& list, const Zemble::Color32& color, int start,
                                        int end, float x, float y) const {
    for (int i = start; i < end; ++i) {
        list.push_back(list[static_cast<std::size_t>(i)]);
        Zemble::UIVertex& v = list[static_cast<std::size_t>(i)];
        v.position.x += x;
        v.position.y += y;
        // The vertex still has the graphic's own alpha here; it must be read before the next line
        // overwrites the colour.
        std::uint8_t alpha = UIEffectMath::Alpha(v.color.a, color.a, useGraphicAlpha);
        v.color = Zemble::Color32(color.r, color.g, color.b, alpha);
    }
}

std::vector<Zemble::UIVertex>* UIOuterBevel::Modify(std::vector<Zemble::UIVertex>& list) {
    const int n = static_cast<int>(list.size());
    const Zemble::Vector2 d = bevelDirectionAndDepth;
    const Zemble::Color32 shadow = UIEffectMath::ToColor32(shadowColor);
    const Zemble::Color32 highlight = UIEffectMath::ToColor32(highlightColor);
    // Room for all five layers up front: appending then never moves the list.
    if (list.capacity() < static_cast<std::size_t>(n) * 6) list.reserve(static_cast<std::size_t>(n) * 6);
    // With the offset (1, 1) the layers move by (0.75, -0.75), (1, 0.5), (-0.5, -1), (-1, 0.5) and
    // (-0.5, 1). A quad of 6 vertices grows to 36, the last 6 being the original.
    ApplyShadowZeroAlloc(list, shadow, 0, n, 0.75f * d.x, -0.75f * d.y);
    ApplyShadowZeroAlloc(list, shadow, n, 2 * n, d.x, 0.5f * d.y);
    ApplyShadowZeroAlloc(list, shadow, 2 * n, 3 * n, -0.5f * d.x, -d.y);
    ApplyShadowZeroAlloc(list, highlight, 3 * n, 4 * n, -d.x, 0.5f * d.y);
    ApplyShadowZeroAlloc(list, highlight, 4 * n, 5 * n, -0.5f * d.x, d.y);
    if (ComponentExtensions::HasComponent<UIMaterialEffect>(this))
        for (int i = 0; i < 5 * n; ++i) list[static_cast<std::size_t>(i)].uv1 = Zemble::Vector4(0.0f, 0.0f, 0.0f, 0.0f);
    return &list;
}

} // namespace Takrel
