/*
 * Holds the out-of-line half of the four-component vector: checked indexing, formatting and
 * stepping toward a target. All of them treat w as an ordinary fourth component.
 */
#include "platform/engine/math/Vector4.h"

#include <cstdio>
#include <ostream>

#include "platform/engine/base/Errors.h"

namespace Zemble {

float Vector4::operator[](int index) const {
    switch (index) {
    case 0: return x;
    case 1: return y;
    case 2: return z;
    case 3: return w;
    default: throw IndexOutOfRangeException("Invalid Vector4 index!");
    }
}

// Index 3 addresses w; anything outside 0..3 throws before a reference is handed out.
float& Vector4::operator[](int index) {
    switch (index) {
    case 0: return x;
    case 1: return y;
    case 2: return z;
    case 3: return w;
    default: throw IndexOutOfRangeException("Invalid Vector4 index!");
    }
}

std::string Vector4::ToString(int decimals) const {
    char buf[200];
    std::snprintf(buf, sizeof buf, "(%.*f, %.*f, %.*f, %.*f)", decimals, static_cast<double>(x), decimals,
                  static_cast<double>(y), decimals, static_cast<double>(z), decimals, static_cast<double>(w));
    return buf;
}

Vector4 Vector4::MoveTowards(const Vector4& current, const Vector4& target, float maxDistanceDelta) {
    Vector4 to = target - current;
    float sqdist = to.sqrMagnitude();
    // Returning target for a zero distance keeps the division below away from zero, and returning
    // it within reach lands exactly on it. A negative delta never snaps and steps away from the
    // target.
    if (sqdist == 0.0f || (maxDistanceDelta >= 0.0f && sqdist <= maxDistanceDelta * maxDistanceDelta)) return target;
    float dist = Mathf::Sqrt(sqdist);
    return current + to / dist * maxDistanceDelta;
}

std::ostream& operator<<(std::ostream& os, const Vector4& value) { return os << value.ToString(); }

} // namespace Zemble
