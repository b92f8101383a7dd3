/*
 * Gives Vector2Int checked indexing, a text form and integer division; an index other than 0 or 1,
 * or a zero divisor, throws.
 */
#include "platform/engine/Vector2Int.h"

#include "platform/engine/Errors.h"

namespace Zemble {

int Vector2Int::operator[](int index) const {
    switch (index) {
    case 0: return x;
    case 1: return y;
    default: throw IndexOutOfRangeException("Invalid Vector2Int index addressed: " + std::to_string(index) + "!");
    }
}

// Returns a reference, so v[1] = 5 writes y.
int& Vector2Int::operator[](int index) {
    switch (index) {
    case 0: return x;
    case 1: return y;
    default: throw IndexOutOfRangeException("Invalid Vector2Int index addressed: " + std::to_string(index) + "!");
    }
}

std::string Vector2Int::ToString() const { return "(" + std::to_string(x) + ", " + std::to_string(y) + ")"; }

Vector2Int operator/(const Vector2Int& a, int d) {
    if (d == 0) throw DivideByZeroException("Attempted to divide by zero.");
    // Integer division drops the fraction towards zero: (-7, 7) / 2 gives (-3, 3).
    return {a.x / d, a.y / d};
}

} // namespace Zemble
