#pragma once
// Reads a Vector2 back from its text form "(x, y)".
#include <string_view>

#include "platform/engine/math/Vector2.h"

namespace Takrel {

class Vector2Extensions {
public:
    // True and the vector for "(" two numbers separated by "," ")"; otherwise false and zero.
    static bool TryParse(std::string_view text, Zemble::Vector2& result);
    // The vector, or FormatException.
    static Zemble::Vector2 Parse(std::string_view text);
};

} // namespace Takrel
