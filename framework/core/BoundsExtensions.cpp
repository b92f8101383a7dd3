/*
 * Matches the text against fixed pieces with six numbers between them; Parse is TryParse with a
 * failure turned into an exception.
 */
#include "framework/core/BoundsExtensions.h"

#include <string>

#include "framework/core/NumberText.h"
#include "platform/engine/base/Errors.h"

namespace Takrel {

bool BoundsExtensions::TryParse(std::string_view text, Zemble::Bounds& result) {
    result = Zemble::Bounds();
    float v[6];
    if (!NumberText::TryMatchNumbers(text, {"Center: (", ", ", ", ", "), Extents: (", ", ", ", ", ")"}, v)) return false;
    Zemble::Vector3 extents(v[3], v[4], v[5]);
    // The constructor takes the full size, hence the doubling: extents (1, 2, 3) make a box of
    // size (2, 4, 6).
    result = Zemble::Bounds(Zemble::Vector3(v[0], v[1], v[2]), extents * 2.0f);
    return true;
}

Zemble::Bounds BoundsExtensions::Parse(std::string_view text) {
    Zemble::Bounds result;
    if (!TryParse(text, result)) throw Zemble::FormatException("The string " + std::string(text) + " can not convert to Bounds.");
    return result;
}

} // namespace Takrel
