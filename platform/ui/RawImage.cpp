/*
 * Draws one texture as a single quad in the graphic's color. The setters mark only what they
 * affect: a new texture dirties vertices and material, a new UV rectangle the vertices alone. Mesh
 * building and native sizing both ask mainTexture(), so they agree on the texture shown.
 */
#include "platform/ui/RawImage.h"

#include <cmath>

#include "platform/engine/core/GameObject.h"
#include "platform/ui/RectTransform.h"

namespace Zemble::UI {

ZEMBLE_REGISTER_COMPONENT(RawImage, ZEMBLE_FIELD(m_Texture), ZEMBLE_FIELD_NAMED("m_UVRect", uvRect_))

void RawImage::SetTexture(Texture* value) {
    if (m_Texture.get() == value) return;
    m_Texture = value;
    SetVerticesDirty();
    SetMaterialDirty();
}

void RawImage::SetUVRect(const Rect& value) {
    if (uvRect_ == value) return;
    uvRect_ = value;
    SetVerticesDirty();
}

Texture* RawImage::mainTexture() const {
    if (m_Texture) return m_Texture.get();
    // With no texture assigned, the material's own texture is preferred to the base class's.
    if (Material* m = material(); m && m->GetTexture("_MainTex")) return m->GetTexture("_MainTex");
    return Graphic::mainTexture();
}

void RawImage::SetNativeSize() {
    Texture* tex = mainTexture();
    RectTransform* rt = rectTransform();
    if (!tex || !rt) return;
    // A 256x128 texture with a uvRect 0.5 wide and 1 high gives 128x128.
    float w = std::round(tex->width() * uvRect_.width), h = std::round(tex->height() * uvRect_.height);
    // With both anchors at one point sizeDelta is the whole size; stretched anchors would add part
    // of the parent's.
    rt->SetAnchorMax(rt->anchorMin());
    rt->SetSizeDelta(Vector2(w, h));
}

void RawImage::OnPopulateMesh(VertexHelper& vh) {
    vh.Clear();
    if (!mainTexture()) return;
    Rect r = GetPixelAdjustedRect();
    Color32 c = Color32(color());
    const Rect& uv = uvRect_;
    vh.AddVert(Vector3(r.xMin(), r.yMin(), 0), c, Vector2(uv.xMin(), uv.yMin()));
    vh.AddVert(Vector3(r.xMin(), r.yMax(), 0), c, Vector2(uv.xMin(), uv.yMax()));
    vh.AddVert(Vector3(r.xMax(), r.yMax(), 0), c, Vector2(uv.xMax(), uv.yMax()));
    vh.AddVert(Vector3(r.xMax(), r.yMin(), 0), c, Vector2(uv.xMax(), uv.yMin()));
    vh.AddTriangle(0, 1, 2);
    vh.AddTriangle(2, 3, 0);
}

} // namespace Zemble::UI
