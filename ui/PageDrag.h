#pragma once
// What the two pagers share: the page under a normalised scroll position, the target page of a
// finished drag, and turning a page toggle on without its own listener hearing it.
#include <cmath>
#include <vector>

#include "framework/core/IntRange.h"
#include "platform/engine/core/Ref.h"
#include "platform/ui/Toggle.h"

namespace PageDrag {

// p runs 0..1 along the scroll direction. The page count is a script number: the sums stay in
// the int range.
inline int PageAt(float p, int pageCount) {
    if (!(p > 0)) return 0;  // NaN too
    if (p >= 1) return Takrel::SaturatingAdd(pageCount, -1);
    return static_cast<int>(std::floor(p * static_cast<float>(pageCount)));
}

inline bool Counts(float distance, float seconds, float touchDelta, float touchSpeed) {
    return std::fabs(distance) > touchDelta || (seconds > 0 && std::fabs(distance / seconds) > touchSpeed) ||
           (seconds <= 0 && distance != 0);
}

// The page a counting drag of `distance` from `startPage` goes to.
inline int Target(float distance, int startPage, int pageCount) {
    int target = startPage;
    if (distance > 0) target = Takrel::SaturatingAdd(startPage, -1);
    if (distance < 0) target = Takrel::SaturatingAdd(startPage, 1);
    const int last = Takrel::SaturatingAdd(pageCount, -1);
    if (target > last) target = last;
    if (target < 0) target = 0;
    return target;
}

inline void SetToggleQuietly(const std::vector<Zemble::Ref<Zemble::UI::Toggle>>& toggles,
                             const std::vector<Zemble::UI::Toggle::ToggleEvent::Action>& listeners, int page) {
    if (page < 0 || page >= static_cast<int>(toggles.size()) || !toggles[page]) return;
    Zemble::UI::Toggle* toggle = toggles[page].get();
    const bool listening = page < static_cast<int>(listeners.size());
    if (listening) toggle->onValueChanged.RemoveListener(listeners[page]);
    toggle->SetIsOn(true);
    if (listening) toggle->onValueChanged.AddListener(listeners[page]);
}

} // namespace PageDrag
