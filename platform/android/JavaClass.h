#pragma once
// Handle of a Java class, opened by its full name. Opening a class that does not exist raises
// JavaException; the handle then does not exist either.
#include <memory>
#include <string>

#include "platform/android/JavaObject.h"
#include "platform/android/JavaRuntime.h"
#include "platform/android/JavaValue.h"

namespace Zemble::Android {

class JavaClass {
public:
    explicit JavaClass(std::string className);

    const std::string& Name() const { return className_; }
    // False once the runtime that opened the class is no longer the current one.
    bool IsValid() const;

    // Static call with typed arguments; see JavaObject::Call for the result types.
    template <class R = void, class... A>
    R CallStatic(const std::string& method, A&&... args) const {
        JavaValue result = CallStaticWith(method, JavaTypeOf<R>::value, JavaArgs{JavaValue(std::forward<A>(args))...});
        if constexpr (!std::is_void_v<R>) return result.template As<R>();
    }
    JavaValue CallStaticWith(const std::string& method, JavaType returnType, const JavaArgs& args) const;

    // A static field's value, typed as for call results.
    template <class R>
    R GetStatic(const std::string& field) const {
        return GetStaticWith(field, JavaTypeOf<R>::value).template As<R>();
    }
    JavaValue GetStaticWith(const std::string& field, JavaType type) const;

    // A new object of this class ("new C(args)").
    template <class... A>
    JavaObject New(A&&... args) const {
        return NewWith(JavaArgs{JavaValue(std::forward<A>(args))...});
    }
    JavaObject NewWith(const JavaArgs& args) const;

private:
    std::weak_ptr<JavaRuntime> runtime_;
    std::string className_;
};

} // namespace Zemble::Android
