#pragma once
// Text helpers that look at ASCII letters only, whatever the process locale: asset, bundle and
// script names are compared this way by the packer that writes them and by the loaders that
// look them up, so both must fold case the same way. Bytes of multi-byte UTF-8 characters pass
// through unchanged.
#include <string>
#include <string_view>

namespace Zemble {

class AsciiText {
public:
    // The text with 'A'..'Z' turned into 'a'..'z'.
    static std::string ToLower(std::string_view text);
    static bool EndsWith(std::string_view text, std::string_view suffix);
    // EndsWith with 'A'..'Z' and 'a'..'z' taken as the same.
    static bool EndsWithIgnoreCase(std::string_view text, std::string_view suffix);
};

} // namespace Zemble
