/*
 * Delivers Java calls to registered handlers, chosen by name, argument count and argument types.
 * Registration and lookup share methods_ under mutex_, because calls may arrive on other threads
 * than the registering one.
 */
#include "platform/android/JavaProxy.h"

namespace Zemble::Android {

JavaProxy::JavaProxy(std::string interfaceName) : interfaceName_(std::move(interfaceName)) {}

void JavaProxy::AddMethod(std::string name, std::vector<JavaType> parameters, Handler handler) {
    // Held by shared pointer, so a method that Find has returned stays valid when methods_ grows
    // and moves its elements.
    auto method = std::make_shared<const Method>(Method{std::move(name), std::move(parameters), std::move(handler)});
    std::lock_guard lock(mutex_);
    methods_.push_back(std::move(method));
}

std::shared_ptr<const JavaProxy::Method> JavaProxy::Find(const std::string& method, const JavaArgs& args) const {
    std::lock_guard lock(mutex_);
    // Overloads: an exact match (a null fits any reference type) wins over one that needs a
    // text or proxy to be taken as a plain Java object.
    for (bool exact : {true, false}) {
        for (const auto& candidate : methods_) {
            if (candidate->name != method || candidate->parameters.size() != args.size()) continue;
            bool accepts = true;
            for (std::size_t i = 0; i < args.size() && accepts; ++i) {
                JavaType declared = candidate->parameters[i], value = args[i].Type();
                // With f(Object) registered before f(String), a text argument still picks
                // f(String) in the exact pass; with f(Object) alone, the second pass takes it. A
                // null goes to the first overload that has a reference type there.
                accepts = exact ? (declared == value || (value == JavaType::Null && JavaTypeAccepts(declared, value)))
                                : JavaTypeAccepts(declared, value);
            }
            if (accepts) return candidate;
        }
    }
    return nullptr;
}

bool JavaProxy::HasMethod(const std::string& method, const JavaArgs& args) const { return Find(method, args) != nullptr; }

JavaValue JavaProxy::Invoke(const std::string& method, const JavaArgs& args) {
    auto target = Find(method, args);
    if (!target) {
        std::string signature;
        for (const auto& arg : args) signature += (signature.empty() ? "" : ", ") + std::string(JavaTypeName(arg.Type()));
        throw JavaException("No method " + method + "(" + signature + ") in the proxy of " + interfaceName_);
    }
    // Find has released mutex_ by now, so a handler may call AddMethod or Invoke on this same
    // proxy without a deadlock.
    return target->handler(args);
}

} // namespace Zemble::Android
