/*
 * Holds the out-of-line half of the integer triple: indexed access, text output and division, with
 * engine exceptions for an index outside 0..2 or a zero divisor.
 */
#include "platform/engine/math/Vector3Int.h"

#include <cstdio>
#include <ostream>

#include "platform/engine/base/Errors.h"

namespace Zemble {

namespace {

// Builds the message with the offending index; the exception means neither operator ever returns
// for a bad index.
[[noreturn]] void BadIndex(int index) {
    char buf[80];
    std::snprintf(buf, sizeof buf, "Invalid Vector3Int index addressed: %d!", index);
    throw IndexOutOfRangeException(buf);
}

} // namespace

int Vector3Int::operator[](int index) const {
    switch (index) {
    case 0: return x;
    case 1: return y;
    case 2: return z;
    default: BadIndex(index);
    }
}

int& Vector3Int::operator[](int index) {
    switch (index) {
    case 0: return x;
    case 1: return y;
    case 2: return z;
    default: BadIndex(index);
    }
}

std::string Vector3Int::ToString() const {
    char buf[96];
    std::snprintf(buf, sizeof buf, "(%d, %d, %d)", x, y, z);
    return buf;
}

Vector3Int operator/(const Vector3Int& a, int d) {
    // Zero is caught up front because the int division below would be undefined.
    if (d == 0) throw DivideByZeroException("Attempted to divide by zero.");
    // Truncation isn't floor: (-5, 5, 4) / 4 gives (-1, 1, 1).
    return {a.x / d, a.y / d, a.z / d};
}

std::ostream& operator<<(std::ostream& os, const Vector3Int& value) { return os << value.ToString(); }

} // namespace Zemble
