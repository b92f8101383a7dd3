/*
 * Builds the fan by stepping an angle around the pivot and joining each rim point to the one
 * before it and to the centre, with the caller's function supplying the texture coordinates.
 */
#include "framework/ui/views/CircleMesh.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/UIVertex.h"

namespace Takrel {

void CircleMesh::Fill(Zemble::VertexHelper& vh, float width, float pivotX, std::int32_t segmentCount, std::int32_t fillPercent,
                      const Zemble::Color32& color, const std::function<Zemble::Vector2(float x, float y)>& uv) {
    if (segmentCount < 1) return;
    segmentCount = std::min(segmentCount, MaxSegmentCount);
    // The negative radius puts angle 0 on the left: width 100 and pivot 0.5 give -50, so the rim
    // starts at (-50, 0). A pivot x of 0 collapses the mesh to a point.
    const float radius = -width * pivotX;
    const float step = static_cast<float>(fillPercent) / 100.0f * 6.2831855f / static_cast<float>(segmentCount);
    Zemble::Vector2 previous(0.0f, 0.0f);
    auto vertex = [&](const Zemble::Vector2& p) {
        Zemble::UIVertex v;
        v.position = {p.x, p.y, 0.0f};
        v.normal = {0.0f, 0.0f, 0.0f};
        v.tangent = {0.0f, 0.0f, 0.0f, 0.0f};
        v.color = color;
        Zemble::Vector2 t = uv(p.x, p.y);
        v.uv0 = {t.x, t.y, 0.0f, 0.0f};
        return v;
    };
    for (std::int32_t i = 0; i <= segmentCount; ++i) {
        const float a = static_cast<float>(i) * step;
        const Zemble::Vector2 current(radius * std::cos(a), radius * std::sin(a));
        // At i = 0 the previous point is still the centre, so the first quad has no area.
        const Zemble::UIVertex quad[4] = {vertex(previous), vertex(current), vertex({0.0f, 0.0f}), vertex({0.0f, 0.0f})};
        vh.AddUIVertexQuad(quad);
        previous = current;
    }
}

} // namespace Takrel
