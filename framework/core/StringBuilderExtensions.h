#pragma once
// Appends numbers to a text buffer digit by digit, without making intermediate strings
// (per-frame readouts). The buffer is a std::string used as a string builder.
#include <cstdint>
#include <string>

namespace Takrel {

class StringBuilderExtensions {
public:
    static constexpr const char* Digits = "0123456789ABCDEF";
    static constexpr std::uint32_t DefaultDecimalPlaces = 5;
    static constexpr char DefaultPadChar = '0';

    // The digits of value in base baseVal (2..16), right-aligned in a field of at least
    // padAmount characters filled on the left with padChar. Out-of-range bounds report a
    // failed assertion and append nothing.
    static std::string& Concat(std::string& sb, std::uint32_t value, int padAmount, char padChar, std::uint32_t baseVal);
    static std::string& Concat(std::string& sb, std::uint32_t value, int padAmount, char padChar);
    static std::string& Concat(std::string& sb, std::uint32_t value, int padAmount);
    static std::string& Concat(std::string& sb, std::uint32_t value);

    // A negative value appends "-" and then its magnitude as above; the sign does not count
    // towards padAmount.
    static std::string& Concat(std::string& sb, std::int32_t value, int padAmount, char padChar, std::uint32_t baseVal);
    static std::string& Concat(std::string& sb, std::int32_t value, int padAmount, char padChar);
    static std::string& Concat(std::string& sb, std::int32_t value, int padAmount);
    static std::string& Concat(std::string& sb, std::int32_t value);

    // Fixed-point decimal: the integer part (truncated, padded as above), ".", and exactly
    // decimalPlaces fraction digits rounded half up. With 0 places the value is rounded half
    // away from zero. A fraction that rounds up to a whole carries into the integer part
    // (1.999999 with 2 places is 2.00). NaN and infinities append "NaN", "Infinity", "-Infinity".
    static std::string& Concat(std::string& sb, float value, std::uint32_t decimalPlaces, int padAmount, char padChar);
    static std::string& Concat(std::string& sb, float value, std::uint32_t decimalPlaces, int padAmount);
    static std::string& Concat(std::string& sb, float value, std::uint32_t decimalPlaces);
    static std::string& Concat(std::string& sb, float value);

private:
    static bool CheckBounds(int padAmount, std::uint32_t baseVal);
    static void AppendMagnitude(std::string& sb, std::uint64_t value, int padAmount, char padChar, std::uint32_t baseVal);
};

} // namespace Takrel
