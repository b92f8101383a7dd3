/*
 * Measures the area once, before a vertex moves, then shifts each vertex by the four corner
 * offsets, weighted by its place in that area.
 */
#include "framework/ui/effects/UISkew.h"

ZEMBLE_REGISTER_COMPONENT(Takrel::UISkew, ZEMBLE_FIELD(skewMode), ZEMBLE_FIELD(lowerLeftOffset),
                          ZEMBLE_FIELD(lowerRightOffset), ZEMBLE_FIELD(upperLeftOffset), ZEMBLE_FIELD(upperRightOffset))

namespace Takrel {

std::vector<Zemble::UIVertex>* UISkew::Modify(std::vector<Zemble::UIVertex>& list) {
    Extent e = skewMode == SkewMode::FullRect ? FullRectExtent(rectTransform()) : TextAreaExtent(list);
    const Zemble::Vector2 ul = upperLeftOffset, ur = upperRightOffset, ll = lowerLeftOffset, lr = lowerRightOffset;
    for (Zemble::UIVertex& vert : list) {
        // v rises from 0 at the bottom to 1 at the top, while u is 1 at the left edge and 0 at the
        // right.
        float v = UIEffectMath::Ratio(vert.position.y - e.yMin, e.height());
        float u = UIEffectMath::Ratio(e.xMax - vert.position.x, e.width());
        // With only the upper right offset set, to (10, 0), the centre moves by 0.5 * 0.5 * 10 =
        // 2.5.
        float dx = v * (u * ul.x + (1 - u) * ur.x) + (1 - v) * (u * ll.x + (1 - u) * lr.x);
        float dy = u * (v * ul.y + (1 - v) * ll.y) + (1 - u) * (v * ur.y + (1 - v) * lr.y);
        vert.position.x += dx;
        vert.position.y += dy;
    }
    return &list;
}

} // namespace Takrel
