#pragma once
// Numeric text under the invariant culture, as the scripting runtime writes it: standard
// formats (a letter and an optional precision: C D E F G N P R X) and custom patterns.
// Doubles are taken to 15 significant digits and floats to 7 before a format with a
// precision rounds them (half away from zero); without a format a value's text is its
// shortest round-trip text. Raises FormatException for a format the value cannot take.
#include <cstdint>
#include <string>
#include <string_view>

namespace Zemble {

class NumberFormatter {
public:
    // byteSize: the integer's width (1, 2, 4 or 8), which "X" needs for negative values.
    static std::string FormatInt(std::int64_t value, int byteSize, std::string_view format);
    static std::string FormatUInt(std::uint64_t value, int byteSize, std::string_view format);
    static std::string FormatDouble(double value, std::string_view format);
    static std::string FormatFloat(float value, std::string_view format);
};

} // namespace Zemble
