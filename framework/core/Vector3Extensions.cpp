/*
 * Converts tuple text to a Vector3 through NumberText::TryParseTuple; Parse wraps TryParse and
 * turns its false into an exception.
 */
#include "framework/core/Vector3Extensions.h"

#include <string>

#include "framework/core/NumberText.h"
#include "platform/engine/base/Errors.h"

namespace Takrel {

bool Vector3Extensions::TryParse(std::string_view text, Zemble::Vector3& result) {
    float v[3];
    // The count passed must equal the size of v, which receives the parsed numbers.
    if (!NumberText::TryParseTuple(text, 3, v)) {
        result = Zemble::Vector3();
        return false;
    }
    result = Zemble::Vector3(v[0], v[1], v[2]);
    return true;
}

Zemble::Vector3 Vector3Extensions::Parse(std::string_view text) {
    Zemble::Vector3 result;
    if (!TryParse(text, result)) throw Zemble::FormatException("The string " + std::string(text) + " can not convert to Vector3.");
    return result;
}

} // namespace Takrel
