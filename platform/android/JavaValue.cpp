/*
 * Converts between host values and the typed values of the bridge, and also names, compares and
 * prints them. The active alternative of value_ serves as the type tag: Type() derives the Java
 * type from it, and description and equality branch on that type. Reads are strict and never
 * convert between number types, so an int result read as int64_t throws. Java null is the empty
 * alternative, and the constructors for pointers, optionals and object handles turn their absent
 * forms into it.
 */
#include "platform/android/JavaValue.h"

#include <charconv>
#include <cstdio>

#include "platform/android/JavaException.h"
#include "platform/android/JavaObject.h"
#include "platform/android/JavaProxy.h"

namespace Zemble::Android {

const char* JavaTypeName(JavaType type) {
    switch (type) {
    case JavaType::Void: return "void";
    case JavaType::Null: return "null";
    case JavaType::Boolean: return "boolean";
    case JavaType::Int: return "int";
    case JavaType::Long: return "long";
    case JavaType::Float: return "float";
    case JavaType::Double: return "double";
    case JavaType::String: return "java.lang.String";
    case JavaType::Object: return "java.lang.Object";
    case JavaType::Proxy: return "proxy";
    }
    return "?";
}

// Only references widen: Object accepts String and Proxy, but String does not accept Object.
// Numbers must match exactly, so an Int does not fit a Long parameter. Null fits String, Object
// and Proxy and no primitive type.
bool JavaTypeAccepts(JavaType declared, JavaType value) {
    if (declared == value) return true;
    bool reference = declared == JavaType::String || declared == JavaType::Object || declared == JavaType::Proxy;
    if (value == JavaType::Null) return reference;
    // A text and a proxy are Java objects too.
    return declared == JavaType::Object && (value == JavaType::String || value == JavaType::Proxy);
}

JavaValue::JavaValue(const char* v) {
    // Building a std::string from a null pointer is undefined, so value_ is left in its empty
    // state, which is Java null.
    if (v) value_ = std::string(v);
}

JavaValue::JavaValue(const std::optional<std::string>& v) {
    if (v) value_ = *v;
}

JavaValue::JavaValue(const JavaObject& object) {
    // The header only forward-declares JavaObject, so the variant holds a copy of the handle
    // behind a shared pointer. Null handles are never stored, which lets As and Describe
    // dereference it unchecked.
    if (!object.IsNull()) value_ = std::make_shared<const JavaObject>(object);
}

JavaValue::JavaValue(std::shared_ptr<JavaProxy> proxy) {
    if (proxy) value_ = std::move(proxy);
}

JavaType JavaValue::Type() const {
    // These numbers follow the order of the alternatives in the declaration of value_. Adding or
    // moving one there means changing them here; index 8, the proxy, takes the default branch.
    switch (value_.index()) {
    case 0: return JavaType::Null;
    case 1: return JavaType::Boolean;
    case 2: return JavaType::Int;
    case 3: return JavaType::Long;
    case 4: return JavaType::Float;
    case 5: return JavaType::Double;
    case 6: return JavaType::String;
    case 7: return JavaType::Object;
    default: return JavaType::Proxy;
    }
}

namespace {
// Being noreturn lets each As specialization end with this call and no return statement.
[[noreturn]] void WrongType(JavaType wanted, const JavaValue& value) {
    throw JavaException(std::string("Java value ") + value.Describe() + " is not of type " + JavaTypeName(wanted));
}
} // namespace

template <> bool JavaValue::As<bool>() const {
    if (auto* v = std::get_if<bool>(&value_)) return *v;
    WrongType(JavaType::Boolean, *this);
}
template <> std::int32_t JavaValue::As<std::int32_t>() const {
    if (auto* v = std::get_if<std::int32_t>(&value_)) return *v;
    WrongType(JavaType::Int, *this);
}
template <> std::int64_t JavaValue::As<std::int64_t>() const {
    if (auto* v = std::get_if<std::int64_t>(&value_)) return *v;
    WrongType(JavaType::Long, *this);
}
template <> float JavaValue::As<float>() const {
    if (auto* v = std::get_if<float>(&value_)) return *v;
    WrongType(JavaType::Float, *this);
}
template <> double JavaValue::As<double>() const {
    if (auto* v = std::get_if<double>(&value_)) return *v;
    WrongType(JavaType::Double, *this);
}
template <> std::optional<std::string> JavaValue::As<std::optional<std::string>>() const {
    // Must come before get_if, which finds no string in a null value and would let it fall through
    // to WrongType.
    if (IsNull()) return std::nullopt;
    if (auto* v = std::get_if<std::string>(&value_)) return *v;
    WrongType(JavaType::String, *this);
}
template <> std::string JavaValue::As<std::string>() const {
    // Null and empty text become the same here; read as std::optional<std::string> to tell them
    // apart.
    return As<std::optional<std::string>>().value_or(std::string());
}
template <> JavaObject JavaValue::As<JavaObject>() const {
    if (IsNull()) return JavaObject();
    if (auto* v = std::get_if<std::shared_ptr<const JavaObject>>(&value_)) return **v;
    WrongType(JavaType::Object, *this);
}
template <> std::shared_ptr<JavaProxy> JavaValue::As<std::shared_ptr<JavaProxy>>() const {
    if (IsNull()) return nullptr;
    if (auto* v = std::get_if<std::shared_ptr<JavaProxy>>(&value_)) return *v;
    WrongType(JavaType::Proxy, *this);
}
template <> JavaValue JavaValue::As<JavaValue>() const { return *this; }

JavaValue JavaValue::DefaultOf(JavaType type) {
    switch (type) {
    case JavaType::Boolean: return JavaValue(false);
    case JavaType::Int: return JavaValue(std::int32_t{0});
    case JavaType::Long: return JavaValue(std::int64_t{0});
    case JavaType::Float: return JavaValue(0.0f);
    case JavaType::Double: return JavaValue(0.0);
    // Void, Null and the reference types all answer Java null.
    default: return JavaValue();
    }
}

namespace {
template <class T> std::string ShortestText(T v) {
    char buffer[64];
    // Without a precision, to_chars writes the shortest text that reads back as the same value, so
    // 0.1f gives 0.1. A whole number loses its point: the double 1.0 prints as 1, just like the
    // int 1. The buffer is larger than the longest such text.
    auto result = std::to_chars(buffer, buffer + sizeof buffer, v);
    return std::string(buffer, result.ptr);
}
} // namespace

std::string JavaValue::Describe() const {
    switch (Type()) {
    case JavaType::Null: return "null";
    case JavaType::Boolean: return std::get<bool>(value_) ? "true" : "false";
    case JavaType::Int: return std::to_string(std::get<std::int32_t>(value_));
    case JavaType::Long: return std::to_string(std::get<std::int64_t>(value_)) + "L";
    case JavaType::Float: return ShortestText(std::get<float>(value_)) + "f";
    case JavaType::Double: return ShortestText(std::get<double>(value_));
    case JavaType::String: return "\"" + std::get<std::string>(value_) + "\"";
    case JavaType::Object: {
        const auto& object = *std::get<std::shared_ptr<const JavaObject>>(value_);
        return object.ClassName() + "#" + std::to_string(object.Id());
    }
    default: return "proxy of " + std::get<std::shared_ptr<JavaProxy>>(value_)->InterfaceName();
    }
}

bool JavaValue::operator==(const JavaValue& other) const {
    if (Type() != other.Type()) return false;
    // Values built separately from one handle hold different copies, so comparing the shared
    // pointers would call them unequal; the handles themselves are compared instead. Proxies are
    // equal only when they are the same proxy object.
    if (Type() == JavaType::Object)
        return *std::get<std::shared_ptr<const JavaObject>>(value_) == *std::get<std::shared_ptr<const JavaObject>>(other.value_);
    return value_ == other.value_;
}

} // namespace Zemble::Android
