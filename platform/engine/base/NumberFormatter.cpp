/*
 * Turns integers and floating-point values into text by way of one decimal form, Number, so that
 * rounding and layout work on decimal digits and not on binary values. The public functions build
 * a Number, and ParseStandard picks the route: a letter with up to two digits goes to
 * FormatNumber, or to FormatHex for integers in hexadecimal, and a pattern goes to FormatCustom.
 * RoundNumber has to run before the fixed and scientific writers, since those just stop after the
 * places they were asked for. No state is kept between calls; a Number is passed by value where it
 * has to change.
 */
#include "platform/engine/base/NumberFormatter.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "platform/engine/base/Errors.h"

namespace Zemble {

namespace {

constexpr const char* kNaN = "NaN";
constexpr const char* kPositiveInfinity = "Infinity";
constexpr const char* kNegativeInfinity = "-Infinity";
constexpr const char* kCurrencySymbol = "\xC2\xA4"; // the invariant culture's generic currency sign
constexpr const char* kPerMille = "\xE2\x80\xB0";
constexpr int kMaxPrecision = 99;
constexpr int kDoubleDigits = 15;
constexpr int kFloatDigits = 7;

// A decimal number: value = 0.d1 d2 d3 ... x 10^scale. No leading zeros in digits; zero has
// no digits.
struct Number {
    // May be set on a zero that came from a floating-point -0.0; RoundNumber and FormatCustom
    // clear it, while the shortest form keeps it and writes "-0".
    bool negative = false;
    std::string digits;
    // Where the point stands relative to the first digit: 125 is "125" with scale 3, 0.05 is "5"
    // with scale -1.
    int scale = 0;
    // Set by FromUnsigned alone. "D" insists on it, and "G" uses it to keep whole numbers out of
    // exponent form.
    bool integer = false;

    // Gives '\0' past the last digit, which the writers take as the cue to put a '0' without
    // moving on, so trailing zeros need not be stored.
    char Digit(std::size_t i) const { return i < digits.size() ? digits[i] : '\0'; }
    bool IsZero() const { return digits.empty(); }
};

[[noreturn]] void BadSpecifier(std::string_view format) {
    throw FormatException("Format specifier was invalid: \"" + std::string(format) + "\"");
}

// The sign comes apart from the magnitude, so the most negative 64-bit value fits. Trailing zeros
// are dropped and live on in scale: 1200 becomes "12" with scale 4.
Number FromUnsigned(std::uint64_t magnitude, bool negative) {
    Number n;
    n.integer = true;
    n.negative = negative && magnitude != 0;
    if (magnitude == 0) return n;
    char buf[24];
    auto r = std::to_chars(buf, buf + sizeof buf, magnitude);
    n.digits.assign(buf, r.ptr);
    // Taken before the zeros are stripped, as it must count all the places of the integer.
    n.scale = static_cast<int>(n.digits.size());
    while (!n.digits.empty() && n.digits.back() == '0') n.digits.pop_back();
    return n;
}

// Parses "d.dddde[+-]x" (as to_chars writes it) into a Number, in one pass.
Number FromScientific(std::string_view text, bool negative) {
    Number n;
    n.negative = negative;
    const char* p = text.data();
    const char* end = p + text.size();
    // The mantissa's digits without leading zeros (a zero mantissa has none).
    int lead = 0;
    bool seenDigit = false;
    // The point is skipped like any other non-digit, so "1.2500e+02" leaves "125" once its
    // trailing zeros go, with scale 2 + 1 = 3.
    for (; p != end && *p != 'e' && *p != 'E'; ++p) {
        char c = *p;
        if (c < '0' || c > '9') continue;
        if (!seenDigit && c == '0') {
            ++lead;
            continue;
        }
        seenDigit = true;
        n.digits.push_back(c);
    }
    // A zero keeps its sign but has no digits and scale 0. Returning here also keeps the stripping
    // loop below from calling back() on an empty string.
    if (!seenDigit) return n;
    int exponent = 0;
    if (p != end) {
        ++p;
        // from_chars accepts a leading minus but not a plus, so the plus has to be stepped over.
        if (p != end && *p == '+') ++p;
        std::from_chars(p, end, exponent);
    }
    // The mantissa has one digit before the point.
    n.scale = exponent + 1 - lead;
    while (n.digits.back() == '0') n.digits.pop_back();
    return n;
}

// The value to a number of significant digits (correctly rounded from its binary value, as
// printf's %e rounds, without its cost).
Number FromDouble(double value, int significant) {
    char buf[64];
    // Scientific precision counts the digits after the point, and one more stands before it, hence
    // the minus one.
    auto r = std::to_chars(buf, buf + sizeof buf, std::fabs(value), std::chars_format::scientific, significant - 1);
    return FromScientific(std::string_view(buf, static_cast<std::size_t>(r.ptr - buf)), std::signbit(value));
}

// The shortest digits that read back as the same value.
template <class T>
Number Shortest(T value) {
    char buf[64];
    // The overload follows T, so a float gets the shortest digits that identify it as a float:
    // 0.1f gives 1e-01 and not the longer digits of its double value.
    auto r = std::to_chars(buf, buf + sizeof buf, std::fabs(value), std::chars_format::scientific);
    return FromScientific(std::string_view(buf, static_cast<std::size_t>(r.ptr - buf)), std::signbit(value));
}

// Keeps `pos` digits, rounding half away from zero; a result of zero loses its sign.
void RoundNumber(Number& n, int pos) {
    // The position may be zero or negative when the value is smaller than the last place kept; at
    // a negative one no digit is looked at and the result is zero.
    int size = static_cast<int>(n.digits.size());
    int i = 0;
    while (i < pos && i < size) ++i;
    // The first dropped digit alone decides. A carry runs left over nines: "1996" kept to 3 digits
    // becomes "2" with the same scale, as the nines turn into zeros that are not stored.
    if (i == pos && i < size && n.digits[static_cast<std::size_t>(i)] >= '5') {
        while (i > 0 && n.digits[static_cast<std::size_t>(i - 1)] == '9') --i;
        if (i > 0) {
            ++n.digits[static_cast<std::size_t>(i - 1)];
        } else {
            // The carry ran off the front, or no digit was kept and the first one was 5 or more.
            // 0.999 to two places becomes "1" with scale 1, and 0.005 to two places becomes "1"
            // with scale -1, which is 0.01.
            ++n.scale;
            n.digits.assign(1, '1');
            i = 1;
        }
    } else {
        while (i > 0 && n.digits[static_cast<std::size_t>(i - 1)] == '0') --i;
    }
    // Scale must go back to 0 together with the digits, because the writers read it to place the
    // point even for a zero.
    if (i <= 0) {
        n.digits.clear();
        n.scale = 0;
        n.negative = false;
        return;
    }
    n.digits.resize(static_cast<std::size_t>(i));
}

// A comma follows a digit when a whole number of threes is still to come: "1234567" gives
// "1,234,567". It takes digits without a sign.
void AppendGrouped(std::string& out, const std::string& integerPart) {
    std::size_t len = integerPart.size();
    for (std::size_t i = 0; i < len; ++i) {
        out.push_back(integerPart[i]);
        std::size_t left = len - i - 1;
        if (left > 0 && left % 3 == 0) out.push_back(',');
    }
}

// Expects a Number already rounded to this many decimals, since further digits are dropped without
// rounding. The sign is left to the caller.
void FormatFixed(std::string& out, const Number& n, int decimals, bool grouped) {
    int digPos = n.scale;
    std::size_t d = 0;
    if (digPos > 0) {
        std::string integerPart;
        for (; digPos > 0; --digPos) {
            char c = n.Digit(d);
            // When the digits run out before the point, zeros stand in: "12" with scale 4 gives
            // "1200".
            integerPart.push_back(c ? (++d, c) : '0');
        }
        if (grouped) AppendGrouped(out, integerPart);
        else out += integerPart;
    } else {
        out.push_back('0');
    }
    if (decimals > 0) {
        out.push_back('.');
        // A negative scale means zeros between the point and the first digit, and they use up
        // decimals: "5" with scale -1 and two decimals gives "0.05".
        if (digPos < 0) {
            int zeros = std::min(-digPos, decimals);
            out.append(static_cast<std::size_t>(zeros), '0');
            decimals -= zeros;
        }
        for (; decimals > 0; --decimals) {
            char c = n.Digit(d);
            out.push_back(c ? (++d, c) : '0');
        }
    }
}

// With value -5 and three digits at least, this writes "E-005". A plus is written just when asked
// for.
void FormatExponent(std::string& out, int value, char expChar, int minDigits, bool positiveSign) {
    out.push_back(expChar);
    if (value < 0) {
        out.push_back('-');
        value = -value;
    } else if (positiveSign) {
        out.push_back('+');
    }
    std::string digits = std::to_string(value);
    if (static_cast<int>(digits.size()) < minDigits) out.append(static_cast<std::size_t>(minDigits) - digits.size(), '0');
    out += digits;
}

void FormatScientific(std::string& out, const Number& n, int decimals, char expChar) {
    std::size_t d = 0;
    char first = n.Digit(d);
    out.push_back(first ? (++d, first) : '0');
    if (decimals > 0) {
        out.push_back('.');
        for (; decimals > 0; --decimals) {
            char c = n.Digit(d);
            out.push_back(c ? (++d, c) : '0');
        }
    }
    // Digits are held as 0.d1d2..., while the text has d1 before the point, so the exponent is one
    // less than the scale. A zero has no first digit and gets exponent 0.
    int e = n.IsZero() ? 0 : n.scale - 1;
    FormatExponent(out, e, expChar, 3, true);
}

// Writes the digits as they are, with no padding after the point, so the caller has to have
// rounded them already.
void FormatGeneral(std::string& out, const Number& n, int maxDigits, char expChar) {
    int digPos = n.scale;
    bool scientific = false;
    // Chooses exponent form for a number with more integer places than maxDigits or with more than
    // three zeros after the point: 0.0001 has scale -3 and stays plain, 0.00001 has scale -4 and
    // becomes "1E-05".
    if (digPos > maxDigits || digPos < -3) {
        digPos = 1;
        scientific = true;
    }
    std::size_t d = 0;
    if (digPos > 0) {
        do {
            char c = n.Digit(d);
            out.push_back(c ? (++d, c) : '0');
        } while (--digPos > 0);
    } else {
        out.push_back('0');
    }
    // A point is written if digits remain, so whole numbers end without one. Here digPos is 0 or
    // less, and its size is the count of zeros due after the point.
    if (n.Digit(d) || digPos < 0) {
        out.push_back('.');
        for (; digPos < 0; ++digPos) out.push_back('0');
        while (n.Digit(d)) out.push_back(n.digits[d++]);
    }
    if (scientific) FormatExponent(out, n.scale - 1, expChar, 2, true);
}

// A standard format: a letter and 0-2 digits. False when the text is a custom pattern.
bool ParseStandard(std::string_view format, char& letter, int& precision) {
    // No format reads as "G" without a precision, and -1 stands for a precision that was not
    // given. Integers later turn this case into "D".
    if (format.empty()) {
        letter = 'G';
        precision = -1;
        return true;
    }
    char c = format[0];
    if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))) return false;
    std::string_view rest = format.substr(1);
    // Anything but digits after the letter makes the text a pattern, so "E+00" is custom while
    // "E2" is standard. A lone letter that no format uses still counts as standard and is refused
    // later by FormatNumber.
    for (char r : rest)
        if (r < '0' || r > '9') return false;
    letter = c;
    precision = -1;
    if (!rest.empty()) {
        if (rest.size() > 2) {
            // Precision beyond 99 is not a standard format; refuse it rather than treat the
            // letter as literal text.
            throw FormatException("Format precision must be between 0 and " + std::to_string(kMaxPrecision) + ": \"" +
                                  std::string(format) + "\"");
        }
        precision = (rest[0] - '0');
        if (rest.size() == 2) precision = precision * 10 + (rest[1] - '0');
    }
    return true;
}

// Start of a section of a custom pattern (0 positive, 1 negative, 2 zero); an empty or
// missing section falls back to the first.
std::size_t FindSection(std::string_view format, int section) {
    // Returns an index into format, and the section runs from there to the next ';' outside quotes
    // and escapes, or to the end. For "0;(0)" section 1 starts at index 2.
    if (section == 0) return 0;
    std::size_t i = 0;
    while (i < format.size()) {
        char c = format[i++];
        // A quoted or escaped ';' is literal text and must not end a section. The scans in
        // FormatCustom skip the same way, and the three have to agree.
        if (c == '\'' || c == '"') {
            while (i < format.size() && format[i++] != c) {}
        } else if (c == '\\') {
            if (i < format.size()) ++i;
        } else if (c == ';') {
            if (--section != 0) continue;
            if (i < format.size() && format[i] != ';') return i;
            return 0;
        }
    }
    return 0;
}

// The sign takes three bytes in UTF-8. The index must lie within the text, as substr throws past
// its end.
bool IsPerMille(std::string_view s, std::size_t i) { return s.substr(i, 3) == kPerMille; }

// Works in two walks over the chosen section: the first counts placeholders and finds commas,
// percent signs and an exponent, and the second writes the text with those counts. Between them
// the number is scaled and rounded.
std::string FormatCustom(Number n, std::string_view format) {
    std::size_t section = FindSection(format, n.IsZero() ? 2 : n.negative ? 1 : 0);
    int digitCount, decimalPos, firstDigit, lastDigit, thousandPos, thousandCount, scaleAdjust;
    bool scientific, thousandSeps;
    // Runs at most twice. A value that rounds to zero, such as 0.001 under "0.00;-0.00;none",
    // moves to the zero section, which has to be measured afresh; by then the value is zero and
    // leaves the loop.
    for (;;) {
        digitCount = 0;
        decimalPos = -1;
        firstDigit = 0x7FFFFFFF;
        lastDigit = 0;
        scientific = false;
        thousandPos = -1;
        thousandCount = 0;
        thousandSeps = false;
        scaleAdjust = 0;
        std::size_t i = section;
        while (i < format.size() && format[i] != ';') {
            char c = format[i++];
            switch (c) {
            case '#': ++digitCount; break;
            case '0':
                // For now firstDigit is the index of the first '0' placeholder and lastDigit the
                // count of placeholders up to the last one; both are made relative to the point
                // after the loop.
                if (firstDigit == 0x7FFFFFFF) firstDigit = digitCount;
                ++digitCount;
                lastDigit = digitCount;
                break;
            case '.':
                if (decimalPos < 0) decimalPos = digitCount;
                break;
            case ',':
                // A comma counts after a placeholder and before the point. What it means depends
                // on its place: between placeholders it asks for grouping, and right before the
                // point each comma divides by a thousand.
                if (digitCount > 0 && decimalPos < 0) {
                    if (thousandPos >= 0) {
                        if (thousandPos == digitCount) {
                            ++thousandCount;
                            break;
                        }
                        // The earlier comma had placeholders after it, so it was a grouping comma;
                        // "#,##0," thus both groups and divides by 1000.
                        thousandSeps = true;
                    }
                    thousandPos = digitCount;
                    thousandCount = 1;
                }
                break;
            case '%': scaleAdjust += 2; break;
            case '\'':
            case '"':
                while (i < format.size() && format[i++] != c) {}
                break;
            case '\\':
                if (i < format.size()) ++i;
                break;
            case 'E':
            case 'e':
                // An 'E' is an exponent when a zero, or a sign and a zero, follows it; otherwise
                // it is literal text.
                if (i < format.size() &&
                    (format[i] == '0' || ((format[i] == '+' || format[i] == '-') && i + 1 < format.size() && format[i + 1] == '0'))) {
                    ++i;
                    while (i < format.size() && format[i] == '0') ++i;
                    scientific = true;
                }
                break;
            default:
                if (IsPerMille(format, i - 1)) {
                    scaleAdjust += 3;
                    // The first of the three bytes was consumed above, so two remain.
                    i += 2;
                }
                break;
            }
        }
        if (decimalPos < 0) decimalPos = digitCount;
        if (thousandPos >= 0) {
            // Commas right before the point scale down: "0,," has a count of 2, takes 6 off the
            // scale and shows 1234567 as "1".
            if (thousandPos == decimalPos) scaleAdjust -= thousandCount * 3;
            else thousandSeps = true;
        }
        if (!n.IsZero()) {
            n.scale += scaleAdjust;
            // In exponent form the placeholders are the significant digits. Otherwise the integer
            // digits are kept plus one per placeholder after the point: 3.14159 under "0.00" keeps
            // 1 + 3 - 1 = 3 digits.
            int pos = scientific ? digitCount : n.scale + digitCount - decimalPos;
            RoundNumber(n, pos);
            if (n.IsZero()) {
                std::size_t zeroSection = FindSection(format, 2);
                if (zeroSection != section) {
                    section = zeroSection;
                    continue;
                }
            }
        } else {
            n.negative = false;
            n.scale = 0;
        }
        break;
    }

    // Recast as positions relative to the point: "#,##0.00" gives firstDigit 1, at least one
    // integer digit, and lastDigit -2, at least two decimals.
    firstDigit = firstDigit < decimalPos ? decimalPos - firstDigit : 0;
    lastDigit = lastDigit > decimalPos ? decimalPos - lastDigit : 0;
    int digPos, adjust;
    if (scientific) {
        digPos = decimalPos;
        adjust = 0;
    } else {
        // digPos is the place now being written, counted down to 0 at the point and negative after
        // it. A positive adjust is the number of integer digits beyond the placeholders, and a
        // negative one is the number of placeholders that stand before the first digit.
        digPos = n.scale > decimalPos ? n.scale : decimalPos;
        adjust = n.scale - decimalPos;
    }

    // Positions (digits left of the point) after which a group separator goes.
    std::vector<int> separatorAt;
    if (thousandSeps) {
        // Unused '#' places must not draw separators, so the width is that of the digits actually
        // written, widened by forced zeros. With 1234567 it is 7, giving separators at 3 and 6.
        int totalDigits = digPos + (adjust < 0 ? adjust : 0);
        int numDigits = firstDigit > totalDigits ? firstDigit : totalDigits;
        for (int g = 3; numDigits > g; g += 3) separatorAt.push_back(g);
    }
    int sepIndex = static_cast<int>(separatorAt.size()) - 1;
    auto maybeSeparator = [&](std::string& out) {
        // Called after a digit is written and before digPos drops, so place 4 is the one followed
        // by the comma of thousands. The list is used from its largest entry down.
        if (thousandSeps && digPos > 1 && sepIndex >= 0 && digPos == separatorAt[static_cast<std::size_t>(sepIndex)] + 1) {
            out.push_back(',');
            --sepIndex;
        }
    };

    std::string out;
    // A negative section of its own brings its own marking, so the minus is added just when the
    // first section is in use.
    if (n.negative && section == 0) out.push_back('-');
    bool decimalWritten = false;
    std::size_t d = 0;
    std::size_t i = section;
    while (i < format.size() && format[i] != ';') {
        char c = format[i++];
        // Integer digits without a placeholder all go out before the first placeholder or the
        // point: 1234 under "00" writes "12" here, then "3" and "4" in their places.
        if (adjust > 0 && (c == '#' || c == '0' || c == '.')) {
            while (adjust > 0) {
                char dc = n.Digit(d);
                out.push_back(dc ? (++d, dc) : '0');
                maybeSeparator(out);
                --digPos;
                --adjust;
            }
        }
        switch (c) {
        case '#':
        case '0': {
            char ch;
            if (adjust < 0) {
                ++adjust;
                // Places before the first digit show a zero from the first '0' placeholder on and
                // nothing before that: 5 under "#000" gives "005".
                ch = digPos <= firstDigit ? '0' : '\0';
            } else {
                char dc = n.Digit(d);
                if (dc) {
                    ch = dc;
                    ++d;
                } else {
                    // Once the digits are used up, zeros continue through the integer part and up
                    // to the last '0' after the point; later '#' places stay empty.
                    ch = digPos > lastDigit ? '0' : '\0';
                }
            }
            if (ch) {
                out.push_back(ch);
                maybeSeparator(out);
            }
            --digPos;
            break;
        }
        case '.':
            if (digPos != 0 || decimalWritten) break;
            // The point needs something after it, a forced decimal or a remaining digit, so 5
            // under "0.##" is "5" and not "5.".
            if (lastDigit < 0 || (decimalPos < digitCount && n.Digit(d))) {
                out.push_back('.');
                decimalWritten = true;
            }
            break;
        case '%': out.push_back('%'); break;
        case ',': break;
        case '\'':
        case '"':
            while (i < format.size() && format[i] != c) out.push_back(format[i++]);
            if (i < format.size()) ++i;
            break;
        case '\\':
            if (i < format.size()) {
                out.push_back(format[i++]);
                // keep a whole UTF-8 character together
                while (i < format.size() && (static_cast<unsigned char>(format[i]) & 0xC0) == 0x80) out.push_back(format[i++]);
            }
            break;
        case 'E':
        case 'e': {
            bool positiveSign = false;
            int zeros = 0;
            if (scientific) {
                if (i < format.size() && format[i] == '0') {
                    ++zeros;
                } else if (i + 1 < format.size() && format[i] == '+' && format[i + 1] == '0') {
                    positiveSign = true;
                } else if (i + 1 < format.size() && format[i] == '-' && format[i + 1] == '0') {
                } else {
                    // An 'E' without a zero after it, in a pattern whose exponent stands
                    // elsewhere, is plain text.
                    out.push_back(c);
                    break;
                }
                ++i;
                while (i < format.size() && format[i] == '0') {
                    ++zeros;
                    ++i;
                }
                if (zeros > 10) zeros = 10;
                // The exponent makes up for the integer placeholders: 1234.5 under "0.00E+00" has
                // scale 4 and one such place, which gives "1.23E+03".
                int exp = n.IsZero() ? 0 : n.scale - decimalPos;
                FormatExponent(out, exp, c, zeros, positiveSign);
                // One exponent is written per section; a later one is copied as text.
                scientific = false;
            } else {
                // The sign and zeros are copied along with the letter, since a zero left in the
                // pattern would be taken for a digit placeholder.
                out.push_back(c);
                if (i < format.size() && (format[i] == '+' || format[i] == '-')) out.push_back(format[i++]);
                while (i < format.size() && format[i] == '0') out.push_back(format[i++]);
            }
            break;
        }
        default:
            // Bytes of longer UTF-8 characters pass through here one by one, the per mille sign
            // among them; its effect on the value was applied in the first walk.
            out.push_back(c);
            break;
        }
    }
    return out;
}

// Takes the Number by value because most formats round it in place. A negative precision means
// none was given, and each letter has its own default; format is needed just for the error text.
std::string FormatNumber(Number n, char letter, int precision, std::string_view format, bool fromFloat, int defaultDigits) {
    std::string out;
    switch (letter) {
    case 'C':
    case 'c': {
        if (precision < 0) precision = 2;
        // The integer places plus the decimals are kept. For a value below one the scale is zero
        // or negative, and RoundNumber copes with the resulting position.
        RoundNumber(n, n.scale + precision);
        // Negative amounts go in parentheses in place of a minus, and one that rounds to zero has
        // lost its sign by now.
        if (n.negative) out += "(";
        out += kCurrencySymbol;
        FormatFixed(out, n, precision, true);
        if (n.negative) out += ")";
        return out;
    }
    case 'D':
    case 'd': {
        if (!n.integer) BadSpecifier(format);
        // Puts back the trailing zeros that are not stored: "12" with scale 4 gives "1200". Scale
        // is never below the digit count for an integer.
        std::string digits = n.IsZero() ? std::string("0") : n.digits + std::string(static_cast<std::size_t>(n.scale) - n.digits.size(), '0');
        if (n.negative) out.push_back('-');
        // Precision here is a least number of digits, not counting the minus: -42 under "D5" is
        // "-00042".
        if (precision > static_cast<int>(digits.size())) out.append(static_cast<std::size_t>(precision) - digits.size(), '0');
        out += digits;
        return out;
    }
    case 'E':
    case 'e': {
        if (precision < 0) precision = 6;
        // One digit stands before the point, so a precision of 6 keeps 7 significant digits.
        RoundNumber(n, precision + 1);
        if (n.negative) out.push_back('-');
        FormatScientific(out, n, precision, letter);
        return out;
    }
    case 'F':
    case 'f':
    case 'N':
    case 'n': {
        if (precision < 0) precision = 2;
        RoundNumber(n, n.scale + precision);
        if (n.negative) out.push_back('-');
        FormatFixed(out, n, precision, letter == 'N' || letter == 'n');
        return out;
    }
    case 'G':
    case 'g': {
        int maxDigits = precision;
        // "G0" counts as no precision. An integer then gets room for all its places and never
        // turns to exponent form, while other values do so past defaultDigits or their own digit
        // count, whichever is larger.
        if (precision <= 0) {
            maxDigits = n.integer ? static_cast<int>(std::max<std::size_t>(n.digits.size(), static_cast<std::size_t>(std::max(n.scale, 1))))
                                  : std::max(static_cast<int>(n.digits.size()), defaultDigits);
        } else {
            RoundNumber(n, precision);
        }
        if (n.negative) out.push_back('-');
        FormatGeneral(out, n, maxDigits, letter == 'G' ? 'E' : 'e');
        return out;
    }
    case 'P':
    case 'p': {
        if (precision < 0) precision = 2;
        // Moving the point by two places multiplies by 100 exactly, and it must come before the
        // rounding: 0.125 gives "12.50 %".
        if (!n.IsZero()) n.scale += 2;
        RoundNumber(n, n.scale + precision);
        if (n.negative) out.push_back('-');
        FormatFixed(out, n, precision, true);
        out += " %";
        return out;
    }
    case 'R':
    case 'r': {
        if (n.negative) out.push_back('-');
        int maxDigits = n.integer ? std::max(n.scale, 1) : std::max(static_cast<int>(n.digits.size()), defaultDigits);
        FormatGeneral(out, n, maxDigits, 'E');
        return out;
    }
    default: break;
    }
    (void)fromFloat;
    // Reached by letters that no case takes.
    BadSpecifier(format);
}

std::string FormatHex(std::uint64_t bits, int precision, bool upper) {
    char buf[24];
    auto r = std::to_chars(buf, buf + sizeof buf, bits, 16);
    std::string digits(buf, r.ptr);
    if (upper)
        for (char& c : digits)
            if (c >= 'a' && c <= 'f') c = static_cast<char>(c - 'a' + 'A');
    // Pads on the left with zeros: 255 under "X4" is "00FF".
    if (precision > static_cast<int>(digits.size())) digits.insert(0, static_cast<std::size_t>(precision) - digits.size(), '0');
    return digits;
}

// Shifting a 64-bit value by 64 is undefined, so the full width is a case of its own. For one byte
// the mask is 0xFF.
std::uint64_t WidthMask(int byteSize) {
    return byteSize >= 8 ? ~std::uint64_t{0} : ((std::uint64_t{1} << (byteSize * 8)) - 1);
}

std::string FormatInteger(Number n, std::uint64_t twosComplement, int byteSize, std::string_view format) {
    char letter;
    int precision;
    if (!ParseStandard(format, letter, precision)) return FormatCustom(std::move(n), format);
    // Hexadecimal shows the bits and not the magnitude, so it bypasses Number. The mask removes
    // the sign extension to 64 bits: -1 held in one byte is "FF".
    if (letter == 'X' || letter == 'x') return FormatHex(twosComplement & WidthMask(byteSize), precision, letter == 'X');
    if (format.empty()) letter = 'D';
    if (letter == 'R' || letter == 'r') letter = 'D';
    return FormatNumber(std::move(n), letter, precision, format, false, 0);
}

template <class T>
std::string FormatFloating(T value, std::string_view format, int digits) {
    // These have to leave first, even when the format is invalid, because to_chars writes them as
    // words and FromScientific would find no digits in them.
    if (std::isnan(value)) return kNaN;
    if (std::isinf(value)) return value > 0 ? kPositiveInfinity : kNegativeInfinity;
    char letter;
    int precision;
    if (!ParseStandard(format, letter, precision)) return FormatCustom(FromDouble(static_cast<double>(value), digits), format);
    // Refused here because these letters need an integer.
    if (letter == 'D' || letter == 'd' || letter == 'X' || letter == 'x') BadSpecifier(format);
    // With no precision asked for, the text must read back as the same value, so the digits come
    // from Shortest and are not rounded.
    bool shortest = letter == 'R' || letter == 'r' || ((letter == 'G' || letter == 'g') && precision <= 0);
    if (shortest) return FormatNumber(Shortest(value), letter == 'g' ? 'g' : letter == 'r' ? 'R' : letter, -1, format, true, digits);
    int significant = digits;
    // "G" may ask for more than the usual digits, up to 17: 0.1 under "G17" is
    // "0.10000000000000001". Other formats stay at the usual count, so 2.675 is first read as
    // 2.67500000000000 and "F2" then gives "2.68".
    if ((letter == 'G' || letter == 'g') && precision > digits) significant = std::min(precision, 17);
    return FormatNumber(FromDouble(static_cast<double>(value), significant), letter, precision, format, true, digits);
}

} // namespace

std::string NumberFormatter::FormatInt(std::int64_t value, int byteSize, std::string_view format) {
    // Negated as unsigned, because negating the most negative 64-bit value as signed would
    // overflow.
    std::uint64_t magnitude = value < 0 ? (~static_cast<std::uint64_t>(value) + 1) : static_cast<std::uint64_t>(value);
    return FormatInteger(FromUnsigned(magnitude, value < 0), static_cast<std::uint64_t>(value), byteSize, format);
}

std::string NumberFormatter::FormatUInt(std::uint64_t value, int byteSize, std::string_view format) {
    return FormatInteger(FromUnsigned(value, false), value, byteSize, format);
}

std::string NumberFormatter::FormatDouble(double value, std::string_view format) {
    return FormatFloating(value, format, kDoubleDigits);
}

std::string NumberFormatter::FormatFloat(float value, std::string_view format) {
    return FormatFloating(value, format, kFloatDigits);
}

} // namespace Zemble
