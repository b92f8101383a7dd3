#pragma once
// Reading numbers back from text the way the engine's runtime writes and reads them:
// invariant culture, blanks around the number allowed, an optional sign, decimals and an
// exponent, and the symbols "Infinity", "-Infinity" and "NaN". The whole text must be used.
#include <cstdint>
#include <initializer_list>
#include <string_view>
#include <vector>

namespace Takrel {

class NumberText {
public:
    static bool TryParseFloat(std::string_view text, float& value);
    static bool TryParseInt(std::string_view text, std::int32_t& value);
    // One optional sign, then decimal digits. A number beyond the 64-bit range fails and sets
    // *outOfRange (when given), so callers can tell the two failures apart.
    static bool TryParseInt64(std::string_view text, std::int64_t& value, bool* outOfRange = nullptr);
    // The boolean words "True" and "False" in any case, blanks around allowed.
    static bool TryParseBoolean(std::string_view text, bool& value);
    // TryParseFloat that also takes group separators (",") in the whole-number part, each
    // after a digit: "1,234.5".
    static bool TryParseGroupedFloat(std::string_view text, float& value);

    // For the "(a, b, ...)" forms of the vector types: at least two characters, "(" first and
    // ")" last, the inside split at every "," into exactly `count` numbers.
    static bool TryParseTuple(std::string_view text, std::size_t count, float* values);

    // Matches the whole text against literals with a number between each two, as the anchored
    // pattern "^L0(.*)L1(.*)...Ln$" does when every group must read as a number: numbers hold
    // no separator (",", ")") and no line break, so each literal is the first one found after
    // the previous group. Writes literals.size() - 1 numbers. Linear in the text's length.
    static bool TryMatchNumbers(std::string_view text, std::initializer_list<std::string_view> literals, float* values);

    static std::vector<std::string_view> Split(std::string_view text, char separator);
};

} // namespace Takrel
