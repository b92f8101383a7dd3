/*
 * Mirrors the mesh of a simple image by moving quad corners. Modify first takes the rectangle's
 * current size into xy, then the list version hands simple images to ModifySimple, which runs one
 * ApplyMirrorDouble pass per half or quarter. The preferred sizes are doubled separately, from the
 * image's own.
 */
#include "framework/ui/effects/UIImageMirror.h"

#include "platform/ui/RectTransform.h"

ZEMBLE_REGISTER_COMPONENT(Takrel::UIImageMirror, ZEMBLE_FIELD(mirrorMode))

namespace Takrel {

// The layout getters are const, so this looks the image up without storing it.
Zemble::UI::Image* UIImageMirror::LookUpImage() const {
    if (image.instanceId() != 0) return image.get();
    return GetComponent<Zemble::UI::Image>();
}

Zemble::UI::Image* UIImageMirror::GetImage() {
    if (image.instanceId() == 0) image = GetComponent<Zemble::UI::Image>();
    return image.get();
}

float UIImageMirror::preferredWidth() const {
    Zemble::UI::Image* img = LookUpImage();
    if (!img) return 0.0f;
    // An image 40 wide asks for 80 in Horizontal and Quad, and for 40 in Vertical.
    return img->preferredWidth() * (mirrorMode == MirrorModeType::Vertical ? 1.0f : 2.0f);
}

float UIImageMirror::preferredHeight() const {
    Zemble::UI::Image* img = LookUpImage();
    if (!img) return 0.0f;
    return img->preferredHeight() * (mirrorMode == MirrorModeType::Horizontal ? 1.0f : 2.0f);
}

void UIImageMirror::OnEnable() {
    UIMeshEffect::OnEnable();
    if (Zemble::RectTransform* rect = rectTransform()) xy = rect->sizeDelta();
    MarkGraphicDirty();
}

void UIImageMirror::Modify(Zemble::VertexHelper& vh) {
    // Replaces the size taken in OnEnable, since sizeDelta differs from the real size when the
    // anchors are apart.
    if (Zemble::RectTransform* rect = rectTransform()) xy = rect->rect().size();
    UIMeshEffect::Modify(vh);
}

std::vector<Zemble::UIVertex>* UIImageMirror::Modify(std::vector<Zemble::UIVertex>& list) {
    Zemble::UI::Image* img = GetImage();
    if (img && img->type() == Zemble::UI::Image::Type::Simple) ModifySimple(list);
    return &list;
}

void UIImageMirror::ApplyMirrorDouble(std::vector<Zemble::UIVertex>& list, int start, int end, float x1, float y1,
                                      float x2, float y2, bool self) {
    // Room for the copies this pass appends (ModifySimple reserves the final count up front).
    const std::size_t needed = list.size() + (self ? 0 : static_cast<std::size_t>(end - start));
    if (list.capacity() < needed) list.reserve(needed);
    for (int i = start; i < end; ++i) {
        // Appends the vertex before moving it, so the next pass starts from the original position.
        if (!self) list.push_back(list[static_cast<std::size_t>(i)]);
        // Taken after the append, which could otherwise leave the reference dangling if the list
        // grew.
        Zemble::UIVertex& v = list[static_cast<std::size_t>(i)];
        // Corners 2 to 4 move by x2 and 1 to 3 by y1. The corner comes from the list index, so the
        // source must be a multiple of six long for the copies to stay in step.
        int k = i % 6;
        v.position.x += (k == 2 || k == 3 || k == 4) ? x2 : x1;
        v.position.y += (k == 1 || k == 2 || k == 3) ? y1 : y2;
    }
}

void UIImageMirror::ModifySimple(std::vector<Zemble::UIVertex>& list) {
    const int n = static_cast<int>(list.size());
    const float w = xy.x, h = xy.y;
    switch (mirrorMode) {
    case MirrorModeType::Horizontal:
        list.reserve(static_cast<std::size_t>(n) * 2);
        ApplyMirrorDouble(list, 0, n, 0, 0, -w / 2, 0, false);
        // For a quad from -50 to 50 with w = 100, the first pass moves the right edge to 0. This
        // one moves the left edge to 50 and the right edge to 0, which flips the copy into the
        // right half.
        ApplyMirrorDouble(list, n, 2 * n, w, 0, -w / 2, 0, true);
        break;
    case MirrorModeType::Vertical:
        list.reserve(static_cast<std::size_t>(n) * 2);
        ApplyMirrorDouble(list, 0, n, 0, 0, 0, h / 2, false);
        ApplyMirrorDouble(list, n, 2 * n, 0, -h, 0, h / 2, true);
        break;
    default:
        // Four passes fill the upper left, upper right, lower left and lower right quarters; the
        // last one moves its vertices without copying them.
        list.reserve(static_cast<std::size_t>(n) * 4);
        ApplyMirrorDouble(list, 0, n, 0, 0, -w / 2, h / 2, false);
        ApplyMirrorDouble(list, n, 2 * n, w, 0, -w / 2, h / 2, false);
        ApplyMirrorDouble(list, 2 * n, 3 * n, 0, -h, -w / 2, h / 2, false);
        ApplyMirrorDouble(list, 3 * n, 4 * n, w, -h, -w / 2, h / 2, true);
        break;
    }
}

} // namespace Takrel
