/*
 * Takes a graphic's vertices through an effect and back: the helper's triangles go into the pooled
 * list, the virtual list overload works on them, and its result replaces the mesh. A null result
 * leaves the vertex helper as it was. The extents and component lookups serve effects that need an
 * area or a text.
 */
#include "framework/ui/effects/UIMeshEffect.h"

#include <algorithm>
#include <utility>

#include "framework/ui/effects/UIVertexListPool.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

ZEMBLE_REGISTER_COMPONENT(Takrel::UIMeshEffect)

namespace Takrel {

UIMeshEffect::Extent UIMeshEffect::FullRectExtent(const Zemble::RectTransform* rect) {
    if (!rect) return {};
    Zemble::Rect r = rect->rect();
    return {r.xMin(), r.yMin(), r.xMax(), r.yMax()};
}

UIMeshEffect::Extent UIMeshEffect::TextAreaExtent(const std::vector<Zemble::UIVertex>& verts) {
    if (verts.empty()) return {};
    // The loop widens this start to the true bounds. Starting from zeros instead would pull the
    // origin into the area.
    Extent e{verts.front().position.x, verts.back().position.y, verts.back().position.x, verts.front().position.y};
    for (const Zemble::UIVertex& v : verts) {
        e.xMin = std::min(e.xMin, v.position.x);
        e.yMax = std::max(e.yMax, v.position.y);
        e.xMax = std::max(e.xMax, v.position.x);
        e.yMin = std::min(e.yMin, v.position.y);
    }
    return e;
}

Zemble::UI::Text* UIMeshEffect::text() const { return GetComponent<Zemble::UI::Text>(); }

Zemble::RectTransform* UIMeshEffect::rectTransform() const { return dynamic_cast<Zemble::RectTransform*>(transform()); }

void UIMeshEffect::Modify(Zemble::VertexHelper& vh) {
    if (vh.currentVertCount() == 0) return;
    RunOnPooledList(vh);
}

void UIMeshEffect::RunOnPooledList(Zemble::VertexHelper& vh) {
    std::vector<Zemble::UIVertex> list = UIVertexListPool::Get();
    vh.GetUIVertexStream(list);
    if (std::vector<Zemble::UIVertex>* result = Modify(list)) {
        vh.Clear();
        vh.AddUIVertexTriangleStream(*result);
    }
    // Released last, because the result may be this very list and is still read above.
    UIVertexListPool::Release(std::move(list));
}

} // namespace Takrel
