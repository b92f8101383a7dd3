/*
 * Scrolls a content rectangle behind a view by drag, wheel, inertia and elastic return, and
 * reports the position as fractions of the hidden length. The view and content boxes are both kept
 * in the view's local space, and UpdateBounds must refresh them before CalculateOffset or a
 * normalized position relies on them. Input handlers move the content through
 * SetContentAnchoredPosition. LateUpdate then adds the motion that goes on without a drag,
 * measures velocity during one, and raises onValueChanged when anything differs from what
 * UpdatePrevData last stored.
 */
#include "platform/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/core/AliveCheck.h"
#include "platform/engine/core/Time.h"
#include "platform/engine/math/Mathf.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasUpdateRegistry.h"
#include "platform/ui/LayoutRebuilder.h"
#include "platform/ui/RectTransformUtility.h"

namespace Zemble::UI {

ZEMBLE_REGISTER_COMPONENT_WITH(ScrollRect, (ComponentOptions().Requires<RectTransform>()), ZEMBLE_FIELD_NAMED("m_Content", content_),
                               ZEMBLE_FIELD_NAMED("m_Viewport", viewport_), ZEMBLE_FIELD_NAMED("m_Horizontal", horizontal),
                               ZEMBLE_FIELD_NAMED("m_Vertical", vertical), ZEMBLE_FIELD_NAMED("m_Elasticity", elasticity),
                               ZEMBLE_FIELD_NAMED("m_Inertia", inertia), ZEMBLE_FIELD_NAMED("m_DecelerationRate", decelerationRate),
                               ZEMBLE_FIELD_NAMED("m_ScrollSensitivity", scrollSensitivity))

using EventSystems::PointerEventData;

RectTransform* ScrollRect::rectTransform() const { return dynamic_cast<RectTransform*>(transform()); }

RectTransform* ScrollRect::viewRect() const { return viewport_ ? viewport_.get() : rectTransform(); }

void ScrollRect::SetViewport(RectTransform* value) {
    viewport_ = value;
    SetDirty();
}

// Content is part of being active, so handlers that pass this check may use content_ without
// testing it again.
bool ScrollRect::IsActive() const { return UIBehaviour::IsActive() && content_; }

void ScrollRect::Rebuild(CanvasUpdate executing) {
    // Sizes are settled only after layout. Storing them as the previous data here keeps the
    // layout's own changes from being reported as scrolling in LateUpdate.
    if (executing == CanvasUpdate::PostLayout) {
        UpdateBounds();
        UpdatePrevData();
        hasRebuiltLayout_ = true;
    }
}

void ScrollRect::OnEnable() {
    CanvasUpdateRegistry::RegisterCanvasElementForLayoutRebuild(this);
    SetDirty();
}

void ScrollRect::OnDisable() {
    CanvasUpdateRegistry::UnRegisterCanvasElementForRebuild(this);
    dragging_ = false;
    scrolling_ = false;
    // After being enabled again, the first use has to wait for a fresh layout instead of trusting
    // old bounds.
    hasRebuiltLayout_ = false;
    tracker_.Clear();
    velocity_ = Vector2::zero;
    // Marked directly because SetDirty does nothing when IsActive() is false, for example without
    // content.
    LayoutRebuilder::MarkLayoutForRebuild(rectTransform());
}

void ScrollRect::SetDirty() {
    if (!IsActive()) return;
    LayoutRebuilder::MarkLayoutForRebuild(rectTransform());
}

void ScrollRect::EnsureLayoutHasRebuilt() {
    // A forced update during a layout rebuild would re-enter it, so callers then work with the
    // sizes as they stand.
    if (!hasRebuiltLayout_ && !CanvasUpdateRegistry::IsRebuildingLayout()) Canvas::ForceUpdateCanvases();
}

void ScrollRect::SetLayoutHorizontal() { tracker_.Clear(); }

void ScrollRect::SetLayoutVertical() {
    Rect view = viewRect()->rect();
    viewBounds_ = Bounds(Vector3(view.center().x, view.center().y, 0), Vector3(view.width, view.height, 0));
    contentBounds_ = GetBounds();
}

void ScrollRect::OnScroll(PointerEventData& data) {
    if (!IsActive()) return;
    EnsureLayoutHasRebuilt();
    UpdateBounds();
    Vector2 delta = data.scrollDelta;
    // Scrolling down (negative) shows what is further down: the content moves up.
    delta.y *= -1;
    // A view that scrolls along one axis takes the stronger of the two wheel directions. For a
    // vertical view, a wheel delta of (3, 1) is (3, -1) after the flip and ends as (0, 3).
    if (vertical && !horizontal) {
        if (std::fabs(delta.x) > std::fabs(delta.y)) delta.y = delta.x;
        delta.x = 0;
    }
    if (horizontal && !vertical) {
        if (std::fabs(delta.y) > std::fabs(delta.x)) delta.x = delta.y;
        delta.y = 0;
    }
    // Stays set until the end of the next LateUpdate, which uses it to soften the elastic return.
    if (data.IsScrolling()) scrolling_ = true;
    Vector2 position = content_->anchoredPosition() + delta * scrollSensitivity;
    // The offset is worked out for the planned move: a step of 20 with only 5 left gets -15 and
    // ends exactly at the edge.
    if (movementType == MovementType::Clamped) position = position + CalculateOffset(position - content_->anchoredPosition());
    SetContentAnchoredPosition(position);
    UpdateBounds();
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData& eventData) {
    if (eventData.button != PointerEventData::InputButton::Left) return;
    // Pressing on gliding content stops it, even if no drag follows.
    velocity_ = Vector2::zero;
}

void ScrollRect::OnBeginDrag(PointerEventData& eventData) {
    if (eventData.button != PointerEventData::InputButton::Left || !IsActive()) return;
    UpdateBounds();
    // The conversion leaves its output alone on a miss, so this is the start point in that case.
    pointerStartLocalCursor_ = Vector2::zero;
    RectTransformUtility::ScreenPointToLocalPointInRectangle(viewRect(), eventData.position, eventData.pressEventCamera(),
                                                           pointerStartLocalCursor_);
    // OnDrag measures from this fixed start rather than adding up steps, so frames held back at an
    // edge cause no drift between pointer and content.
    contentStartPosition_ = content_->anchoredPosition();
    dragging_ = true;
}

void ScrollRect::OnEndDrag(PointerEventData& eventData) {
    if (eventData.button != PointerEventData::InputButton::Left) return;
    // The velocity is kept, and LateUpdate lets the content glide on with it.
    dragging_ = false;
}

void ScrollRect::OnDrag(PointerEventData& eventData) {
    if (!dragging_ || eventData.button != PointerEventData::InputButton::Left || !IsActive()) return;
    Vector2 localCursor;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(viewRect(), eventData.position, eventData.pressEventCamera(), localCursor))
        return;
    UpdateBounds();
    Vector2 position = contentStartPosition_ + (localCursor - pointerStartLocalCursor_);
    // The bounds describe the content where it is now, so the delta is taken from its current
    // position, not from the drag's start.
    Vector2 offset = CalculateOffset(position - content_->anchoredPosition());
    position = position + offset;
    // The position now sits at the edge. The offset points back inside, so subtracting its damped
    // form lets the content go part of the way past.
    if (movementType == MovementType::Elastic) {
        // Past the edge the content follows less and less.
        if (offset.x != 0) position.x = position.x - RubberDelta(offset.x, viewBounds_.size().x);
        if (offset.y != 0) position.y = position.y - RubberDelta(offset.y, viewBounds_.size().y);
    }
    SetContentAnchoredPosition(position);
}

void ScrollRect::SetContentAnchoredPosition(Vector2 position) {
    // A locked axis keeps its present value whatever the caller worked out, so callers need not
    // filter axes themselves.
    if (!horizontal) position.x = content_->anchoredPosition().x;
    if (!vertical) position.y = content_->anchoredPosition().y;
    if (position != content_->anchoredPosition()) {
        content_->SetAnchoredPosition(position);
        UpdateBounds();
    }
}

void ScrollRect::LateUpdate() {
    if (!content_) return;
    EnsureLayoutHasRebuilt();
    UpdateBounds();
    float deltaTime = Time::unscaledDeltaTime();
    Vector2 offset = CalculateOffset(Vector2::zero);
    if (deltaTime > 0.0f) {
        // During a drag the position belongs to OnDrag; spring and inertia would pull against the
        // pointer.
        if (!dragging_ && (offset != Vector2::zero || velocity_ != Vector2::zero)) {
            Vector2 position = content_->anchoredPosition();
            for (int axis = 0; axis < 2; ++axis) {
                if (movementType == MovementType::Elastic && offset[axis] != 0) {
                    float speed = velocity_[axis];
                    // Wheel steps arrive one by one, so the return is three times slower while
                    // they do.
                    float smoothTime = scrolling_ ? elasticity * 3.0f : elasticity;
                    float current = content_->anchoredPosition()[axis];
                    // SmoothDamp also updates speed, which has to be carried over to the next
                    // frame through velocity_.
                    position[axis] = Mathf::SmoothDamp(current, current + offset[axis], speed, smoothTime, Mathf::Infinity, deltaTime);
                    if (std::fabs(speed) < 1) speed = 0;
                    velocity_[axis] = speed;
                } else if (inertia) {
                    // The rate is the share of velocity left after one second, whatever the frame
                    // rate: at 0.1, a speed of 1000 falls to 100 in a second.
                    velocity_[axis] *= Mathf::Pow(decelerationRate, deltaTime);
                    // The decay alone never reaches zero; the cutoff ends the motion and with it
                    // the change events.
                    if (std::fabs(velocity_[axis]) < 1) velocity_[axis] = 0;
                    position[axis] += velocity_[axis] * deltaTime;
                } else {
                    velocity_[axis] = 0;
                }
            }
            if (movementType == MovementType::Clamped) position = position + CalculateOffset(position - content_->anchoredPosition());
            SetContentAnchoredPosition(position);
        }
        if (dragging_ && inertia) {
            // Blending evens out jerky pointer moves and lets the speed fade when the pointer
            // rests before release. Moving 10 units in 0.02 s measures 500, and a blend of 0.2
            // raises a velocity of 0 to 100.
            Vector2 newVelocity = (content_->anchoredPosition() - prevPosition_) / deltaTime;
            velocity_ = Vector2::Lerp(velocity_, newVelocity, deltaTime * 10);
        }
    }
    if (viewBounds_ != prevViewBounds_ || contentBounds_ != prevContentBounds_ || content_->anchoredPosition() != prevPosition_) {
        // Stored before the listeners run, so content moved by a listener counts as a change in
        // the next frame.
        UpdatePrevData();
        AliveCheck alive(this);
        onValueChanged.Invoke(normalizedPosition());
        // The listeners may have closed the scroll view.
        if (!alive) return;
    }
    scrolling_ = false;
}

void ScrollRect::UpdatePrevData() {
    prevPosition_ = content_ ? content_->anchoredPosition() : Vector2::zero;
    prevViewBounds_ = viewBounds_;
    prevContentBounds_ = contentBounds_;
}

Vector2 ScrollRect::normalizedPosition() { return {horizontalNormalizedPosition(), verticalNormalizedPosition()}; }

void ScrollRect::SetNormalizedPosition(const Vector2& value) {
    SetNormalizedPosition(value.x, 0);
    SetNormalizedPosition(value.y, 1);
}

float ScrollRect::horizontalNormalizedPosition() {
    UpdateBounds();
    float content = contentBounds_.size().x, view = viewBounds_.size().x;
    // Content that fits has no hidden length to divide by, so the answer is just one end or the
    // other.
    if (content <= view || Mathf::Approximately(content, view)) return viewBounds_.min().x > contentBounds_.min().x ? 1.0f : 0.0f;
    // Content 300 wide in a view 100 wide, starting 50 left of the view, gives 50 / 200 = 0.25.
    return (viewBounds_.min().x - contentBounds_.min().x) / (content - view);
}

float ScrollRect::verticalNormalizedPosition() {
    UpdateBounds();
    float content = contentBounds_.size().y, view = viewBounds_.size().y;
    if (content <= view || Mathf::Approximately(content, view)) return viewBounds_.min().y > contentBounds_.min().y ? 1.0f : 0.0f;
    // Measured from the bottom: 0 when the lower edges meet, 1 when the upper edges do.
    return (viewBounds_.min().y - contentBounds_.min().y) / (content - view);
}

void ScrollRect::SetNormalizedPosition(float value, int axis) {
    if (!content_) return;
    EnsureLayoutHasRebuilt();
    UpdateBounds();
    float hiddenLength = contentBounds_.size()[axis] - viewBounds_.size()[axis];
    // The inverse of the getters: with a view starting at 0 and 200 hidden, 0.25 puts the
    // content's lower edge at -50. The value is not clamped, so one outside 0..1 aims past the
    // edge.
    float contentBoundsMinPosition = viewBounds_.min()[axis] - value * hiddenLength;
    Vector3 local = content_->localPosition();
    float newPosition = local[axis] + contentBoundsMinPosition - contentBounds_.min()[axis];
    if (std::fabs(local[axis] - newPosition) > 0.01f) {
        local[axis] = newPosition;
        content_->SetLocalPosition(local);
        // Only this axis stops, so an earlier glide does not carry the content away from the
        // position just set.
        velocity_[axis] = 0;
        UpdateBounds();
    }
}

float ScrollRect::RubberDelta(float overStretching, float viewSize) {
    // Grows ever more slowly and stays below viewSize: with a view of 100, a pull of 100 gives (1
    // - 1 / 1.55) * 100, about 35. The sign follows the pull.
    return (1 - (1 / ((std::fabs(overStretching) * 0.55f / viewSize) + 1))) * viewSize * Mathf::Sign(overStretching);
}

void ScrollRect::UpdateBounds() {
    Rect view = viewRect()->rect();
    viewBounds_ = Bounds(Vector3(view.center().x, view.center().y, 0), Vector3(view.width, view.height, 0));
    contentBounds_ = GetBounds();
    if (!content_) return;
    Vector3 contentSize = contentBounds_.size();
    Vector3 contentPos = contentBounds_.center;
    Vector2 contentPivot = content_->pivot();
    // From here on the content box is at least as large as the view, so content that fits has no
    // negative hidden length.
    AdjustBounds(viewBounds_, contentPivot, contentSize, contentPos);
    contentBounds_.SetSize(contentSize);
    contentBounds_.center = contentPos;
    if (movementType == MovementType::Clamped) {
        // Content that shrank may leave a gap at an edge: move it back.
        Vector2 delta;
        Vector3 vMin = viewBounds_.min(), vMax = viewBounds_.max(), cMin = contentBounds_.min(), cMax = contentBounds_.max();
        if (vMax.x > cMax.x) delta.x = std::min(vMin.x - cMin.x, vMax.x - cMax.x);
        else if (vMin.x < cMin.x) delta.x = std::max(vMin.x - cMin.x, vMax.x - cMax.x);
        if (vMin.y < cMin.y) delta.y = std::max(vMin.y - cMin.y, vMax.y - cMax.y);
        else if (vMax.y > cMax.y) delta.y = std::min(vMin.y - cMin.y, vMax.y - cMax.y);
        if (delta.sqrMagnitude() > Mathf::Epsilon) {
            Vector2 pos = content_->anchoredPosition() + delta;
            if (!horizontal) pos.x = content_->anchoredPosition().x;
            if (!vertical) pos.y = content_->anchoredPosition().y;
            contentPos = Vector3(pos.x, pos.y, contentPos.z);
            AdjustBounds(viewBounds_, contentPivot, contentSize, contentPos);
        }
    }
}

void ScrollRect::AdjustBounds(const Bounds& viewBounds, const Vector2& contentPivot, Vector3& contentSize, Vector3& contentPos) {
    // Content smaller than the view counts as the view's size.
    Vector3 excess = viewBounds.size() - contentSize;
    // The box grows away from the pivot. With pivot x 0, content at 0..60 in a view 100 wide has
    // an excess of 40; its center moves from 30 to 50 and the box becomes 0..100, with the left
    // edge in place.
    if (excess.x > 0) {
        contentPos.x -= excess.x * (contentPivot.x - 0.5f);
        contentSize.x = viewBounds.size().x;
    }
    if (excess.y > 0) {
        contentPos.y -= excess.y * (contentPivot.y - 0.5f);
        contentSize.y = viewBounds.size().y;
    }
}

Bounds ScrollRect::GetBounds() const {
    if (!content_) return Bounds();
    Vector3 corners[4];
    content_->GetWorldCorners(corners);
    Matrix4x4 toView = viewRect()->worldToLocalMatrix();
    // All four corners are taken into the view's space, since content rotated against the view may
    // have its extremes at any of them.
    Vector3 vMin = toView.MultiplyPoint3x4(corners[0]), vMax = vMin;
    for (int i = 1; i < 4; ++i) {
        Vector3 p = toView.MultiplyPoint3x4(corners[i]);
        vMin = Vector3::Min(p, vMin);
        vMax = Vector3::Max(p, vMax);
    }
    Bounds b(vMin, Vector3::zero);
    b.Encapsulate(vMax);
    return b;
}

// Returns how far the content, once moved by delta, must move again to cover the view; zero means
// no gap. A zero delta tests the present position. Gaps up to 0.001 are ignored, so rounding does
// not start the spring.
Vector2 ScrollRect::CalculateOffset(const Vector2& delta) const {
    Vector2 offset;
    if (movementType == MovementType::Unrestricted) return offset;
    Vector2 min = contentBounds_.min(), max = contentBounds_.max();
    if (horizontal) {
        min.x += delta.x;
        max.x += delta.x;
        float maxOffset = viewBounds_.max().x - max.x, minOffset = viewBounds_.min().x - min.x;
        // Content starting 30 right of the view's left edge gives -30. The left edge is tested
        // first, so it wins if both sides show a gap.
        if (minOffset < -0.001f) offset.x = minOffset;
        else if (maxOffset > 0.001f) offset.x = maxOffset;
    }
    if (vertical) {
        min.y += delta.y;
        max.y += delta.y;
        float maxOffset = viewBounds_.max().y - max.y, minOffset = viewBounds_.min().y - min.y;
        // Here the top edge is tested first, so content short of both ends aligns to the top.
        if (maxOffset > 0.001f) offset.y = maxOffset;
        else if (minOffset < -0.001f) offset.y = minOffset;
    }
    return offset;
}

} // namespace Zemble::UI
