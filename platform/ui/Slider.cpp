/*
 * Keeps a number inside a range, draws it by moving anchors, and turns pointer positions back into
 * that number. Value setters and drags end in Set, which clamps, stores, redraws and optionally
 * notifies. UpdateVisuals and UpdateDrag both work on parent rects cached by
 * UpdateCachedReferences, so OnEnable and the rect setters refresh that cache before drawing.
 */
#include "platform/ui/Slider.h"

#include "platform/engine/math/Mathf.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransformUtility.h"

namespace Zemble::UI {

ZEMBLE_REGISTER_COMPONENT(Slider, ZEMBLE_FIELD_NAMED("m_FillRect", fillRect_), ZEMBLE_FIELD_NAMED("m_HandleRect", handleRect_),
                          ZEMBLE_FIELD_NAMED("m_MinValue", minValue_), ZEMBLE_FIELD_NAMED("m_MaxValue", maxValue_),
                          ZEMBLE_FIELD_NAMED("m_WholeNumbers", wholeNumbers_), ZEMBLE_FIELD_NAMED("m_Value", value_))

using EventSystems::PointerEventData;

// Rounds on read too, so a fraction written straight into value_ does not show while wholeNumbers_
// is on.
float Slider::value() const { return wholeNumbers_ ? Mathf::Round(value_) : value_; }

void Slider::SetMinValue(float value) {
    if (minValue_ == value) return;
    minValue_ = value;
    Set(value_, true);
    // Set returns early when the clamped value stays the same, yet the drawn position still
    // depends on the range: 5 sits at 0.5 in 0..10 but at 0.25 in 0..20.
    UpdateVisuals();
}

void Slider::SetMaxValue(float value) {
    if (maxValue_ == value) return;
    maxValue_ = value;
    Set(value_, true);
    UpdateVisuals();
}

void Slider::SetWholeNumbers(bool value) {
    if (wholeNumbers_ == value) return;
    wholeNumbers_ = value;
    Set(value_, true);
    UpdateVisuals();
}

float Slider::normalizedValue() const {
    // A range of no width has no meaningful fraction, so it is reported as 0.
    if (Mathf::Approximately(minValue_, maxValue_)) return 0.0f;
    return Mathf::InverseLerp(minValue_, maxValue_, value());
}

// With whole numbers the result snaps: 0.27 in 0..10 becomes 2.7 and is stored as 3.
void Slider::SetNormalizedValue(float value) { SetValue(Mathf::Lerp(minValue_, maxValue_, value)); }

void Slider::SetDirection(Direction value) {
    direction_ = value;
    UpdateVisuals();
}

void Slider::SetFillRect(RectTransform* value) {
    fillRect_ = value;
    UpdateCachedReferences();
    UpdateVisuals();
}

void Slider::SetHandleRect(RectTransform* value) {
    handleRect_ = value;
    UpdateCachedReferences();
    UpdateVisuals();
}

float Slider::ClampValue(float input) const {
    // minValue_ may be larger than maxValue_; ordering the two gives Clamp proper bounds either
    // way.
    float lo = std::min(minValue_, maxValue_), hi = std::max(minValue_, maxValue_);
    float v = Mathf::Clamp(input, lo, hi);
    if (wholeNumbers_) v = Mathf::Round(v);
    return v;
}

void Slider::Set(float input, bool sendCallback) {
    float newValue = ClampValue(input);
    // Also stops the recursion when a listener sets the value it was just told about.
    if (value_ == newValue) return;
    value_ = newValue;
    UpdateVisuals();
    // Raised last, so a listener that reads the slider finds the new value stored and drawn.
    if (sendCallback) onValueChanged.Invoke(newValue);
}

void Slider::UpdateCachedReferences() {
    // Cleared first, so an unset rect, or one that is the slider's own transform, leaves null
    // containers, which UpdateVisuals and UpdateDrag skip.
    fillImage_ = nullptr;
    fillContainerRect_ = nullptr;
    handleContainerRect_ = nullptr;
    if (RectTransform* fill = fillRect_.get(); fill && fill != transform()) {
        fillImage_ = fill->gameObject()->GetComponent<Image>();
        fillContainerRect_ = dynamic_cast<RectTransform*>(fill->parent());
    }
    if (RectTransform* handle = handleRect_.get(); handle && handle != transform())
        handleContainerRect_ = dynamic_cast<RectTransform*>(handle->parent());
}

void Slider::UpdateVisuals() {
    // Rebuilt on each pass, so the tracker lists only the rects driven now and not a fill or
    // handle that has since been replaced.
    tracker_.Clear();
    float nv = normalizedValue();
    if (fillContainerRect_ && fillRect_) {
        tracker_.Add(this, fillRect_.get(), DrivenTransformProperties::Anchors);
        // Starts fully stretched and pulls in one end along the axis. At 0.3, LeftToRight sets
        // anchorMax.x to 0.3, while RightToLeft sets anchorMin.x to 0.7.
        Vector2 anchorMin = Vector2::zero, anchorMax = Vector2::one;
        Image* fillImage = fillImage_.get();
        // A Filled image keeps the full anchors and shows the value through its fill amount
        // instead.
        if (fillImage && fillImage->type() == Image::Type::Filled) fillImage->SetFillAmount(nv);
        else if (reverseValue()) anchorMin[axis()] = 1.0f - nv;
        else anchorMax[axis()] = nv;
        fillRect_->SetAnchorMin(anchorMin);
        fillRect_->SetAnchorMax(anchorMax);
    }
    if (handleContainerRect_ && handleRect_) {
        tracker_.Add(this, handleRect_.get(), DrivenTransformProperties::Anchors);
        Vector2 anchorMin = Vector2::zero, anchorMax = Vector2::one;
        // Equal anchors pin the handle to one point along the axis; across it the handle still
        // stretches from 0 to 1.
        anchorMin[axis()] = anchorMax[axis()] = reverseValue() ? 1.0f - nv : nv;
        handleRect_->SetAnchorMin(anchorMin);
        handleRect_->SetAnchorMax(anchorMax);
    }
}

bool Slider::MayDrag(const PointerEventData& eventData) const {
    return IsActive() && IsInteractable() && eventData.button == PointerEventData::InputButton::Left;
}

void Slider::UpdateDrag(PointerEventData& eventData, const Camera* camera) {
    RectTransform* clickRect = handleContainerRect_ ? handleContainerRect_.get() : fillContainerRect_.get();
    // An empty rect cannot be dragged along, and its size is the divisor below.
    if (!clickRect || clickRect->rect().size()[axis()] <= 0) return;
    Vector2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(clickRect, eventData.position, camera, local)) return;
    local = local - clickRect->rect().position();
    // On a 200 wide rect, a pointer 150 from the corner with a grab offset of 10 gives 0.7, which
    // RightToLeft turns into 0.3.
    float v = Mathf::Clamp01((local - offset_)[axis()] / clickRect->rect().size()[axis()]);
    SetNormalizedValue(reverseValue() ? 1.0f - v : v);
}

void Slider::OnPointerDown(PointerEventData& eventData) {
    if (!MayDrag(eventData)) return;
    Selectable::OnPointerDown(eventData);
    // Forgets the last grab; otherwise a press beside the handle would land shifted by the old
    // offset.
    offset_ = Vector2::zero;
    Vector2 local;
    if (handleContainerRect_ && handleRect_ &&
        RectTransformUtility::RectangleContainsScreenPoint(handleRect_.get(), eventData.position, eventData.enterEventCamera()) &&
        RectTransformUtility::ScreenPointToLocalPointInRectangle(handleRect_.get(), eventData.position, eventData.pressEventCamera(), local)) {
        // Grabbing the handle keeps it under the pointer where it was grabbed.
        offset_ = local;
    } else {
        UpdateDrag(eventData, eventData.pressEventCamera());
    }
}

void Slider::OnDrag(PointerEventData& eventData) {
    if (!MayDrag(eventData)) return;
    UpdateDrag(eventData, eventData.pressEventCamera());
}

// ProcessPress turns the threshold on just before sending this event, so clearing it here lets the
// drag begin with the first movement.
void Slider::OnInitializePotentialDrag(PointerEventData& eventData) { eventData.useDragThreshold = false; }

void Slider::OnEnable() {
    Selectable::OnEnable();
    UpdateCachedReferences();
    // Brings a loaded value into the range without telling listeners. Set draws only on a change,
    // hence the separate UpdateVisuals.
    Set(value_, false);
    UpdateVisuals();
}

void Slider::OnDisable() {
    tracker_.Clear();
    Selectable::OnDisable();
}

void Slider::OnRectTransformDimensionsChange() {
    if (!IsActive()) return;
    UpdateVisuals();
}

} // namespace Zemble::UI
