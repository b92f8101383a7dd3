#pragma once
#include <string>
#include <string_view>

namespace Takrel {

class StringExtensions {
public:
    // The text with control characters, quotes and backslashes written as C-style escapes
    // ("\t", "\"", "\\" ...); everything else, UTF-8 sequences included, is copied unchanged and
    // no quotes are added around the result.
    static std::string ToLiteral(std::string_view input);
};

} // namespace Takrel
