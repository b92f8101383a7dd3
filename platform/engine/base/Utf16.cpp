/*
 * Converts between UTF-8 and UTF-16 and answers questions put in 16-bit units by decoding the text
 * first. Decode and Encode handle one code point at a time and carry the rules for bad input; the
 * public methods loop over them, with shortcuts for ASCII. Substring, CharAt and the two searches
 * build the whole UTF-16 text on each call, so their cost grows with the length of the text, not
 * with the position asked for. No state is kept between calls.
 */
#include "platform/engine/base/Utf16.h"

#include <cstdint>
#include <vector>

#include "platform/engine/base/Errors.h"

namespace Zemble {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

// Decodes one code point at `i` and advances past it. Invalid input yields U+FFFD and
// advances past the maximal subpart of an ill-formed sequence (at least one byte).
char32_t Decode(std::string_view s, std::size_t& i) {
    auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    unsigned char b0 = byte(i);
    if (b0 < 0x80) {
        ++i;
        return b0;
    }
    int need;
    char32_t cp;
    unsigned char lo = 0x80, hi = 0xBF; // allowed range of the second byte
    // C0 and C1 could only start overlong forms of ASCII, so two-byte leads begin at C2.
    if (b0 >= 0xC2 && b0 <= 0xDF) {
        need = 1;
        cp = b0 & 0x1F;
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
        need = 2;
        cp = b0 & 0x0F;
        // E0 followed by less than A0, or F0 by less than 90, would be an overlong form; F4
        // followed by more than 8F would pass U+10FFFF.
        if (b0 == 0xE0) lo = 0xA0;
        if (b0 == 0xED) hi = 0x9F; // no surrogates
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
        need = 3;
        cp = b0 & 0x07;
        if (b0 == 0xF0) lo = 0x90;
        if (b0 == 0xF4) hi = 0x8F;
    } else {
        ++i;
        return kReplacement;
    }
    std::size_t k = i + 1;
    for (int n = 0; n < need; ++n, ++k) {
        if (k >= s.size()) {
            i = k;
            return kReplacement;
        }
        unsigned char b = byte(k);
        unsigned char l = n == 0 ? lo : 0x80, h = n == 0 ? hi : 0xBF;
        // The offending byte is not consumed, since it may start a character: E2 82 41 gives
        // U+FFFD and then 'A'.
        if (b < l || b > h) {
            i = k;
            return kReplacement;
        }
        cp = (cp << 6) | (b & 0x3F);
    }
    i = k;
    return cp;
}

// Appends one code point as one to four bytes; U+20AC becomes E2 82 AC.
void Encode(char32_t cp, std::string& out) {
    if (cp >= 0xD800 && cp <= 0xDFFF) cp = kReplacement;
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

void CheckRange(long long start, long long count, std::size_t length) {
    if (start < 0) throw ArgumentOutOfRangeException("startIndex cannot be less than zero.");
    if (count < 0) throw ArgumentOutOfRangeException("length cannot be less than zero.");
    // Start is checked first, so the subtraction cannot wrap, and no sum is formed that could
    // overflow. With length 5 and start 3, a count of 2 passes and 3 throws.
    if (static_cast<unsigned long long>(start) > length ||
        static_cast<unsigned long long>(count) > length - static_cast<std::size_t>(start))
        throw ArgumentOutOfRangeException("Index and length must refer to a location within the string.");
}

} // namespace

// Counts without building the string; the result must agree with the size of what FromUtf8
// returns.
std::size_t Utf16::Length(std::string_view utf8) {
    std::size_t units = 0;
    for (std::size_t i = 0; i < utf8.size();) {
        // ASCII runs are the common case.
        if (static_cast<unsigned char>(utf8[i]) < 0x80) {
            ++i;
            ++units;
            continue;
        }
        units += Decode(utf8, i) >= 0x10000 ? 2 : 1;
    }
    return units;
}

std::u16string Utf16::FromUtf8(std::string_view utf8) {
    std::u16string out;
    // Enough for the whole result: no sequence yields more units than it has bytes.
    out.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size();) {
        // Runs of ASCII (most text) are widened in one go.
        if (static_cast<unsigned char>(utf8[i]) < 0x80) {
            std::size_t end = i + 1;
            while (end < utf8.size() && static_cast<unsigned char>(utf8[end]) < 0x80) ++end;
            const std::size_t at = out.size();
            out.resize(at + (end - i));
            char16_t* to = out.data() + at;
            const char* from = utf8.data();
            for (std::size_t k = i; k < end; ++k) *to++ = static_cast<char16_t>(from[k]);
            i = end;
            continue;
        }
        char32_t cp = Decode(utf8, i);
        if (cp >= 0x10000) {
            // U+1F600 leaves 0xF600: the upper ten bits, 0x3D, give D83D and the lower ten, 0x200,
            // give DE00.
            cp -= 0x10000;
            out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
        } else {
            out.push_back(static_cast<char16_t>(cp));
        }
    }
    return out;
}

std::string Utf16::ToUtf8(std::u16string_view utf16) {
    std::string out;
    // A lower bound: a unit above 0x7F needs more than one byte, so the string may still grow.
    out.reserve(utf16.size());
    for (std::size_t i = 0; i < utf16.size(); ++i) {
        if (utf16[i] < 0x80) {
            std::size_t end = i + 1;
            while (end < utf16.size() && utf16[end] < 0x80) ++end;
            const std::size_t at = out.size();
            out.resize(at + (end - i));
            // Through plain pointers: a char store may alias anything, the string's own fields too.
            char* to = out.data() + at;
            const char16_t* from = utf16.data();
            for (std::size_t k = i; k < end; ++k) *to++ = static_cast<char>(from[k]);
            i = end - 1;  // the loop steps past the run's last unit
            continue;
        }
        char32_t u = utf16[i];
        // The bound on i + 1 comes before the read, so a high surrogate at the very end counts as
        // unpaired. D83D DE00 gives 0x10000 + 0xF400 + 0x200 = U+1F600.
        if (u >= 0xD800 && u <= 0xDBFF && i + 1 < utf16.size() && utf16[i + 1] >= 0xDC00 && utf16[i + 1] <= 0xDFFF) {
            char32_t cp = 0x10000 + ((u - 0xD800) << 10) + (utf16[i + 1] - 0xDC00);
            Encode(cp, out);
            ++i;
        } else {
            Encode(u, out); // an unpaired surrogate becomes U+FFFD
        }
    }
    return out;
}

std::string Utf16::Substring(std::string_view utf8, long long start, long long count) {
    std::u16string units = FromUtf8(utf8);
    CheckRange(start, count, units.size());
    return ToUtf8(std::u16string_view(units).substr(static_cast<std::size_t>(start), static_cast<std::size_t>(count)));
}

std::string Utf16::Substring(std::string_view utf8, long long start) {
    std::u16string units = FromUtf8(utf8);
    if (start < 0) throw ArgumentOutOfRangeException("startIndex cannot be less than zero.");
    if (static_cast<unsigned long long>(start) > units.size())
        throw ArgumentOutOfRangeException("startIndex cannot be larger than length of string.");
    return ToUtf8(std::u16string_view(units).substr(static_cast<std::size_t>(start)));
}

char16_t Utf16::CharAt(std::string_view utf8, long long index) {
    std::u16string units = FromUtf8(utf8);
    // Unlike Substring's start, an index equal to the length is refused, as no unit lies there.
    if (index < 0 || static_cast<unsigned long long>(index) >= units.size())
        throw ArgumentOutOfRangeException("Index was outside the bounds of the array.");
    return units[static_cast<std::size_t>(index)];
}

// The position counts units, not bytes: in 'a', U+1F600, 'b', the 'b' is found at 3. Both texts
// are decoded first, so different invalid bytes can match as U+FFFD.
long long Utf16::IndexOf(std::string_view utf8, std::string_view value) {
    std::u16string text = FromUtf8(utf8), needle = FromUtf8(value);
    auto pos = text.find(needle);
    return pos == std::u16string::npos ? -1 : static_cast<long long>(pos);
}

long long Utf16::LastIndexOf(std::string_view utf8, std::string_view value) {
    std::u16string text = FromUtf8(utf8), needle = FromUtf8(value);
    if (text.empty()) return needle.empty() ? 0 : -1;
    // rfind would give the length itself for an empty needle; "abc" has to give 2.
    if (needle.empty()) return static_cast<long long>(text.size()) - 1;
    auto pos = text.rfind(needle);
    return pos == std::u16string::npos ? -1 : static_cast<long long>(pos);
}

bool Utf16::IsValidUtf8(std::string_view bytes) {
    for (std::size_t i = 0; i < bytes.size();) {
        std::size_t before = i;
        char32_t cp = Decode(bytes, i);
        // Decode reports bad input as U+FFFD too, so the consumed bytes tell the two apart. A
        // cut-off F0 9F 98 also spans three bytes, which is why the lead byte is tested as well.
        if (cp == kReplacement) {
            // A genuine U+FFFD is three bytes EF BF BD.
            if (!(i - before == 3 && static_cast<unsigned char>(bytes[before]) == 0xEF)) return false;
        }
    }
    return true;
}

std::string Utf16::Sanitize(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size());
    // Decode moves i forward by at least one byte, which ends the loop; one bad byte grows to
    // three in the output.
    for (std::size_t i = 0; i < bytes.size();) Encode(Decode(bytes, i), out);
    return out;
}

} // namespace Zemble
