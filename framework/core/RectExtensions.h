#pragma once
// Reads a Rect back from its text form "(x:1, y:2, width:3, height:4)".
#include <string_view>

#include "platform/engine/math/Rect.h"

namespace Takrel {

class RectExtensions {
public:
    // True and the rectangle when the whole text matches the form and its four values are
    // numbers; otherwise false and the zero rectangle.
    static bool TryParse(std::string_view text, Zemble::Rect& result);
    // The rectangle, or FormatException "The string {0} can not convert to Rect.".
    static Zemble::Rect Parse(std::string_view text);
};

} // namespace Takrel
