/*
 * Holds the out-of-line half of the integer pair: indexed access, text output and division. An
 * index other than 0 or 1, or a zero divisor, ends in an engine exception.
 */
#include "platform/engine/math/Vector2Int.h"

#include <cstdio>
#include <ostream>

#include "platform/engine/base/Errors.h"

namespace Zemble {

namespace {

// Being [[noreturn]], this lets both index operators end their switch without a dummy return
// value.
[[noreturn]] void BadIndex(int index) {
    char buf[80];
    std::snprintf(buf, sizeof buf, "Invalid Vector2Int index addressed: %d!", index);
    throw IndexOutOfRangeException(buf);
}

} // namespace

int Vector2Int::operator[](int index) const {
    switch (index) {
    case 0: return x;
    case 1: return y;
    default: BadIndex(index);
    }
}

int& Vector2Int::operator[](int index) {
    switch (index) {
    case 0: return x;
    case 1: return y;
    default: BadIndex(index);
    }
}

std::string Vector2Int::ToString() const {
    char buf[64];
    std::snprintf(buf, sizeof buf, "(%d, %d)", x, y);
    return buf;
}

Vector2Int operator/(const Vector2Int& a, int d) {
    // Must run before the division, since dividing an int by zero is undefined behaviour in C++.
    if (d == 0) throw DivideByZeroException("Attempted to divide by zero.");
    // Rounds toward zero, so (-7, 7) / 2 gives (-3, 3).
    return {a.x / d, a.y / d};
}

std::ostream& operator<<(std::ostream& os, const Vector2Int& value) { return os << value.ToString(); }

} // namespace Zemble
