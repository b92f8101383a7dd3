/*
 * Formats a plane as text, its normal and distance with the same number of decimals, and streams
 * that text through operator<<.
 */
#include "platform/engine/math/Plane.h"

#include <cstdio>
#include <ostream>

namespace Zemble {

std::string Plane::ToString(int decimals) const {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*f", decimals, static_cast<double>(distance));
    return "(normal:" + normal.ToString(decimals) + ", distance:" + buf + ")";
}

std::ostream& operator<<(std::ostream& os, const Plane& value) { return os << value.ToString(); }

} // namespace Zemble
