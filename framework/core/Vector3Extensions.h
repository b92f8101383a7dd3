#pragma once
// Reads a Vector3 back from its text form "(x, y, z)".
#include <string_view>

#include "platform/engine/math/Vector3.h"

namespace Takrel {

class Vector3Extensions {
public:
    // True and the vector for "(" three numbers separated by "," ")"; otherwise false and zero.
    static bool TryParse(std::string_view text, Zemble::Vector3& result);
    // The vector, or FormatException.
    static Zemble::Vector3 Parse(std::string_view text);
};

} // namespace Takrel
