/*
 * Opens and closes a content block with a toggle, at once or over time, and scrolls an opening
 * section into view. OnValueChanged either applies the end state or arms a tween; Update then
 * measures the open height on a later frame and moves height and spacing to their ends. While a
 * section opens, AdjustScroll leaves a target in normalizePosition, which Update approaches on the
 * following frames. Negative values are markers: tween for idle, tweenFrom for not yet measured,
 * normalizePosition for no target.
 */
#include "framework/ui/views/AccordionElement.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/core/AliveCheck.h"
#include "platform/engine/core/Application.h"
#include "platform/engine/core/Time.h"
#include "platform/ui/LayoutUtility.h"
#include "platform/ui/ToggleGroup.h"

ZEMBLE_REGISTER_COMPONENT(Takrel::AccordionElement, ZEMBLE_FIELD(content))

namespace Takrel {

// The toggle's listeners run from a snapshot: an earlier one may have destroyed the element.
AccordionElement::AccordionElement()
    : listener_([this, alive = Zemble::AliveCheck(this)](bool state) {
          if (alive) OnValueChanged(state);
      }) {}

void AccordionElement::Awake() {
    Toggle::Awake();
    if (content) {
        contentLayout = content->GetComponent<Zemble::UI::HorizontalOrVerticalLayoutGroup>();
        // Read before a tween can change it; measuring and the end of an opening tween return to
        // this value.
        if (contentLayout) layoutSpacing = contentLayout->spacing();
    }
    SetTransition(Transition::None);
    toggleTransition = ToggleTransition::None;
    accordion = GetComponentInParent<Accordion>(true);
    rectTransform = GetComponent<Zemble::RectTransform>();
    scrollRect = GetComponentInParent<Zemble::UI::ScrollRect>(true);
    if (scrollRect) scrollTransform = scrollRect->GetComponent<Zemble::RectTransform>();
    onValueChanged.AddListener(listener_);
    // Called once by hand so that the content matches the toggle's starting state; with the Tween
    // transition this already arms a tween.
    OnValueChanged(isOn());
}

void AccordionElement::SetHeight(float height) {
    if (content) content->SetPreferredHeight(height);
}

void AccordionElement::OnValueChanged(bool state) {
    if (!content) return;
    if (accordion && accordion->transitionType == Accordion::Transition::Tween) {
        tween = accordion->transitionDuration;
        tweenFrame = Zemble::Time::frameCount();
        // The -1 tells Update that the heights are still to be measured. A toggle during a running
        // tween therefore starts over with the full duration.
        tweenFrom = -1.0f;
        // Opening content must be active before it is measured and grows; closing content stays
        // active until the tween ends.
        if (isOn()) content->gameObject()->SetActive(true);
        return;
    }
    if (state) {
        content->gameObject()->SetActive(true);
        // -1 lifts the forced height, so the block takes its natural one.
        SetHeight(-1.0f);
    } else {
        content->gameObject()->SetActive(false);
        SetHeight(0.0f);
    }
}

void AccordionElement::Update() {
    if (!Zemble::Application::isPlaying()) return;
    const float dt = Zemble::Time::deltaTime();
    Zemble::UI::ToggleGroup* toggles = group();
    // Another section of the group has opened, so this closed one gives up its scroll target.
    if (toggles && !isOn() && toggles->AnyTogglesOn()) normalizePosition = -1.0f;
    if (normalizePosition >= 0.0f && scrollRect) {
        // The position moves by 2.5 per unit of time: a delta of 0.02 gives a step of 0.05. A
        // remaining distance within one step snaps to the target, which avoids swinging around it.
        const float step = dt * 2.5f;
        const float current = scrollRect->verticalNormalizedPosition();
        const float difference = normalizePosition - current;
        if (std::fabs(difference) <= step) {
            scrollRect->SetVerticalNormalizedPosition(normalizePosition);
            normalizePosition = -1.0f;
        } else {
            scrollRect->SetVerticalNormalizedPosition(current + (difference >= 0.0f ? step : -step));
        }
    }
    if (tween < 0.0f || !content) return;
    // Measured once per tween, on a frame after the toggle; isOn() at that moment decides the
    // direction.
    if (tweenFrom < 0.0f && Zemble::Time::frameCount() > tweenFrame) {
        if (isOn()) {
            tweenFrom = 0.0f;
            tweenTo = GetExpandedHeight();
            spacingFrom = 0.0f;
            spacingTo = layoutSpacing;
            tweenActive = true;
        } else {
            tweenFrom = GetExpandedHeight();
            tweenTo = 0.0f;
            spacingFrom = layoutSpacing;
            spacingTo = 0.0f;
            tweenActive = false;
        }
    }
    if (tweenFrom < 0.0f) return;
    const float duration = accordion ? accordion->transitionDuration : 0.0f;
    // A duration of 0 or less lands on the first measured frame.
    const float t = duration > 0.0f ? std::clamp(tween / duration, 0.0f, 1.0f) : 0.0f;
    // t falls from 1 to 0 as the remaining time runs out. Opening to 120 over 0.3, with 0.1 left,
    // t is 1/3 and the height is 120 - 120 / 3 = 80.
    SetHeight(tweenTo + (tweenFrom - tweenTo) * t);
    if (contentLayout) contentLayout->SetSpacing(spacingTo + (spacingFrom - spacingTo) * t);
    tween -= dt;
    if (tween <= 0.0f || duration <= 0.0f) {
        // The last step may have been computed with t above 0, so the exact end values are set
        // here. Closing content is deactivated only now, after it has shrunk.
        SetHeight(tweenTo);
        if (contentLayout) contentLayout->SetSpacing(spacingTo);
        content->gameObject()->SetActive(tweenActive);
        tween = -1.0f;
    }
    // Repeated on each frame of an opening tween, because the growing height shifts the section's
    // bottom edge and the scroll range.
    if (tweenActive && scrollRect) AdjustScroll(scrollRect.get());
}

float AccordionElement::GetExpandedHeight() {
    if (!content) return 0.0f;
    // The forced height would hide the natural one, so it is lifted for the measurement and put
    // back afterwards, like the spacing below.
    const float remembered = content->preferredHeight();
    content->SetPreferredHeight(-1.0f);
    // The natural height is the open block's: measured now, with the spacing as designed (an
    // animation may have left it part way, and a block that was just activated has no
    // measurement yet).
    float spacing = 0.0f;
    if (contentLayout) {
        spacing = contentLayout->spacing();
        contentLayout->SetSpacing(layoutSpacing);
        contentLayout->CalculateLayoutInputHorizontal();
        contentLayout->CalculateLayoutInputVertical();
    }
    const float height = Zemble::UI::LayoutUtility::GetPreferredHeight(content->GetComponent<Zemble::RectTransform>());
    if (contentLayout) contentLayout->SetSpacing(spacing);
    content->SetPreferredHeight(remembered);
    return height;
}

void AccordionElement::AdjustScroll(Zemble::UI::ScrollRect* scroll) {
    Zemble::RectTransform* list = scroll->content();
    if (!list) return;
    auto* listLayout = list->GetComponent<Zemble::UI::HorizontalOrVerticalLayoutGroup>();
    // Adds up the preferred heights of the list's active children to find where this section
    // starts and ends. The header and its content must both be direct children of the list, or top
    // or bottom stays 0.
    float running = 0.0f;
    float top = 0.0f;
    float bottom = 0.0f;
    const int count = list->childCount();
    for (int i = 0; i < count; ++i) {
        Zemble::Transform* child = list->GetChild(i);
        if (!child->gameObject()->activeSelf()) continue;
        if (child == transform()) top = running;
        running += Zemble::UI::LayoutUtility::GetPreferredHeight(dynamic_cast<Zemble::RectTransform*>(child));
        if (listLayout && i + 1 < count) running += listLayout->spacing();
        if (child->gameObject() == content->gameObject()) bottom = running;
    }
    Zemble::RectTransform* view = scroll->viewRect();
    const float viewHeight = view ? view->rect().height : 0.0f;
    const float range = running - viewHeight;
    // Everything fits in the view, so there is nothing to scroll; this also keeps the division by
    // range below from meeting 0.
    if (range <= 0.0f) return;
    // A normalized position of 1 is the top of the list and 0 the bottom, hence the inversion here
    // and in the target.
    const float offset = range * (1.0f - scroll->verticalNormalizedPosition());
    if (top < offset || bottom > viewHeight + offset) {
        // A section that fits is placed with its bottom at the view's lower edge, a taller one
        // with its top at the upper edge. With a total of 1000, a view of 400 and a section from
        // 650 to 850, the target is 450 and the position 1 - 450 / 600 = 0.25. The clamp covers
        // sections near the start, whose target would be negative.
        const float target = bottom - top < viewHeight ? bottom - viewHeight : top;
        normalizePosition = std::clamp(1.0f - target / range, 0.0f, 1.0f);
    }
}

} // namespace Takrel
