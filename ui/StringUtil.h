#pragma once
// Length, substring and last-index of texts counted in 16-bit units, as the scripts count
// them (a character outside the Basic Multilingual Plane counts 2). Texts are UTF-8; a null
// text (a script's nil) raises ArgumentNullException.
#include <optional>
#include <string>

class StringUtil {
public:
    static int GetCharacterCount(const std::optional<std::string>& text);
    // `length` units from unit `start`; start + length may equal the length. A cut inside a
    // surrogate pair gives U+FFFD for the lone half, so the result is always valid UTF-8.
    static std::string Substring(const std::optional<std::string>& text, int start, int length);
    // The unit position of the last occurrence, or -1. The comparison is the same on every
    // device (unit by unit), whatever the device's language.
    static int LastIndexOf(const std::optional<std::string>& text, const std::optional<std::string>& value);
};
