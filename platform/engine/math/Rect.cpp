/*
 * Implements the rectangle tests that accept negative sizes, plus text output. Contains handles
 * each axis by the sign of its size, while Overlaps reorders copies of both rectangles and reuses
 * the plain test.
 */
#include "platform/engine/math/Rect.h"

#include <cstdio>
#include <ostream>

namespace Zemble {

namespace {

Rect OrderMinMax(Rect r) {
    if (r.xMin() > r.xMax()) {
        float t = r.xMin();
        // x = 5 with width -3 has edges 5 and 2; moving the minimum to 2 and then the maximum to
        // the saved 5 gives width 3.
        r.SetXMin(r.xMax());
        r.SetXMax(t);
    }
    if (r.yMin() > r.yMax()) {
        float t = r.yMin();
        r.SetYMin(r.yMax());
        r.SetYMax(t);
    }
    return r;
}

} // namespace

bool Rect::Contains(const Vector3& p, bool allowInverse) const {
    if (!allowInverse) return Contains(p);
    // The edge at x stays inside and the opposite one outside, even when the width is negative.
    bool xAxis = (width < 0.0f && p.x <= xMin() && p.x > xMax()) || (width >= 0.0f && p.x >= xMin() && p.x < xMax());
    bool yAxis = (height < 0.0f && p.y <= yMin() && p.y > yMax()) || (height >= 0.0f && p.y >= yMin() && p.y < yMax());
    return xAxis && yAxis;
}

bool Rect::Overlaps(const Rect& other, bool allowInverse) const {
    if (!allowInverse) return Overlaps(other);
    return OrderMinMax(*this).Overlaps(OrderMinMax(other));
}

std::string Rect::ToString(int decimals) const {
    char buf[200];
    std::snprintf(buf, sizeof buf, "(x:%.*f, y:%.*f, width:%.*f, height:%.*f)", decimals, static_cast<double>(x), decimals,
                  static_cast<double>(y), decimals, static_cast<double>(width), decimals, static_cast<double>(height));
    return buf;
}

std::ostream& operator<<(std::ostream& os, const Rect& value) { return os << value.ToString(); }

} // namespace Zemble
