/*
 * Recomputes a rectangle's size from its aspect ratio whenever the component is enabled, a setting
 * changes, the parent changes or the dimensions change. All of these end in UpdateRect, which
 * claims the properties it drives in tracker_ and then writes them. The updating_ flag keeps its
 * own writes from starting it again.
 */
#include "platform/ui/AspectRatioFitter.h"

#include "platform/engine/math/Mathf.h"
#include "platform/ui/LayoutRebuilder.h"

namespace Zemble::UI {

ZEMBLE_REGISTER_COMPONENT_WITH(AspectRatioFitter, (ComponentOptions().Requires<RectTransform>()),
                               ZEMBLE_FIELD_NAMED("m_AspectMode", aspectMode_), ZEMBLE_FIELD_NAMED("m_AspectRatio", aspectRatio_))

RectTransform* AspectRatioFitter::rectTransform() const { return dynamic_cast<RectTransform*>(transform()); }

void AspectRatioFitter::SetAspectMode(AspectMode value) {
    if (aspectMode_ == value) return;
    aspectMode_ = value;
    SetDirty();
}

void AspectRatioFitter::SetAspectRatio(float value) {
    // Clamped before the comparison, so setting 5000 twice counts as one change to 1000. The lower
    // bound keeps a ratio set here from being a zero divisor in UpdateRect.
    value = Mathf::Clamp(value, 0.001f, 1000.0f);
    if (aspectRatio_ == value) return;
    aspectRatio_ = value;
    SetDirty();
}

void AspectRatioFitter::OnDisable() {
    tracker_.Clear();
    LayoutRebuilder::MarkLayoutForRebuild(rectTransform());
}

Vector2 AspectRatioFitter::GetParentSize() const {
    auto* parent = dynamic_cast<RectTransform*>(transform()->parent());
    return parent ? parent->rect().size() : Vector2::zero;
}

float AspectRatioFitter::GetSizeDeltaToProduceSize(float size, int axis) const {
    RectTransform* rt = rectTransform();
    // The anchors already span part of the parent, and the size delta is what is added to that. In
    // a parent 200 wide with anchors 0 to 1, a width of 150 needs 150 - 200 * 1 = -50.
    return size - GetParentSize()[axis] * (rt->anchorMax()[axis] - rt->anchorMin()[axis]);
}

void AspectRatioFitter::UpdateRect() {
    // Setting the size raises the dimensions notice again.
    if (!IsActive() || updating_) return;
    RectTransform* rt = rectTransform();
    if (!rt) return;
    updating_ = true;
    // Releases what the previous mode drove before the current mode claims its own set.
    tracker_.Clear();
    switch (aspectMode_) {
    case AspectMode::None: break;
    case AspectMode::HeightControlsWidth:
        tracker_.Add(this, rt, DrivenTransformProperties::SizeDeltaX);
        rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, rt->rect().height * aspectRatio_);
        break;
    case AspectMode::WidthControlsHeight:
        tracker_.Add(this, rt, DrivenTransformProperties::SizeDeltaY);
        rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, rt->rect().width / aspectRatio_);
        break;
    case AspectMode::FitInParent:
    case AspectMode::EnvelopeParent: {
        if (!dynamic_cast<RectTransform*>(rt->parent())) break;
        tracker_.Add(this, rt,
                     DrivenTransformProperties::Anchors | DrivenTransformProperties::AnchoredPosition | DrivenTransformProperties::SizeDelta);
        // The anchors must be set before GetSizeDeltaToProduceSize below, which reads them.
        rt->SetAnchorMin(Vector2::zero);
        rt->SetAnchorMax(Vector2::one);
        rt->SetAnchoredPosition(Vector2::zero);
        Vector2 sizeDelta = Vector2::zero;
        Vector2 parentSize = GetParentSize();
        // Picks the axis to resize. With a 400 x 200 parent and ratio 1 the comparison is true:
        // FitInParent flips it and sets the width to 200 (delta -200), while EnvelopeParent sets
        // the height to 400 (delta 200).
        if ((parentSize.y * aspectRatio_ < parentSize.x) ^ (aspectMode_ == AspectMode::FitInParent))
            sizeDelta.y = GetSizeDeltaToProduceSize(parentSize.x / aspectRatio_, 1);
        else
            sizeDelta.x = GetSizeDeltaToProduceSize(parentSize.y * aspectRatio_, 0);
        rt->SetSizeDelta(sizeDelta);
        break;
    }
    }
    updating_ = false;
}

} // namespace Zemble::UI
