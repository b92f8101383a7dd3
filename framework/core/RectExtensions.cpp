#include "framework/core/RectExtensions.h"

#include <string>

#include "framework/core/NumberText.h"
#include "platform/engine/base/Errors.h"

namespace Takrel {

bool RectExtensions::TryParse(std::string_view text, Zemble::Rect& result) {
    result = Zemble::Rect();
    float v[4];
    if (!NumberText::TryMatchNumbers(text, {"(x:", ", y:", ", width:", ", height:", ")"}, v)) return false;
    result = Zemble::Rect(v[0], v[1], v[2], v[3]);
    return true;
}

Zemble::Rect RectExtensions::Parse(std::string_view text) {
    Zemble::Rect result;
    if (!TryParse(text, result)) throw Zemble::FormatException("The string " + std::string(text) + " can not convert to Rect.");
    return result;
}

} // namespace Takrel
