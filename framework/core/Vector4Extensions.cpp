/*
 * Converts tuple text to a Vector4 through NumberText::TryParseTuple, with Parse as the throwing
 * form of TryParse.
 */
#include "framework/core/Vector4Extensions.h"

#include <string>

#include "framework/core/NumberText.h"
#include "platform/engine/base/Errors.h"

namespace Takrel {

bool Vector4Extensions::TryParse(std::string_view text, Zemble::Vector4& result) {
    float v[4];
    // v is read only after success, so a failed parse never exposes its uninitialized elements.
    if (!NumberText::TryParseTuple(text, 4, v)) {
        result = Zemble::Vector4();
        return false;
    }
    result = Zemble::Vector4(v[0], v[1], v[2], v[3]);
    return true;
}

Zemble::Vector4 Vector4Extensions::Parse(std::string_view text) {
    Zemble::Vector4 result;
    if (!TryParse(text, result)) throw Zemble::FormatException("The string " + std::string(text) + " can not convert to Vector4.");
    return result;
}

} // namespace Takrel
