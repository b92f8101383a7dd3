/*
 * Folds and compares text byte by byte, changing only 'A' to 'Z'. Both case-blind paths share
 * LowerChar, so they agree on which bytes are equal.
 */
#include "platform/engine/base/AsciiText.h"

#include <algorithm>

namespace Zemble {

namespace {
char LowerChar(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }
} // namespace

std::string AsciiText::ToLower(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(), LowerChar);
    return out;
}

bool AsciiText::EndsWith(std::string_view text, std::string_view suffix) {
    return text.size() >= suffix.size() && text.substr(text.size() - suffix.size()) == suffix;
}

bool AsciiText::EndsWithIgnoreCase(std::string_view text, std::string_view suffix) {
    // Keeps the iterator below from moving before the start of the text. An empty suffix matches
    // any text.
    if (text.size() < suffix.size()) return false;
    return std::equal(suffix.begin(), suffix.end(), text.end() - static_cast<std::ptrdiff_t>(suffix.size()),
                      [](char a, char b) { return LowerChar(a) == LowerChar(b); });
}

} // namespace Zemble
