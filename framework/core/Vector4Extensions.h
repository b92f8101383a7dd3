#pragma once
// Reads a Vector4 back from its text form "(x, y, z, w)".
#include <string_view>

#include "platform/engine/math/Vector4.h"

namespace Takrel {

class Vector4Extensions {
public:
    // True and the vector for "(" four numbers separated by "," ")"; otherwise false and zero.
    static bool TryParse(std::string_view text, Zemble::Vector4& result);
    // The vector, or FormatException.
    static Zemble::Vector4 Parse(std::string_view text);
};

} // namespace Takrel
