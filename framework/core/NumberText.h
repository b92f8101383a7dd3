#pragma once
// Reading numbers back from text the way the engine's runtime writes and reads them:
// invariant culture, blanks around the number allowed, an optional sign, decimals and an
// exponent, and the symbols "Infinity", "-Infinity" and "NaN". The whole text must be used.
#include <cstdint>
#include <string_view>
#include <vector>

namespace Takrel {

class NumberText {
public:
    static bool TryParseFloat(std::string_view text, float& value);
    static bool TryParseInt(std::string_view text, std::int32_t& value);

    // For the "(a, b, ...)" forms of the vector types: at least two characters, "(" first and
    // ")" last, the inside split at every "," into exactly `count` numbers.
    static bool TryParseTuple(std::string_view text, std::size_t count, float* values);

    static std::vector<std::string_view> Split(std::string_view text, char separator);
};

} // namespace Takrel
