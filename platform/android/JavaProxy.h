#pragma once
// A host object that Java sees as an implementation of a Java interface. Java calls reach
// Invoke, on whichever Java thread made them, and are delivered by method name and argument
// types to the method registered under that name. Handlers run on that Java thread: they
// should only hand the work over to the main thread.
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "platform/android/JavaException.h"
#include "platform/android/JavaObject.h"
#include "platform/android/JavaValue.h"

namespace Zemble::Android {

class JavaProxy : public std::enable_shared_from_this<JavaProxy> {
public:
    using Handler = std::function<JavaValue(const JavaArgs& args)>;

    explicit JavaProxy(std::string interfaceName);
    virtual ~JavaProxy() = default;
    JavaProxy(const JavaProxy&) = delete;
    JavaProxy& operator=(const JavaProxy&) = delete;

    const std::string& InterfaceName() const { return interfaceName_; }

    // The entry point of the Java side: calls the first registered method whose name matches
    // and whose parameter types accept the arguments. Raises JavaException when none does.
    JavaValue Invoke(const std::string& method, const JavaArgs& args);
    bool HasMethod(const std::string& method, const JavaArgs& args) const;

    // Registers a method with explicit Java parameter types.
    void AddMethod(std::string name, std::vector<JavaType> parameters, Handler handler);

    // Registers a host callable; the Java parameter types follow from its parameter types
    // (bool, int32_t, int64_t, float, double, std::optional<std::string>, std::string, JavaObject).
    template <class... A>
    void AddMethod(std::string name, std::function<void(A...)> fn) {
        AddMethod(std::move(name), std::vector<JavaType>{JavaTypeOf<std::decay_t<A>>::value...},
                  [fn = std::move(fn)](const JavaArgs& args) {
                      CallUnpacked<A...>(fn, args, std::index_sequence_for<A...>{});
                      return JavaValue();
                  });
    }
    // Registers a member function of the proxy class itself: AddMethod("onComplete", &MyListener::OnComplete).
    template <class C, class... A>
    void AddMethod(std::string name, void (C::*member)(A...)) {
        C* self = static_cast<C*>(this);
        AddMethod(std::move(name), std::function<void(A...)>([self, member](A... a) { (self->*member)(std::forward<A>(a)...); }));
    }

private:
    template <class... A, class F, std::size_t... I>
    static void CallUnpacked(const F& fn, const JavaArgs& args, std::index_sequence<I...>) {
        fn(args[I].template As<std::decay_t<A>>()...);
    }

    struct Method {
        std::string name;
        std::vector<JavaType> parameters;
        Handler handler;
    };
    std::shared_ptr<const Method> Find(const std::string& method, const JavaArgs& args) const;

    std::string interfaceName_;
    mutable std::mutex mutex_;
    std::vector<std::shared_ptr<const Method>> methods_;
};

} // namespace Zemble::Android
