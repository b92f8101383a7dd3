/*
 * Changes a graphic's mesh by adding displaced, recoloured copies of its triangles. ModifyMesh is
 * the gate: it calls the virtual Modify only on an active component. Shadow and Outline unpack the
 * mesh into a flat triangle list, run ApplyShadow over it once or four times, then clear the
 * helper and refill it. Setters only mark the graphic's vertices dirty, and do so only on a real
 * change.
 */
#include "platform/ui/BaseMeshEffect.h"

#include <algorithm>

#include "platform/engine/core/GameObject.h"
#include "platform/ui/RectTransform.h"

namespace Zemble::UI {

ZEMBLE_REGISTER_COMPONENT_WITH(BaseMeshEffect, (ComponentOptions().Requires<RectTransform>()))
ZEMBLE_REGISTER_COMPONENT(Shadow, ZEMBLE_FIELD_NAMED("m_EffectColor", effectColor_),
                          ZEMBLE_FIELD_NAMED("m_EffectDistance", effectDistance_),
                          ZEMBLE_FIELD_NAMED("m_UseGraphicAlpha", useGraphicAlpha_))
ZEMBLE_REGISTER_COMPONENT(Outline)

void BaseMeshEffect::ModifyMesh(VertexHelper& vh) {
    if (!IsActive()) return;
    Modify(vh);
}

void BaseMeshEffect::MarkGraphicDirty() {
    // An object without a graphic is accepted and nothing happens.
    if (Graphic* g = graphic()) g->SetVerticesDirty();
}

void BaseMeshEffect::OnEnable() { MarkGraphicDirty(); }
void BaseMeshEffect::OnDisable() { MarkGraphicDirty(); }

void Shadow::SetEffectColor(const Color& value) {
    if (effectColor_ == value) return;
    effectColor_ = value;
    MarkGraphicDirty();
}

void Shadow::SetEffectDistance(Vector2 value) {
    constexpr float kMax = 600.0f;
    // Clamped before the comparison, so repeating an out-of-range distance does not dirty the
    // graphic again.
    value.x = std::clamp(value.x, -kMax, kMax);
    value.y = std::clamp(value.y, -kMax, kMax);
    if (effectDistance_ == value) return;
    effectDistance_ = value;
    MarkGraphicDirty();
}

void Shadow::SetUseGraphicAlpha(bool value) {
    if (useGraphicAlpha_ == value) return;
    useGraphicAlpha_ = value;
    MarkGraphicDirty();
}

void Shadow::ApplyShadow(std::vector<UIVertex>& verts, const Color32& color, int start, int end, float x, float y) {
    // The copy goes in place of the originals, which move to the end and so draw on top.
    verts.reserve(verts.size() + static_cast<std::size_t>(end - start));
    // A list A B C with the range 0 to 3 becomes A' B' C' A B C, where the marked ones are the
    // shadow. The end index is fixed beforehand, so appended vertices are not visited.
    for (int i = start; i < end; ++i) {
        UIVertex v = verts[i];
        verts.push_back(v);
        v.position.x += x;
        v.position.y += y;
        Color32 c = color;
        // Scales the shadow's alpha by the vertex's own: 128 with a vertex alpha of 128 gives 128
        // * 128 / 255 = 64. verts[i] still holds the original here, as it is overwritten last.
        if (useGraphicAlpha_) c.a = static_cast<std::uint8_t>(c.a * verts[i].color.a / 255);
        v.color = c;
        verts[i] = v;
    }
}

void Shadow::Modify(VertexHelper& vh) {
    std::vector<UIVertex> verts;
    vh.GetUIVertexStream(verts);
    ApplyShadow(verts, Color32(effectColor_), 0, static_cast<int>(verts.size()), effectDistance_.x, effectDistance_.y);
    // Without the clear, the refilled triangles would be added to the mesh already there.
    vh.Clear();
    vh.AddUIVertexTriangleStream(verts);
}

void Outline::Modify(VertexHelper& vh) {
    std::vector<UIVertex> verts;
    vh.GetUIVertexStream(verts);
    int n = static_cast<int>(verts.size());
    Color32 c = Color32(effectColor_);
    float x = effectDistance_.x, y = effectDistance_.y;
    // Each pass shadows the originals, which stay the last n of the list.
    int start = 0, end = n;
    // With n = 6 the passes cover 0-6, 6-12, 12-18 and 18-24, and the list ends at 30 vertices,
    // five times the original. Each next range starts at the old end because the originals have
    // just moved there.
    ApplyShadow(verts, c, start, end, x, y);
    start = end;
    end = static_cast<int>(verts.size());
    ApplyShadow(verts, c, start, end, x, -y);
    start = end;
    end = static_cast<int>(verts.size());
    ApplyShadow(verts, c, start, end, -x, y);
    start = end;
    end = static_cast<int>(verts.size());
    ApplyShadow(verts, c, start, end, -x, -y);
    vh.Clear();
    vh.AddUIVertexTriangleStream(verts);
}

} // namespace Zemble::UI
