/*
 * Works out the minimum, preferred and flexible sizes that a rectangle's enabled layout elements
 * ask for. The single-size getters run one or two passes of GetLayoutProperty, each with a lambda
 * that picks the property, while GetLayoutSizes gathers all three sizes in one pass. Both routes
 * must keep the same choice rules, or a rectangle would report different sizes depending on which
 * was called. No result is stored here, so each call asks the elements again.
 */
#include "platform/ui/LayoutUtility.h"

#include <algorithm>
#include <limits>

#include "platform/engine/core/Behaviour.h"
#include "platform/engine/core/GameObject.h"
#include "platform/ui/ILayoutElement.h"
#include "platform/ui/RectTransform.h"

namespace Zemble::UI {

// Axis 0 means width; any other value is taken as height.
float LayoutUtility::GetMinSize(const RectTransform* rect, int axis) { return axis == 0 ? GetMinWidth(rect) : GetMinHeight(rect); }
float LayoutUtility::GetPreferredSize(const RectTransform* rect, int axis) {
    return axis == 0 ? GetPreferredWidth(rect) : GetPreferredHeight(rect);
}
float LayoutUtility::GetFlexibleSize(const RectTransform* rect, int axis) {
    return axis == 0 ? GetFlexibleWidth(rect) : GetFlexibleHeight(rect);
}

float LayoutUtility::GetMinWidth(const RectTransform* rect) {
    return GetLayoutProperty(rect, [](ILayoutElement* e) { return e->minWidth(); }, 0.0f);
}
// Two separate passes, because the minimum and the preferred width may come from different
// elements. If a priority 1 element has minimum 50 and preferred -1, and a priority 0 element has
// preferred 30, the result is max(50, 30) = 50.
float LayoutUtility::GetPreferredWidth(const RectTransform* rect) {
    return std::max(GetLayoutProperty(rect, [](ILayoutElement* e) { return e->minWidth(); }, 0.0f),
                    GetLayoutProperty(rect, [](ILayoutElement* e) { return e->preferredWidth(); }, 0.0f));
}
float LayoutUtility::GetFlexibleWidth(const RectTransform* rect) {
    return GetLayoutProperty(rect, [](ILayoutElement* e) { return e->flexibleWidth(); }, 0.0f);
}
float LayoutUtility::GetMinHeight(const RectTransform* rect) {
    return GetLayoutProperty(rect, [](ILayoutElement* e) { return e->minHeight(); }, 0.0f);
}
float LayoutUtility::GetPreferredHeight(const RectTransform* rect) {
    return std::max(GetLayoutProperty(rect, [](ILayoutElement* e) { return e->minHeight(); }, 0.0f),
                    GetLayoutProperty(rect, [](ILayoutElement* e) { return e->preferredHeight(); }, 0.0f));
}
float LayoutUtility::GetFlexibleHeight(const RectTransform* rect) {
    return GetLayoutProperty(rect, [](ILayoutElement* e) { return e->flexibleHeight(); }, 0.0f);
}

void LayoutUtility::GetLayoutSizes(const RectTransform* rect, int axis, float& min, float& preferred, float& flexible) {
    min = preferred = flexible = 0.0f;
    if (!rect || !rect->gameObject()) return;
    // One winner per property, by the same rules as GetLayoutProperty.
    struct Winner {
        float value = 0.0f;
        // Starting at the lowest int lets the first non-negative offer win whatever its priority,
        // even a negative one.
        int priority = std::numeric_limits<int>::min();
        void Offer(int p, float v) {
            // A negative offer leaves before priority is raised, so an element without an opinion
            // does not block lower ones. Offers (1, -1), (0, 40), (0, 60) give 60; a later (1, 10)
            // then replaces it with 10, since priority beats size.
            if (p < priority || v < 0) return;
            if (p > priority) {
                value = v;
                priority = p;
            } else if (v > value) {
                value = v;
            }
        }
    } mins, prefs, flexes;
    ForEachEnabled<ILayoutElement>(rect, [&](ILayoutElement* element) {
        int p = element->layoutPriority();
        if (axis == 0) {
            mins.Offer(p, element->minWidth());
            prefs.Offer(p, element->preferredWidth());
            flexes.Offer(p, element->flexibleWidth());
        } else {
            mins.Offer(p, element->minHeight());
            prefs.Offer(p, element->preferredHeight());
            flexes.Offer(p, element->flexibleHeight());
        }
    });
    min = mins.value;
    preferred = std::max(mins.value, prefs.value);
    flexible = flexes.value;
}

float LayoutUtility::GetLayoutProperty(const RectTransform* rect, const std::function<float(ILayoutElement*)>& property, float defaultValue,
                                       ILayoutElement** source) {
    if (source) *source = nullptr;
    if (!rect || !rect->gameObject()) return 0.0f;
    float value = defaultValue;
    int maxPriority = std::numeric_limits<int>::min();
    ForEachEnabled<ILayoutElement>(rect, [&](ILayoutElement* element) {
        int priority = element->layoutPriority();
        // Tested before the property is read, so an element already outranked is not asked for its
        // value.
        if (priority < maxPriority) return;
        float prop = property(element);
        if (prop < 0) return;
        if (priority > maxPriority) {
            value = prop;
            maxPriority = priority;
            if (source) *source = element;
        } else if (prop > value) {
            // Strictly greater: on a tie in both priority and value, the element met first stays
            // the source.
            value = prop;
            if (source) *source = element;
        }
    });
    return value;
}

} // namespace Zemble::UI
