#pragma once
// One value that crosses the bridge to Java: an argument, a result or a proxy callback argument.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

namespace Zemble::Android {

class JavaObject;
class JavaProxy;

// Java types of the bridge. `Void` is only a result type; `Null` is the type of a Java null
// (an absent text, object or proxy).
enum class JavaType { Void, Null, Boolean, Int, Long, Float, Double, String, Object, Proxy };

const char* JavaTypeName(JavaType type);
// Whether a value of type `value` may stand where the Java code declares `declared`.
bool JavaTypeAccepts(JavaType declared, JavaType value);

class JavaValue {
public:
    JavaValue() = default;                  // Java null
    JavaValue(std::nullptr_t) {}            // Java null
    JavaValue(bool v) : value_(v) {}
    JavaValue(std::int32_t v) : value_(v) {}
    JavaValue(std::int64_t v) : value_(v) {}
    JavaValue(float v) : value_(v) {}
    JavaValue(double v) : value_(v) {}
    JavaValue(const char* v);               // a null pointer is a Java null
    JavaValue(std::string v) : value_(std::move(v)) {}
    JavaValue(std::string_view v) : value_(std::string(v)) {}
    JavaValue(const std::optional<std::string>& v);
    JavaValue(const JavaObject& object);    // a null handle is a Java null
    JavaValue(std::shared_ptr<JavaProxy> proxy);
    template <class P, class = std::enable_if_t<std::is_base_of_v<JavaProxy, P> && !std::is_same_v<P, JavaProxy>>>
    JavaValue(std::shared_ptr<P> proxy) : JavaValue(std::shared_ptr<JavaProxy>(std::move(proxy))) {}

    JavaType Type() const;
    bool IsNull() const { return Type() == JavaType::Null; }

    // Reads the value as T; a value of another type raises JavaException. A Java null reads
    // as std::nullopt, a null object handle or a null proxy; `std::string` reads a null as "".
    template <class T> T As() const;

    // The value of `type` that Java code answers when it has nothing better: false, 0, null.
    static JavaValue DefaultOf(JavaType type);

    // Short text for logs and test messages: 42, 42L, 1.5f, "text", null, object ids.
    std::string Describe() const;

    bool operator==(const JavaValue& other) const;

private:
    std::variant<std::monostate, bool, std::int32_t, std::int64_t, float, double, std::string,
                 std::shared_ptr<const JavaObject>, std::shared_ptr<JavaProxy>>
        value_;
};

template <> bool JavaValue::As<bool>() const;
template <> std::int32_t JavaValue::As<std::int32_t>() const;
template <> std::int64_t JavaValue::As<std::int64_t>() const;
template <> float JavaValue::As<float>() const;
template <> double JavaValue::As<double>() const;
template <> std::string JavaValue::As<std::string>() const;
template <> std::optional<std::string> JavaValue::As<std::optional<std::string>>() const;
template <> JavaObject JavaValue::As<JavaObject>() const;
template <> std::shared_ptr<JavaProxy> JavaValue::As<std::shared_ptr<JavaProxy>>() const;
template <> JavaValue JavaValue::As<JavaValue>() const;

// The Java type that stands for the host type T, as an argument or a result.
template <class T> struct JavaTypeOf;
template <> struct JavaTypeOf<void> { static constexpr JavaType value = JavaType::Void; };
template <> struct JavaTypeOf<bool> { static constexpr JavaType value = JavaType::Boolean; };
template <> struct JavaTypeOf<std::int32_t> { static constexpr JavaType value = JavaType::Int; };
template <> struct JavaTypeOf<std::int64_t> { static constexpr JavaType value = JavaType::Long; };
template <> struct JavaTypeOf<float> { static constexpr JavaType value = JavaType::Float; };
template <> struct JavaTypeOf<double> { static constexpr JavaType value = JavaType::Double; };
template <> struct JavaTypeOf<std::string> { static constexpr JavaType value = JavaType::String; };
template <> struct JavaTypeOf<std::optional<std::string>> { static constexpr JavaType value = JavaType::String; };
template <> struct JavaTypeOf<JavaObject> { static constexpr JavaType value = JavaType::Object; };
template <> struct JavaTypeOf<std::shared_ptr<JavaProxy>> { static constexpr JavaType value = JavaType::Proxy; };

using JavaArgs = std::vector<JavaValue>;

} // namespace Zemble::Android
