#include "framework/core/NumberText.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace Takrel {

namespace {
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

std::string_view Trim(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    return text;
}

bool EqualsNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
        if (x != y) return false;
    }
    return true;
}
} // namespace

bool NumberText::TryParseFloat(std::string_view text, float& value) {
    text = Trim(text);
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    if (text == "Infinity" || text == "\u221E") {
        value = negative ? -std::numeric_limits<float>::infinity() : std::numeric_limits<float>::infinity();
        return true;
    }
    if (text == "NaN") {
        value = std::numeric_limits<float>::quiet_NaN();
        return true;
    }
    // from_chars would also take "inf", "nan" and hexadecimal forms; only plain decimals are numbers here.
    if (text.empty() || !(std::isdigit(static_cast<unsigned char>(text.front())) || text.front() == '.')) return false;
    double parsed = 0.0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), parsed, std::chars_format::general);
    if (end != text.data() + text.size()) return false;
    if (error == std::errc::result_out_of_range) {
        // Too large reads as infinity, too small as zero, as the runtime's parser does.
        std::size_t exponent = text.find_first_of("eE");
        bool tiny = exponent != std::string_view::npos && exponent + 1 < text.size() && text[exponent + 1] == '-';
        parsed = tiny ? 0.0 : std::numeric_limits<double>::infinity();
    } else if (error != std::errc()) {
        return false;
    }
    value = static_cast<float>(negative ? -parsed : parsed);
    return true;
}

bool NumberText::TryParseInt(std::string_view text, std::int32_t& value) {
    text = Trim(text);
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    if (text.empty() || !std::isdigit(static_cast<unsigned char>(text.front()))) return false;
    std::int64_t magnitude = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), magnitude);
    if (error != std::errc() || end != text.data() + text.size()) return false;
    std::int64_t signedValue = negative ? -magnitude : magnitude;
    if (signedValue < std::numeric_limits<std::int32_t>::min() || signedValue > std::numeric_limits<std::int32_t>::max())
        return false;
    value = static_cast<std::int32_t>(signedValue);
    return true;
}

bool NumberText::TryParseInt64(std::string_view text, std::int64_t& value, bool* outOfRange) {
    if (outOfRange) *outOfRange = false;
    std::string_view digits = Trim(text);
    const bool plus = !digits.empty() && digits.front() == '+';
    if (plus) digits.remove_prefix(1);
    const std::size_t first = !plus && !digits.empty() && digits.front() == '-' ? 1 : 0;
    if (digits.size() <= first || digits[first] < '0' || digits[first] > '9') return false; // one sign, then digits
    std::int64_t parsed = 0;
    const char* end = digits.data() + digits.size();
    auto [ptr, error] = std::from_chars(digits.data(), end, parsed);
    if (ptr != end) return false;
    if (error == std::errc::result_out_of_range) {
        if (outOfRange) *outOfRange = true;
        return false;
    }
    if (error != std::errc()) return false;
    value = parsed;
    return true;
}

bool NumberText::TryParseBoolean(std::string_view text, bool& value) {
    std::string_view word = Trim(text);
    if (EqualsNoCase(word, "true")) {
        value = true;
        return true;
    }
    if (EqualsNoCase(word, "false")) {
        value = false;
        return true;
    }
    return false;
}

bool NumberText::TryParseGroupedFloat(std::string_view text, float& value) {
    std::string_view trimmed = Trim(text);
    std::string plain;
    plain.reserve(trimmed.size());
    bool wholePart = true;
    for (char c : trimmed) {
        if (c == '.' || c == 'e' || c == 'E') wholePart = false;
        if (c == ',' && wholePart && !plain.empty() && plain.back() >= '0' && plain.back() <= '9') continue;
        plain.push_back(c);
    }
    return TryParseFloat(plain, value);
}

std::vector<std::string_view> NumberText::Split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    for (;;) {
        std::size_t at = text.find(separator, start);
        if (at == std::string_view::npos) {
            parts.push_back(text.substr(start));
            return parts;
        }
        parts.push_back(text.substr(start, at - start));
        start = at + 1;
    }
}

bool NumberText::TryMatchNumbers(std::string_view text, std::initializer_list<std::string_view> literals, float* values) {
    if (literals.size() < 2) return false;
    auto literal = literals.begin();
    if (text.substr(0, literal->size()) != *literal) return false;
    std::size_t at = literal->size();
    const std::string_view last = *(literals.end() - 1);
    if (text.size() < at + last.size() || text.substr(text.size() - last.size()) != last) return false;
    const std::size_t end = text.size() - last.size();
    for (++literal; literal != literals.end(); ++literal, ++values) {
        std::size_t next = (literal + 1 == literals.end()) ? end : text.find(*literal, at);
        if (next == std::string_view::npos || next > end) return false;
        std::string_view group = text.substr(at, next - at);
        // The pattern's "." stops at line breaks.
        if (group.find_first_of("\n\r") != std::string_view::npos) return false;
        if (!TryParseFloat(group, *values)) return false;
        at = next + literal->size();
    }
    return true;
}

bool NumberText::TryParseTuple(std::string_view text, std::size_t count, float* values) {
    if (text.size() < 2 || text.front() != '(' || text.back() != ')') return false;
    auto parts = Split(text.substr(1, text.size() - 2), ',');
    if (parts.size() != count) return false;
    for (std::size_t i = 0; i < count; ++i)
        if (!TryParseFloat(parts[i], values[i])) return false;
    return true;
}

} // namespace Takrel
