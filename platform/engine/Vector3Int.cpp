/*
 * Gives Vector3Int checked indexing, a text form and integer division; an index outside 0 to 2, or
 * a zero divisor, throws.
 */
#include "platform/engine/Vector3Int.h"

#include "platform/engine/Errors.h"

namespace Zemble {

int Vector3Int::operator[](int index) const {
    switch (index) {
    case 0: return x;
    case 1: return y;
    case 2: return z;
    default: throw IndexOutOfRangeException("Invalid Vector3Int index addressed: " + std::to_string(index) + "!");
    }
}

// Returns a reference, so v[2] = 5 writes z.
int& Vector3Int::operator[](int index) {
    switch (index) {
    case 0: return x;
    case 1: return y;
    case 2: return z;
    default: throw IndexOutOfRangeException("Invalid Vector3Int index addressed: " + std::to_string(index) + "!");
    }
}

std::string Vector3Int::ToString() const {
    return "(" + std::to_string(x) + ", " + std::to_string(y) + ", " + std::to_string(z) + ")";
}

Vector3Int operator/(const Vector3Int& a, int d) {
    if (d == 0) throw DivideByZeroException("Attempted to divide by zero.");
    // Each axis is cut towards zero, not rounded down: (-5, 5, 9) / 2 gives (-2, 2, 4).
    return {a.x / d, a.y / d, a.z / d};
}

} // namespace Zemble
