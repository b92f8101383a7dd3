#pragma once
// The axis-aligned box of a set of points.
#include <span>

#include "platform/engine/math/Bounds.h"
#include "platform/engine/math/Vector4.h"

namespace Vesk::Rendering::SRP {

class BoundsUtility {
public:
    // The xyz of the points; an empty set gives the zero box.
    static Zemble::Bounds BoundsOfPoints(std::span<const Zemble::Vector4> points);
};

} // namespace Vesk::Rendering::SRP
