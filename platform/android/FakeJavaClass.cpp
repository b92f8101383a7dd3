/*
 * Keeps scripted handlers by method name and hands out copies of them to the runtime. Fixed
 * replies and thrown exceptions are wrapped as ordinary handlers, so the runtime needs just one
 * kind of look-up. The mutex is held only while a table is read or changed, never while a handler
 * runs, so a handler may script this same class again.
 */
#include "platform/android/FakeJavaClass.h"

#include "platform/android/JavaException.h"

namespace Zemble::Android {

FakeJavaClass::FakeJavaClass(std::string className) : className_(std::move(className)) {}

FakeJavaClass& FakeJavaClass::OnStatic(const std::string& method, StaticMethod handler) {
    std::lock_guard lock(mutex_);
    // The name is the whole key: a later handler replaces the earlier one, and overloads share a
    // handler that must tell them apart by the arguments.
    statics_[method] = std::move(handler);
    return *this;
}

FakeJavaClass& FakeJavaClass::OnCall(const std::string& method, InstanceMethod handler) {
    std::lock_guard lock(mutex_);
    methods_[method] = std::move(handler);
    return *this;
}

FakeJavaClass& FakeJavaClass::ReplyStatic(const std::string& method, JavaValue reply) {
    // The reply is captured by value, so it outlives this call. OnStatic does the locking; taking
    // the mutex here as well would deadlock.
    return OnStatic(method, [reply](const JavaArgs&) { return reply; });
}

FakeJavaClass& FakeJavaClass::ReplyCall(const std::string& method, JavaValue reply) {
    return OnCall(method, [reply](const JavaObject&, const JavaArgs&) { return reply; });
}

FakeJavaClass& FakeJavaClass::ThrowStatic(const std::string& method, std::string message) {
    // The return type has to be spelled out: a lambda that only throws is deduced as void and
    // would not convert to StaticMethod.
    return OnStatic(method, [message](const JavaArgs&) -> JavaValue { throw JavaException(message); });
}

FakeJavaClass& FakeJavaClass::ThrowCall(const std::string& method, std::string message) {
    return OnCall(method, [message](const JavaObject&, const JavaArgs&) -> JavaValue { throw JavaException(message); });
}

FakeJavaClass& FakeJavaClass::OnToString(ToStringMethod handler) {
    std::lock_guard lock(mutex_);
    toString_ = std::move(handler);
    return *this;
}

FakeJavaClass& FakeJavaClass::SetStrict(bool strict) {
    std::lock_guard lock(mutex_);
    strict_ = strict;
    return *this;
}

std::optional<FakeJavaClass::StaticMethod> FakeJavaClass::FindStatic(const std::string& method) const {
    std::lock_guard lock(mutex_);
    auto it = statics_.find(method);
    if (it == statics_.end()) return std::nullopt;
    // A copy, so a handler that is running stays valid when another thread replaces it.
    return it->second;
}

std::optional<FakeJavaClass::InstanceMethod> FakeJavaClass::FindCall(const std::string& method) const {
    std::lock_guard lock(mutex_);
    auto it = methods_.find(method);
    if (it == methods_.end()) return std::nullopt;
    return it->second;
}

std::optional<FakeJavaClass::ToStringMethod> FakeJavaClass::FindToString() const {
    std::lock_guard lock(mutex_);
    // Empty until OnToString is called, which leaves the text to the runtime.
    return toString_;
}

bool FakeJavaClass::Strict() const {
    std::lock_guard lock(mutex_);
    return strict_;
}

} // namespace Zemble::Android
