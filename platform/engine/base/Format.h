#pragma once
// Composite formatting as the scripting runtime does it, with the invariant culture:
//   Format("{0} of {1,-5}|{2:F2}|{3,6:N1}", a, b, c, d)
// Items are "{index[,alignment][:format]}"; "{{" and "}}" are literal braces. Numbers take
// the standard formats (C D E F G N P R X, with a precision) and custom patterns ("0.00",
// "#,##0", "0.#", "00", "0%", sections with ';'); strings and booleans ignore the format.
// A float's or double's default text is its shortest round-trip text. A malformed format
// string or a missing argument raises FormatException.
#include <concepts>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

namespace Zemble {

class FormatArg;

// A type formats itself by a member ToString(std::string_view format) or ToString().
template <class T>
concept FormattableWithFormat = requires(const T& t, std::string_view f) {
    { t.ToString(f) } -> std::convertible_to<std::string>;
};
template <class T>
concept FormattablePlain = requires(const T& t) {
    { t.ToString() } -> std::convertible_to<std::string>;
};

// One argument of a composite format: a copy of the value, formatted on demand.
class FormatArg {
public:
    enum class Kind { Null, Bool, Char, Int, UInt, Float, Double, String, Custom };
    using Custom = std::function<std::string(std::string_view format)>;

    FormatArg() = default;
    FormatArg(std::nullptr_t) {}
    FormatArg(bool value) : value_(value) {}
    FormatArg(char value) : value_(static_cast<char32_t>(static_cast<unsigned char>(value))) {}
    FormatArg(char16_t value) : value_(static_cast<char32_t>(value)) {}
    FormatArg(char32_t value) : value_(value) {}
    template <class T>
        requires(std::is_integral_v<T> && std::is_signed_v<T> && !std::is_same_v<T, char> && !std::is_same_v<T, bool>)
    FormatArg(T value) : value_(static_cast<std::int64_t>(value)), bytes_(sizeof(T)) {}
    template <class T>
        requires(std::is_integral_v<T> && std::is_unsigned_v<T> && !std::is_same_v<T, bool> &&
                 !std::is_same_v<T, char16_t> && !std::is_same_v<T, char32_t> && !std::is_same_v<T, char>)
    FormatArg(T value) : value_(static_cast<std::uint64_t>(value)), bytes_(sizeof(T)) {}
    template <class T>
        requires std::is_enum_v<T>
    FormatArg(T value) : FormatArg(static_cast<std::underlying_type_t<T>>(value)) {}
    FormatArg(float value) : value_(value) {}
    FormatArg(double value) : value_(value) {}
    FormatArg(long double value) : value_(static_cast<double>(value)) {}
    FormatArg(const char* value) {
        if (value) value_ = std::string(value);
    }
    FormatArg(std::string_view value) : value_(std::string(value)) {}
    FormatArg(const std::string& value) : value_(value) {}
    FormatArg(std::string&& value) : value_(std::move(value)) {}
    // A value of a type that formats itself; copied when it can be, else referred to.
    template <class T>
        requires((FormattableWithFormat<T> || FormattablePlain<T>) && !std::is_same_v<T, FormatArg> &&
                 !std::is_convertible_v<const T&, std::string_view>)
    FormatArg(const T& value) {
        if constexpr (std::is_copy_constructible_v<T>) {
            value_ = Custom([v = value](std::string_view f) { return Call(v, f); });
        } else {
            const T* p = &value;
            value_ = Custom([p](std::string_view f) { return Call(*p, f); });
        }
    }
    // Pointers to such types format the object; a null pointer formats as the empty text.
    template <class T>
        requires(FormattableWithFormat<T> || FormattablePlain<T>)
    FormatArg(const T* value) {
        if (value) value_ = Custom([value](std::string_view f) { return Call(*value, f); });
    }
    template <class T>
        requires(FormattableWithFormat<T> || FormattablePlain<T>)
    FormatArg(T* value) : FormatArg(static_cast<const T*>(value)) {}
    // Any other pointer would silently format as a boolean; refuse it.
    template <class T>
        requires(!FormattableWithFormat<T> && !FormattablePlain<T> && !std::is_same_v<std::remove_cv_t<T>, char>)
    FormatArg(const T*) = delete;
    static FormatArg FromCustom(Custom custom) {
        FormatArg a;
        if (custom) a.value_ = std::move(custom);
        return a;
    }

    Kind kind() const { return static_cast<Kind>(value_.index()); }
    // The size in bytes of an integer argument (hexadecimal text of negatives depends on it).
    int byteSize() const { return bytes_; }

    // The argument's text under a format ("" = its default text).
    std::string ToString(std::string_view format = {}) const;

private:
    template <class T>
    static std::string Call(const T& v, std::string_view f) {
        if constexpr (FormattableWithFormat<T>) return std::string(v.ToString(f));
        else return std::string(v.ToString());
    }

    std::variant<std::monostate, bool, char32_t, std::int64_t, std::uint64_t, float, double, std::string, Custom> value_;
    int bytes_ = 8;
};

// The composite format of a text with an argument list.
std::string FormatList(std::string_view format, std::span<const FormatArg> args);
inline std::string FormatList(std::string_view format, const std::vector<FormatArg>& args) {
    return FormatList(format, std::span<const FormatArg>(args.data(), args.size()));
}

template <class... A>
std::string Format(std::string_view format, const A&... args) {
    if constexpr (sizeof...(A) == 0) {
        return FormatList(format, std::span<const FormatArg>());
    } else {
        const FormatArg list[] = {FormatArg(args)...};
        return FormatList(format, std::span<const FormatArg>(list, sizeof...(A)));
    }
}

// A value's text with a format, like x.ToString("F2") ("" = the default text).
template <class T>
    requires std::is_constructible_v<FormatArg, const T&>
std::string ToString(const T& value, std::string_view format = {}) {
    return FormatArg(value).ToString(format);
}

} // namespace Zemble
