/*
 * Grows a box point by point from the first one, ignoring w.
 */
#include "render/pipeline/frame/BoundsUtility.h"

#include <algorithm>

namespace Vesk::Rendering::SRP {

Zemble::Bounds BoundsUtility::BoundsOfPoints(std::span<const Zemble::Vector4> points) {
    if (points.empty()) return Zemble::Bounds();
    Zemble::Vector3 lo(points[0].x, points[0].y, points[0].z), hi = lo;
    // Points (1, 5, 0) and (3, 2, 0) give the corners (1, 2, 0) and (3, 5, 0).
    for (const Zemble::Vector4& p : points.subspan(1)) {
        lo = Zemble::Vector3(std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z));
        hi = Zemble::Vector3(std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z));
    }
    Zemble::Bounds b;
    b.SetMinMax(lo, hi);
    return b;
}

} // namespace Vesk::Rendering::SRP
