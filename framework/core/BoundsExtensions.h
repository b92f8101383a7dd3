#pragma once
// Reads a box back from its text form "Center: (x, y, z), Extents: (a, b, c)".
#include <string_view>

#include "platform/engine/math/Bounds.h"

namespace Takrel {

class BoundsExtensions {
public:
    // True and the box with that centre and those extents (half-sizes) when the whole text
    // matches the form and its six values are numbers; otherwise false and the zero box.
    static bool TryParse(std::string_view text, Zemble::Bounds& result);
    // The box, or FormatException.
    static Zemble::Bounds Parse(std::string_view text);
};

} // namespace Takrel
