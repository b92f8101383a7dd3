#pragma once
// The engine's texts are 16-bit strings; ours are UTF-8. Where a count or a position is in
// 16-bit units (a character outside the Basic Multilingual Plane counts 2), these helpers
// compute it from the UTF-8 text. Invalid UTF-8 decodes as U+FFFD, one per maximal invalid
// subsequence; an unpaired surrogate encodes as U+FFFD.
#include <cstddef>
#include <string>
#include <string_view>

namespace Zemble {

class Utf16 {
public:
    // Number of UTF-16 units of a UTF-8 text.
    static std::size_t Length(std::string_view utf8);

    // The UTF-8 text of `count` units starting at unit `start`. start + count may equal the
    // length; a negative start or count, or one past the end, raises ArgumentOutOfRangeException.
    // A cut through a surrogate pair leaves a half that becomes U+FFFD.
    static std::string Substring(std::string_view utf8, long long start, long long count);
    // From `start` to the end.
    static std::string Substring(std::string_view utf8, long long start);

    // The unit at an index (ArgumentOutOfRangeException outside the text).
    static char16_t CharAt(std::string_view utf8, long long index);

    // Unit position of the first / last occurrence of `value` (ordinal), or -1.
    // An empty value is found at 0 (IndexOf) or at the last unit (LastIndexOf, length - 1) of
    // a non-empty text; in an empty text an empty value is found at 0 and any other is not.
    static long long IndexOf(std::string_view utf8, std::string_view value);
    static long long LastIndexOf(std::string_view utf8, std::string_view value);

    static std::u16string FromUtf8(std::string_view utf8);
    static std::string ToUtf8(std::u16string_view utf16);

    // True when the bytes are well-formed UTF-8 (no surrogates, no overlong forms).
    static bool IsValidUtf8(std::string_view bytes);
    // The text with every invalid sequence replaced by U+FFFD.
    static std::string Sanitize(std::string_view bytes);
};

} // namespace Zemble
