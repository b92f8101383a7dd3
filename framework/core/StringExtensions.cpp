/*
 * Builds the escaped text in one pass, switching on each byte; the bytes of a multi-byte UTF-8
 * character match no case and so pass through whole.
 */
#include "framework/core/StringExtensions.h"

namespace Takrel {

std::string StringExtensions::ToLiteral(std::string_view input) {
    std::string literal;
    // Only a starting size: each escape adds one character, so a text with many of them outgrows
    // it and the string reallocates.
    literal.reserve(input.size() + 2);
    for (char c : input) {
        switch (c) {
        case '\0': literal += "\\0"; break;
        case '\a': literal += "\\a"; break;
        case '\b': literal += "\\b"; break;
        case '\t': literal += "\\t"; break;
        case '\n': literal += "\\n"; break;
        case '\v': literal += "\\v"; break;
        case '\f': literal += "\\f"; break;
        case '\r': literal += "\\r"; break;
        case '"': literal += "\\\""; break;
        case '\'': literal += "\\'"; break;
        case '\\': literal += "\\\\"; break;
        default: literal += c; break;
        }
    }
    return literal;
}

} // namespace Takrel
