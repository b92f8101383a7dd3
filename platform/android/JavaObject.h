#pragma once
// Handle of a Java object. A default-made handle is Java null. Calls go to the runtime that
// made the handle; a handle outlives its runtime only as a stale handle whose calls fail.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/android/JavaRuntime.h"
#include "platform/android/JavaValue.h"

namespace Zemble::Android {

class JavaObject {
public:
    JavaObject() = default;
    JavaObject(std::shared_ptr<JavaRuntime> runtime, std::int64_t id, std::string className);

    bool IsNull() const { return id_ == 0; }
    explicit operator bool() const { return !IsNull(); }
    std::int64_t Id() const { return id_; }
    const std::string& ClassName() const { return className_; }
    // False for a null handle and for a handle whose runtime is no longer the current one.
    bool IsValid() const;

    // Instance call with typed arguments; R is void, bool, int32_t, int64_t, float, double,
    // std::string, std::optional<std::string> or JavaObject.
    template <class R = void, class... A>
    R Call(const std::string& method, A&&... args) const {
        JavaValue result = CallWith(method, JavaTypeOf<R>::value, JavaArgs{JavaValue(std::forward<A>(args))...});
        if constexpr (!std::is_void_v<R>) return result.template As<R>();
    }
    JavaValue CallWith(const std::string& method, JavaType returnType, const JavaArgs& args) const;

    // Field access, typed as for call results.
    template <class R>
    R Get(const std::string& field) const {
        return GetWith(field, JavaTypeOf<R>::value).template As<R>();
    }
    JavaValue GetWith(const std::string& field, JavaType type) const;
    template <class V>
    void Set(const std::string& field, V&& value) const {
        SetWith(field, JavaValue(std::forward<V>(value)));
    }
    void SetWith(const std::string& field, const JavaValue& value) const;

    // Java's toString of the object; a Java null text reads as std::nullopt.
    std::optional<std::string> ToString() const;

    bool operator==(const JavaObject& other) const { return id_ == other.id_ && SameRuntime(other); }

private:
    std::shared_ptr<JavaRuntime> Runtime(const char* what) const;
    bool SameRuntime(const JavaObject& other) const;

    std::weak_ptr<JavaRuntime> runtime_;
    std::int64_t id_ = 0;
    std::string className_;
};

} // namespace Zemble::Android
