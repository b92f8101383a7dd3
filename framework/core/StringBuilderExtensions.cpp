/*
 * Appends numbers to a caller's string as padded text. The short Concat overloads fill in defaults
 * and forward to the longest one for their type, which checks the arguments, writes any minus sign
 * and leaves the digits to AppendMagnitude. Refused arguments are logged as asserts and leave the
 * string unchanged. The sign stands before the padding and does not count towards padAmount.
 */
#include "framework/core/StringBuilderExtensions.h"

#include <cmath>
#include <string>

#include "platform/engine/base/Debug.h"

namespace Takrel {

// Must pass before AppendMagnitude runs: there a base of 0 would divide by zero, and a base of 1
// would never finish counting the digits of a nonzero value.
bool StringBuilderExtensions::CheckBounds(int padAmount, std::uint32_t baseVal) {
    if (baseVal < 2 || baseVal > 16) {
        Zemble::Debug::LogMessage(Zemble::LogType::Assert,
                                  "StringBuilderExtensions.Concat: base " + std::to_string(baseVal) + " is outside 2..16");
        return false;
    }
    if (padAmount < 0) {
        Zemble::Debug::LogMessage(Zemble::LogType::Assert,
                                  "StringBuilderExtensions.Concat: negative pad amount " + std::to_string(padAmount));
        return false;
    }
    return true;
}

// Counts the digits, appends the whole field as padding, then overwrites it from the right: 42
// with padAmount 5 and '0' counts 2 digits, appends 00000 and ends as 00042. A number longer than
// padAmount is written in full.
void StringBuilderExtensions::AppendMagnitude(std::string& sb, std::uint64_t value, int padAmount, char padChar,
                                              std::uint32_t baseVal) {
    int length = 0;
    for (std::uint64_t rest = value; ; rest /= baseVal) {
        ++length;
        if (rest < baseVal) break;
    }
    std::size_t width = static_cast<std::size_t>(padAmount > length ? padAmount : length);
    std::size_t start = sb.size();
    sb.append(width, padChar);
    // Digits are written from the right end of the field.
    std::size_t at = start + width;
    // The body runs before the test so that 0 still gets its one digit, as counted above.
    do {
        sb[--at] = Digits[value % baseVal];
        value /= baseVal;
    } while (value != 0);
}

std::string& StringBuilderExtensions::Concat(std::string& sb, std::uint32_t value, int padAmount, char padChar,
                                             std::uint32_t baseVal) {
    if (!CheckBounds(padAmount, baseVal)) return sb;
    AppendMagnitude(sb, value, padAmount, padChar, baseVal);
    return sb;
}
std::string& StringBuilderExtensions::Concat(std::string& sb, std::uint32_t value, int padAmount, char padChar) {
    return Concat(sb, value, padAmount, padChar, 10u);
}
std::string& StringBuilderExtensions::Concat(std::string& sb, std::uint32_t value, int padAmount) {
    return Concat(sb, value, padAmount, DefaultPadChar, 10u);
}
std::string& StringBuilderExtensions::Concat(std::string& sb, std::uint32_t value) {
    return Concat(sb, value, 0, DefaultPadChar, 10u);
}

std::string& StringBuilderExtensions::Concat(std::string& sb, std::int32_t value, int padAmount, char padChar,
                                             std::uint32_t baseVal) {
    if (!CheckBounds(padAmount, baseVal)) return sb;
    // Widened before negating, because the positive of -2147483648 does not fit in 32 bits.
    std::uint64_t magnitude = value < 0 ? static_cast<std::uint64_t>(-static_cast<std::int64_t>(value))
                                        : static_cast<std::uint64_t>(value);
    // With padAmount 3 and '0', -5 becomes -005, four characters.
    if (value < 0) sb.push_back('-');
    AppendMagnitude(sb, magnitude, padAmount, padChar, baseVal);
    return sb;
}
std::string& StringBuilderExtensions::Concat(std::string& sb, std::int32_t value, int padAmount, char padChar) {
    return Concat(sb, value, padAmount, padChar, 10u);
}
std::string& StringBuilderExtensions::Concat(std::string& sb, std::int32_t value, int padAmount) {
    return Concat(sb, value, padAmount, DefaultPadChar, 10u);
}
std::string& StringBuilderExtensions::Concat(std::string& sb, std::int32_t value) {
    return Concat(sb, value, 0, DefaultPadChar, 10u);
}

std::string& StringBuilderExtensions::Concat(std::string& sb, float value, std::uint32_t decimalPlaces, int padAmount,
                                             char padChar) {
    if (!CheckBounds(padAmount, 10u)) return sb;
    // NaN and the infinities are written without padding and must leave here, since they cannot be
    // converted to an integer below.
    if (std::isnan(value)) return sb.append("NaN");
    if (std::isinf(value)) return sb.append(value < 0 ? "-Infinity" : "Infinity");

    // Negative zero has its sign bit set but is written without a minus.
    bool negative = std::signbit(value) && value != 0.0f;
    double magnitude = std::fabs(static_cast<double>(value));
    // Integer parts beyond 64 bits carry no fraction digits anyway; they are written as the largest magnitude.
    constexpr double kMaxWhole = 18446744073709549568.0;
    if (decimalPlaces == 0) {
        double rounded = std::round(magnitude);  // half away from zero
        // Tested after rounding: -0.4 gives 0 without a sign, -2.5 gives -3.
        if (negative && rounded != 0.0) sb.push_back('-');
        // Capped because converting a double of 2^64 or more to uint64_t is undefined; kMaxWhole
        // is the largest double below that.
        AppendMagnitude(sb, static_cast<std::uint64_t>(rounded < kMaxWhole ? rounded : kMaxWhole), padAmount, padChar, 10u);
        return sb;
    }

    double whole = std::trunc(magnitude);
    // Fraction digits beyond 18 would not fit in 64 bits; a float has no more than 9 anyway.
    std::uint32_t exactPlaces = decimalPlaces > 18 ? 18 : decimalPlaces;
    std::uint64_t scale = 1;
    for (std::uint32_t i = 0; i < exactPlaces; ++i) scale *= 10;
    // Adding 0.5 before the cut rounds to nearest: 2.375 with 2 places gives 37.5 + 0.5 = 38, so
    // 2.38.
    auto fraction = static_cast<std::uint64_t>((magnitude - whole) * static_cast<double>(scale) + 0.5);
    // Rounding can fill the fraction up: 1.996 with 2 places gives 100 of 100, which carries into
    // the whole part and is written as 2.00.
    if (fraction >= scale) {
        fraction -= scale;
        whole += 1.0;
    }
    if (negative) sb.push_back('-');
    AppendMagnitude(sb, static_cast<std::uint64_t>(whole < kMaxWhole ? whole : kMaxWhole), padAmount, padChar, 10u);
    sb.push_back('.');
    // Padded with zeros to keep the places: for 1.05 the fraction is 5 and must be written as 05.
    AppendMagnitude(sb, fraction, static_cast<int>(exactPlaces), '0', 10u);
    // Places past 18 are filled with zeros, so 20 places end in two of them.
    sb.append(decimalPlaces - exactPlaces, '0');
    return sb;
}
std::string& StringBuilderExtensions::Concat(std::string& sb, float value, std::uint32_t decimalPlaces, int padAmount) {
    return Concat(sb, value, decimalPlaces, padAmount, DefaultPadChar);
}
// The argument after a float is its decimal places; after an integer it is the pad amount.
std::string& StringBuilderExtensions::Concat(std::string& sb, float value, std::uint32_t decimalPlaces) {
    return Concat(sb, value, decimalPlaces, 0, DefaultPadChar);
}
std::string& StringBuilderExtensions::Concat(std::string& sb, float value) {
    return Concat(sb, value, DefaultDecimalPlaces, 0, DefaultPadChar);
}

} // namespace Takrel
