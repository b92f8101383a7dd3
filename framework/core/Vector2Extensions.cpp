/*
 * Converts tuple text to a Vector2 through NumberText::TryParseTuple; Parse is built on TryParse
 * and differs only in how it reports failure.
 */
#include "framework/core/Vector2Extensions.h"

#include <string>

#include "framework/core/NumberText.h"
#include "platform/engine/base/Errors.h"

namespace Takrel {

bool Vector2Extensions::TryParse(std::string_view text, Zemble::Vector2& result) {
    float v[2];
    if (!NumberText::TryParseTuple(text, 2, v)) {
        result = Zemble::Vector2();
        return false;
    }
    result = Zemble::Vector2(v[0], v[1]);
    return true;
}

Zemble::Vector2 Vector2Extensions::Parse(std::string_view text) {
    Zemble::Vector2 result;
    // The view is copied into a std::string because a string_view cannot be joined with +.
    if (!TryParse(text, result)) throw Zemble::FormatException("The string " + std::string(text) + " can not convert to Vector2.");
    return result;
}

} // namespace Takrel
