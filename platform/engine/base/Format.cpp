/*
 * Builds the formatted text in one left-to-right pass: literals are copied, and each item is
 * parsed, its index checked, its argument rendered and padded before the scan moves on. FormatList
 * hands the item's specifier to the chosen argument's ToString, which sends numbers to
 * NumberFormatter and custom values to their own callable. Nothing is kept between calls, and a
 * parse error throws, so the text built so far is dropped.
 */
#include "platform/engine/base/Format.h"

#include "platform/engine/base/Errors.h"
#include "platform/engine/base/NumberFormatter.h"
#include "platform/engine/base/Utf16.h"

namespace Zemble {

namespace {

// Digit loops stop once the value reaches this, so it peaks at 9,999,999 and cannot overflow an
// int.
constexpr int kMaxIndexOrWidth = 1000000;

// Goes through UTF-16: U+1F600 less 0x10000 is 0xF600, which splits into 0xD83D and 0xDE00. Values
// above 0x10FFFF become U+FFFD.
void AppendCodePoint(std::string& out, char32_t cp) {
    std::u16string units;
    if (cp >= 0x10000 && cp <= 0x10FFFF) {
        cp -= 0x10000;
        units.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
        units.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
    } else {
        units.push_back(cp > 0x10FFFF ? u'\uFFFD' : static_cast<char16_t>(cp));
    }
    out += Utf16::ToUtf8(units);
}

[[noreturn]] void Malformed(std::string_view format, std::size_t pos, const char* why) {
    throw FormatException("Input string was not in a correct format: " + std::string(why) + " at position " +
                          std::to_string(pos) + " of \"" + std::string(format) + "\"");
}

} // namespace

std::string FormatArg::ToString(std::string_view format) const {
    switch (kind()) {
    // Null still takes part in alignment: "{0,3}" gives three spaces.
    case Kind::Null: return {};
    case Kind::Bool: return std::get<bool>(value_) ? "True" : "False";
    case Kind::Char: {
        std::string out;
        AppendCodePoint(out, std::get<char32_t>(value_));
        return out;
    }
    case Kind::Int: return NumberFormatter::FormatInt(std::get<std::int64_t>(value_), bytes_, format);
    case Kind::UInt: return NumberFormatter::FormatUInt(std::get<std::uint64_t>(value_), bytes_, format);
    case Kind::Float: return NumberFormatter::FormatFloat(std::get<float>(value_), format);
    case Kind::Double: return NumberFormatter::FormatDouble(std::get<double>(value_), format);
    case Kind::String: return std::get<std::string>(value_);
    // FromCustom turns an empty function into Null, so there is a target to call here.
    case Kind::Custom: return std::get<Custom>(value_)(format);
    }
    return {};
}

std::string FormatList(std::string_view format, std::span<const FormatArg> args) {
    std::string out;
    out.reserve(format.size() + 16 * args.size());
    const std::size_t len = format.size();
    std::size_t pos = 0;
    for (;;) {
        // Literal text up to the next item.
        while (pos < len) {
            char ch = format[pos++];
            if (ch == '}') {
                if (pos < len && format[pos] == '}') ++pos;
                else Malformed(format, pos - 1, "unescaped '}'");
            } else if (ch == '{') {
                if (pos < len && format[pos] == '{') {
                    ++pos;
                } else {
                    // Stepping back leaves pos on the '{', below len; that is how the check after
                    // the loop tells an item from the end of the text.
                    --pos;
                    break;
                }
            }
            out.push_back(ch);
        }
        if (pos == len) break;
        const std::size_t itemStart = pos;
        ++pos; // '{'
        // The index must follow the brace directly: "{ 0}" is refused, while spaces after the
        // index are skipped.
        if (pos == len || format[pos] < '0' || format[pos] > '9') Malformed(format, itemStart, "format item without an index");
        int index = 0;
        char ch;
        do {
            index = index * 10 + (format[pos] - '0');
            ++pos;
            if (pos == len) Malformed(format, itemStart, "unclosed format item");
            ch = format[pos];
        } while (ch >= '0' && ch <= '9' && index < kMaxIndexOrWidth);
        // Also catches an index cut short by the digit cap. Arguments that no item names are
        // ignored.
        if (index >= static_cast<int>(args.size())) {
            throw FormatException("Index (zero based) must be greater than or equal to zero and less than the size of the argument list: {" +
                                  std::to_string(index) + "} with " + std::to_string(args.size()) + " argument(s) in \"" +
                                  std::string(format) + "\"");
        }
        while (pos < len && (ch = format[pos]) == ' ') ++pos;
        bool leftJustify = false;
        int width = 0;
        if (ch == ',') {
            ++pos;
            while (pos < len && format[pos] == ' ') ++pos;
            if (pos == len) Malformed(format, itemStart, "unclosed format item");
            ch = format[pos];
            if (ch == '-') {
                leftJustify = true;
                ++pos;
                if (pos == len) Malformed(format, itemStart, "unclosed format item");
                ch = format[pos];
            }
            if (ch < '0' || ch > '9') Malformed(format, pos, "alignment is not a number");
            do {
                width = width * 10 + (ch - '0');
                ++pos;
                if (pos == len) Malformed(format, itemStart, "unclosed format item");
                ch = format[pos];
            } while (ch >= '0' && ch <= '9' && width < kMaxIndexOrWidth);
        }
        while (pos < len && (ch = format[pos]) == ' ') ++pos;
        std::string itemFormat;
        if (ch == ':') {
            ++pos;
            for (;;) {
                if (pos == len) Malformed(format, itemStart, "unclosed format item");
                ch = format[pos++];
                if (ch == '{') {
                    if (pos < len && format[pos] == '{') ++pos;
                    else Malformed(format, pos - 1, "'{' inside a format specifier");
                } else if (ch == '}') {
                    // A doubled brace belongs to the specifier, so "{0:F2}}}" passes "F2}" to the
                    // argument.
                    if (pos < len && format[pos] == '}') {
                        ++pos;
                    } else {
                        --pos;
                        break;
                    }
                }
                itemFormat.push_back(ch);
            }
        }
        // Catches text that ended in trailing spaces, and digits left over when the width hit its
        // cap.
        if (pos >= len || format[pos] != '}') Malformed(format, pos, "expected '}'");
        ++pos;

        // The result is appended without being scanned again, so braces inside an argument's text
        // stay literal.
        std::string text = args[static_cast<std::size_t>(index)].ToString(itemFormat);
        // Alignment counts 16-bit units, as the engine's strings do.
        std::size_t units = width > 0 ? Utf16::Length(text) : 0;
        // The comparison keeps the unsigned subtraction from wrapping; longer text is never cut.
        // "abc" in width 5 gets two spaces, before it for 5 and after it for -5.
        std::size_t pad = static_cast<std::size_t>(width) > units ? static_cast<std::size_t>(width) - units : 0;
        if (!leftJustify) out.append(pad, ' ');
        out += text;
        if (leftJustify) out.append(pad, ' ');
    }
    return out;
}

} // namespace Zemble
