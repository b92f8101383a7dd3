/*
 * Opens a Java class through the current runtime and sends static calls, static field reads and
 * constructions to it by class name. The handle holds no reference to the class itself, only the
 * name and a weak pointer to the runtime. Each operation therefore locks that pointer and compares
 * it with the current runtime first; once another runtime has taken over, it throws JavaException
 * instead of reaching the old one.
 */
#include "platform/android/JavaClass.h"

#include "platform/android/JavaException.h"

namespace Zemble::Android {

JavaClass::JavaClass(std::string className) : className_(std::move(className)) {
    auto runtime = JavaRuntime::Current();
    // Throws for an unknown class, before runtime_ is set. It reads className_ because the
    // parameter has already been moved from.
    runtime->FindClass(className_);
    runtime_ = runtime;
}

bool JavaClass::IsValid() const {
    auto runtime = runtime_.lock();
    return runtime && runtime == JavaRuntime::Current();
}

JavaValue JavaClass::CallStaticWith(const std::string& method, JavaType returnType, const JavaArgs& args) const {
    auto runtime = runtime_.lock();
    if (!runtime || runtime != JavaRuntime::Current())
        throw JavaException("Static call of " + method + " on a stale handle of " + className_ +
                            ": its Java runtime is no longer the current one");
    return runtime->CallStatic(className_, method, returnType, args);
}

JavaValue JavaClass::GetStaticWith(const std::string& field, JavaType type) const {
    auto runtime = runtime_.lock();
    if (!runtime || runtime != JavaRuntime::Current())
        throw JavaException("Static field " + field + " on a stale handle of " + className_ +
                            ": its Java runtime is no longer the current one");
    return runtime->GetStaticField(className_, field, type);
}

JavaObject JavaClass::NewWith(const JavaArgs& args) const {
    auto runtime = runtime_.lock();
    if (!runtime || runtime != JavaRuntime::Current())
        throw JavaException("Construction of " + className_ + " on a stale handle: its Java runtime is no longer the current one");
    return runtime->Construct(className_, args);
}

} // namespace Zemble::Android
