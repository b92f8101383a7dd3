/*
 * Sends instance calls, field access and toString to the runtime that made the handle, with the
 * handle itself as the target. They all pass through Runtime(), which rejects null and stale
 * handles and returns a shared pointer that keeps the runtime alive until the call ends.
 */
#include "platform/android/JavaObject.h"

#include "platform/android/JavaException.h"

namespace Zemble::Android {

JavaObject::JavaObject(std::shared_ptr<JavaRuntime> runtime, std::int64_t id, std::string className)
    : runtime_(runtime), id_(id), className_(std::move(className)) {}

bool JavaObject::IsValid() const {
    if (IsNull()) return false;
    auto runtime = runtime_.lock();
    return runtime && runtime == JavaRuntime::Current();
}

std::shared_ptr<JavaRuntime> JavaObject::Runtime(const char* what) const {
    // Null is tested first: a default-made handle also has an empty runtime_, and would otherwise
    // be reported as stale.
    if (IsNull()) throw Zemble::NullReferenceException(std::string(what) + " on a null Java object");
    auto runtime = runtime_.lock();
    if (!runtime || runtime != JavaRuntime::Current())
        throw JavaException(std::string(what) + " on a stale handle of " + className_ +
                            ": its Java runtime is no longer the current one");
    return runtime;
}

JavaValue JavaObject::CallWith(const std::string& method, JavaType returnType, const JavaArgs& args) const {
    return Runtime(("Call of " + method).c_str())->CallMethod(*this, method, returnType, args);
}

JavaValue JavaObject::GetWith(const std::string& field, JavaType type) const {
    return Runtime(("Field " + field).c_str())->GetField(*this, field, type);
}

void JavaObject::SetWith(const std::string& field, const JavaValue& value) const {
    Runtime(("Field " + field).c_str())->SetField(*this, field, value);
}

std::optional<std::string> JavaObject::ToString() const { return Runtime("toString")->ObjectToString(*this); }

bool JavaObject::SameRuntime(const JavaObject& other) const {
    // Compares ownership without locking, so two handles of the same destroyed runtime still
    // match, and so do two default-made handles.
    return !runtime_.owner_before(other.runtime_) && !other.runtime_.owner_before(runtime_);
}

} // namespace Zemble::Android
