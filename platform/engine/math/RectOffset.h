#pragma once
// Paddings of a rectangle's four sides, in whole pixels (GUI styles, UI layout).
#include "platform/engine/math/Rect.h"

namespace Zemble {

struct RectOffset {
    int left = 0, right = 0, top = 0, bottom = 0;
    constexpr RectOffset() = default;
    constexpr RectOffset(int l, int r, int t, int b) : left(l), right(r), top(t), bottom(b) {}
    int horizontal() const { return left + right; }
    int vertical() const { return top + bottom; }
    // The rectangle shrunk by the offsets.
    Rect Remove(const Rect& r) const {
        return Rect(r.x + float(left), r.y + float(top), r.width - float(horizontal()), r.height - float(vertical()));
    }
    friend bool operator==(const RectOffset&, const RectOffset&) = default;
};

} // namespace Zemble
