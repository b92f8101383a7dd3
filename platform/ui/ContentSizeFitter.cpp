/*
 * Sizes its own rectangle to its minimum or preferred size, separately on each axis. Changing a
 * fit mode only marks the layout for rebuild; the size is set when the layout calls the two
 * SetLayout methods, horizontal first.
 */
#include "platform/ui/ContentSizeFitter.h"

#include "platform/ui/LayoutRebuilder.h"
#include "platform/ui/LayoutUtility.h"

namespace Zemble::UI {

ZEMBLE_REGISTER_COMPONENT_WITH(ContentSizeFitter, (ComponentOptions().Requires<RectTransform>()),
                               ZEMBLE_FIELD_NAMED("m_HorizontalFit", horizontalFit_), ZEMBLE_FIELD_NAMED("m_VerticalFit", verticalFit_))

RectTransform* ContentSizeFitter::rectTransform() const { return dynamic_cast<RectTransform*>(transform()); }

void ContentSizeFitter::SetHorizontalFit(FitMode value) {
    if (horizontalFit_ == value) return;
    horizontalFit_ = value;
    SetDirty();
}

void ContentSizeFitter::SetVerticalFit(FitMode value) {
    if (verticalFit_ == value) return;
    verticalFit_ = value;
    SetDirty();
}

void ContentSizeFitter::OnDisable() {
    tracker_.Clear();
    // Marked directly, since SetDirty does nothing when the component is not active.
    LayoutRebuilder::MarkLayoutForRebuild(rectTransform());
}

void ContentSizeFitter::SetDirty() {
    if (!IsActive()) return;
    LayoutRebuilder::MarkLayoutForRebuild(rectTransform());
}

void ContentSizeFitter::HandleSelfFittingAlongAxis(int axis) {
    RectTransform* rt = rectTransform();
    FitMode fitting = axis == 0 ? horizontalFit_ : verticalFit_;
    if (fitting == FitMode::Unconstrained) {
        // Records the rectangle with no driven property, so its size on this axis stays free to
        // edit.
        tracker_.Add(this, rt, DrivenTransformProperties::None);
        return;
    }
    tracker_.Add(this, rt, axis == 0 ? DrivenTransformProperties::SizeDeltaX : DrivenTransformProperties::SizeDeltaY);
    // Axis 0 is horizontal, 1 vertical.
    float size = fitting == FitMode::MinSize ? LayoutUtility::GetMinSize(rt, axis) : LayoutUtility::GetPreferredSize(rt, axis);
    rt->SetSizeWithCurrentAnchors(static_cast<RectTransform::Axis>(axis), size);
}

void ContentSizeFitter::SetLayoutHorizontal() {
    // Cleared only in the horizontal pass; clearing in the vertical one too would drop the width
    // record just added.
    tracker_.Clear();
    HandleSelfFittingAlongAxis(0);
}

void ContentSizeFitter::SetLayoutVertical() { HandleSelfFittingAlongAxis(1); }

} // namespace Zemble::UI
