/*
 * Draws the raw image's texture through CircleMesh::Fill, with texture coordinates worked out from
 * the rectangle alone. OnPopulateMesh reads both fields anew each time it runs.
 */
#include "framework/ui/views/CircleRawImage.h"

#include <string>

#include "framework/ui/views/CircleMesh.h"
#include "platform/engine/base/Debug.h"
#include "platform/ui/RectTransform.h"

ZEMBLE_REGISTER_COMPONENT(Takrel::CircleRawImage, ZEMBLE_FIELD(segmentCount), ZEMBLE_FIELD(fillPercent))

namespace Takrel {

void CircleRawImage::SetSegmentCount(std::int32_t value) {
    if (segmentCount == value) return;
    if (value > CircleMesh::MaxSegmentCount)
        Zemble::Debug::LogWarning("CircleRawImage: SegmentCount " + std::to_string(value) + " is drawn with " +
                                  std::to_string(CircleMesh::MaxSegmentCount) + " segments");
    segmentCount = value;
    SetVerticesDirty();
}

void CircleRawImage::OnPopulateMesh(Zemble::VertexHelper& vh) {
    vh.Clear();
    const Zemble::Rect r = rectTransform()->rect();
    const float w = r.width;
    const float h = r.height;
    CircleMesh::Fill(vh, w, rectTransform()->pivot().x, segmentCount, fillPercent, Zemble::Color32(color()), [&](float x, float y) {
        // The pivot shows the texture's middle: at width 100, x = -50 maps to 0 and x = 50 to 1. A
        // side of length zero uses 0.5 throughout, which avoids dividing by it.
        return Zemble::Vector2(w != 0.0f ? x / w + 0.5f : 0.5f, h != 0.0f ? y / h + 0.5f : 0.5f);
    });
}

} // namespace Takrel
