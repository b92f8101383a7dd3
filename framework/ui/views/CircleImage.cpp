/*
 * Turns the rectangle's width, the pivot and the sprite's UV range into a call of
 * CircleMesh::Fill, which builds the geometry. A changed segment count only marks the vertices
 * dirty; the new value is read when OnPopulateMesh runs.
 */
#include "framework/ui/views/CircleImage.h"

#include <string>

#include "framework/ui/views/CircleMesh.h"
#include "platform/engine/base/Debug.h"
#include "platform/ui/RectTransform.h"
#include "platform/engine/assets/Sprite.h"

ZEMBLE_REGISTER_COMPONENT(Takrel::CircleImage, ZEMBLE_FIELD(segmentCount), ZEMBLE_FIELD(fillPercent))

namespace Takrel {

void CircleImage::SetSegmentCount(std::int32_t value) {
    if (segmentCount == value) return;
    if (value > CircleMesh::MaxSegmentCount)
        Zemble::Debug::LogWarning("CircleImage: SegmentCount " + std::to_string(value) + " is drawn with " +
                                  std::to_string(CircleMesh::MaxSegmentCount) + " segments");
    segmentCount = value;
    SetVerticesDirty();
}

void CircleImage::OnPopulateMesh(Zemble::VertexHelper& vh) {
    vh.Clear();
    const Zemble::Rect r = rectTransform()->rect();
    const float w = r.width;
    const float h = r.height;
    Zemble::Vector4 outer(0.0f, 0.0f, 0.0f, 0.0f);
    if (Zemble::Sprite* shown = overrideSprite()) outer = shown->outerUV();
    const float uc = (outer.x + outer.z) * 0.5f;
    const float vc = (outer.y + outer.w) * 0.5f;
    // Mesh positions are relative to the pivot, so the pivot shows the middle of the UV range:
    // with width 100 and a range of 0.2 to 0.6, x = 50 maps to 0.4 + 0.004 * 50 = 0.6. A zero side
    // gets scale 0 instead of a division by zero.
    const float su = w != 0.0f ? (outer.z - outer.x) / w : 0.0f;
    const float sv = h != 0.0f ? (outer.w - outer.y) / h : 0.0f;
    CircleMesh::Fill(vh, w, rectTransform()->pivot().x, segmentCount, fillPercent, Zemble::Color32(color()),
                     [&](float x, float y) { return Zemble::Vector2(uc + su * x, vc + sv * y); });
}

} // namespace Takrel
