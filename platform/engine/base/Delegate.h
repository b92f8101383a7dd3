#pragma once
// Delegates: callables with identity, and multicast like the engine's scripting runtime.
//
// A delegate holds an invocation list of entries. Each entry has a call and an identity:
//  - a free function: the function itself;
//  - a member function with its target object: the method and the target's address;
//  - a callable (lambda) with an explicit key: the key (and, optionally, a target address);
//  - a callable without key: the instance, so copies of that delegate compare equal and
//    two delegates made from the same lambda expression separately do not.
// Two delegates are equal when their invocation lists have equal identities in the same order.
// A member function on an engine object (a Zemble::Object) is skipped once that object is
// destroyed: the entry watches the object's life cell, so a handler can outlive its target.
// Delegates are values: Combine and Remove return new delegates and never change their operands.
// Copying a delegate is cheap (the invocation list is shared).
#include <array>
#include <cstddef>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "platform/engine/base/Errors.h"

namespace Zemble {

class Object;

// What makes one delegate entry the same as another.
class DelegateIdentity {
public:
    DelegateIdentity() = default;

    template <class Method>
    static DelegateIdentity Of(Method method, const void* target, const std::type_info* targetType) {
        static_assert(sizeof(Method) <= kMethodBytes, "method pointer too large");
        DelegateIdentity id;
        id.methodType_ = &typeid(Method);
        std::memcpy(id.method_.data(), &method, sizeof(Method));
        id.target_ = target;
        id.targetType_ = targetType;
        return id;
    }
    // A key chosen by the caller (for example a Lua function reference); the target is optional.
    static DelegateIdentity Key(const void* key, const void* target = nullptr,
                                const std::type_info* targetType = nullptr) {
        return Of(key, target, targetType);
    }

    const void* Target() const { return target_; }
    const std::type_info* TargetType() const { return targetType_; }
    bool HasMethod() const { return methodType_ != nullptr; }

    friend bool operator==(const DelegateIdentity& a, const DelegateIdentity& b) {
        if (a.target_ != b.target_) return false;
        if ((a.methodType_ == nullptr) != (b.methodType_ == nullptr)) return false;
        if (a.methodType_ && *a.methodType_ != *b.methodType_) return false;
        return a.method_ == b.method_;
    }

private:
    static constexpr std::size_t kMethodBytes = 2 * sizeof(void*);
    const std::type_info* methodType_ = nullptr;
    std::array<unsigned char, kMethodBytes> method_{};
    const void* target_ = nullptr;
    const std::type_info* targetType_ = nullptr;
};

template <class Signature>
class Delegate;

template <class R, class... Args>
class Delegate<R(Args...)> {
public:
    using Function = std::function<R(Args...)>;

    // One entry of the invocation list.
    struct Entry {
        std::shared_ptr<const Function> call;
        DelegateIdentity identity;
        std::shared_ptr<void> keepAlive; // a target held by the delegate (shared targets only)
        friend bool operator==(const Entry& a, const Entry& b) { return a.identity == b.identity; }
    };

    // The null delegate.
    Delegate() = default;
    Delegate(std::nullptr_t) {}

    // A free function; delegates of the same function compare equal.
    Delegate(R (*function)(Args...)) {
        if (!function) return;
        Add(std::make_shared<const Function>(function), DelegateIdentity::Of(function, nullptr, nullptr), nullptr);
    }

    // A free function of a compatible signature (for example taking a copy where the delegate
    // passes a reference); the function is still the identity.
    template <class F>
        requires(std::is_pointer_v<F> && std::is_function_v<std::remove_pointer_t<F>> &&
                 !std::is_same_v<F, R (*)(Args...)> && std::is_invocable_r_v<R, F, Args...>)
    Delegate(F function) {
        if (!function) return;
        Add(std::make_shared<const Function>(function), DelegateIdentity::Of(function, nullptr, nullptr), nullptr);
    }

    // A callable without an explicit key: identity is this instance (and its copies). An empty
    // std::function makes the null delegate.
    template <class F, class = std::enable_if_t<!std::is_function_v<std::remove_reference_t<F>> &&
                                                !std::is_pointer_v<std::decay_t<F>> &&
                                                !std::is_base_of_v<Delegate, std::decay_t<F>> &&
                                                !std::is_same_v<std::decay_t<F>, std::nullptr_t> &&
                                                std::is_invocable_r_v<R, F&, Args...>>>
    Delegate(F&& callable) {
        if constexpr (std::is_constructible_v<bool, F&>) {
            if (!static_cast<bool>(callable)) return;
        }
        auto call = std::make_shared<const Function>(std::forward<F>(callable));
        const void* self = call.get();
        Add(std::move(call), DelegateIdentity::Key(self, self, nullptr), nullptr);
    }

    // A callable whose identity is the given key (and optional target).
    template <class F>
    static Delegate FromKey(const void* key, F&& callable, const void* target = nullptr) {
        Delegate d;
        d.Add(std::make_shared<const Function>(std::forward<F>(callable)), DelegateIdentity::Key(key, target), nullptr);
        return d;
    }

    // A callable with a full identity (used by bridges that record their own target type).
    template <class F>
    static Delegate FromIdentity(const DelegateIdentity& identity, F&& callable,
                                 std::shared_ptr<void> keepAlive = nullptr) {
        Delegate d;
        d.Add(std::make_shared<const Function>(std::forward<F>(callable)), identity, std::move(keepAlive));
        return d;
    }

    // A member function on a target the caller keeps alive; an engine object target may die
    // first, and the entry then does nothing.
    template <class T, class M>
    static Delegate FromMember(T* target, M method) {
        if (!target) throw ArgumentNullException("Delegate target is null");
        Delegate d;
        d.Add(std::make_shared<const Function>(MemberCall(target, method)),
              DelegateIdentity::Of(method, static_cast<const void*>(target), &typeid(T)), nullptr);
        return d;
    }

    // A member function on a shared target that the delegate keeps alive.
    template <class T, class M>
    static Delegate FromMember(std::shared_ptr<T> target, M method) {
        if (!target) throw ArgumentNullException("Delegate target is null");
        T* raw = target.get();
        Delegate d;
        d.Add(std::make_shared<const Function>(MemberCall(raw, method)),
              DelegateIdentity::Of(method, static_cast<const void*>(raw), &typeid(T)),
              std::static_pointer_cast<void>(std::const_pointer_cast<std::remove_const_t<T>>(target)));
        return d;
    }

    bool IsNull() const { return !list_; }
    explicit operator bool() const { return static_cast<bool>(list_); }
    std::size_t Count() const { return list_ ? list_->size() : 0; }
    const std::vector<Entry>& InvocationList() const {
        static const std::vector<Entry> none;
        return list_ ? *list_ : none;
    }

    // The target of the last entry (the delegate's target), or null.
    const void* Target() const { return list_ ? list_->back().identity.Target() : nullptr; }
    // The last entry's target when it was registered with type T, else null.
    template <class T>
    T* TargetAs() const {
        if (!list_) return nullptr;
        const auto& id = list_->back().identity;
        if (!id.TargetType() || *id.TargetType() != typeid(T)) return nullptr;
        return static_cast<T*>(const_cast<void*>(id.Target()));
    }

    // Calls every entry in order and returns the last result. A null delegate raises
    // NullReferenceException. The list is fixed for the call even if a callee reassigns
    // the delegate.
    R Invoke(Args... args) const {
        std::shared_ptr<const std::vector<Entry>> list = list_;
        if (!list) throw NullReferenceException("Object reference not set to an instance of an object (null delegate invoked)");
        for (std::size_t i = 0; i + 1 < list->size(); ++i) (*(*list)[i].call)(args...);
        return (*list->back().call)(std::forward<Args>(args)...);
    }
    R operator()(Args... args) const { return Invoke(std::forward<Args>(args)...); }

    // a followed by b; either may be null.
    static Delegate Combine(const Delegate& a, const Delegate& b) {
        if (a.IsNull()) return b;
        if (b.IsNull()) return a;
        std::vector<Entry> list = *a.list_;
        list.insert(list.end(), b.list_->begin(), b.list_->end());
        return Delegate(std::move(list));
    }

    // a without the last occurrence of b's invocation list (as a contiguous run); a when b
    // does not occur; null when nothing remains.
    static Delegate Remove(const Delegate& a, const Delegate& b) {
        if (a.IsNull() || b.IsNull()) return a;
        const auto& list = *a.list_;
        const auto& sub = *b.list_;
        if (sub.size() > list.size()) return a;
        for (std::size_t start = list.size() - sub.size() + 1; start-- > 0;) {
            bool match = true;
            for (std::size_t k = 0; k < sub.size() && match; ++k) match = list[start + k] == sub[k];
            if (!match) continue;
            std::vector<Entry> rest;
            rest.reserve(list.size() - sub.size());
            rest.insert(rest.end(), list.begin(), list.begin() + static_cast<std::ptrdiff_t>(start));
            rest.insert(rest.end(), list.begin() + static_cast<std::ptrdiff_t>(start + sub.size()), list.end());
            return Delegate(std::move(rest));
        }
        return a;
    }

    // a without any entry of b's list.
    static Delegate RemoveAll(const Delegate& a, const Delegate& b) {
        Delegate d = a;
        for (;;) {
            Delegate next = Remove(d, b);
            if (next.Count() == d.Count()) return d;
            d = std::move(next);
        }
    }

    // Removes the entry at a position of the invocation list (for bridges that match by target).
    Delegate WithoutEntry(std::size_t index) const {
        if (index >= Count()) return *this;
        std::vector<Entry> rest = *list_;
        rest.erase(rest.begin() + static_cast<std::ptrdiff_t>(index));
        return Delegate(std::move(rest));
    }
    // A single-entry delegate of one entry of the list.
    static Delegate FromEntry(const Entry& entry) { return Delegate(std::vector<Entry>{entry}); }

    Delegate& operator+=(const Delegate& other) { return *this = Combine(*this, other); }
    Delegate& operator-=(const Delegate& other) { return *this = Remove(*this, other); }
    friend Delegate operator+(const Delegate& a, const Delegate& b) { return Combine(a, b); }
    friend Delegate operator-(const Delegate& a, const Delegate& b) { return Remove(a, b); }

    friend bool operator==(const Delegate& a, const Delegate& b) {
        if (a.list_ == b.list_) return true;
        if (!a.list_ || !b.list_) return false;
        return *a.list_ == *b.list_;
    }
    friend bool operator==(const Delegate& a, std::nullptr_t) { return a.IsNull(); }

private:
    explicit Delegate(std::vector<Entry>&& list) {
        if (!list.empty()) list_ = std::make_shared<const std::vector<Entry>>(std::move(list));
    }

    void Add(std::shared_ptr<const Function> call, const DelegateIdentity& identity, std::shared_ptr<void> keepAlive) {
        std::vector<Entry> list = list_ ? *list_ : std::vector<Entry>{};
        list.push_back(Entry{std::move(call), identity, std::move(keepAlive)});
        list_ = std::make_shared<const std::vector<Entry>>(std::move(list));
    }

    template <class T, class M>
    static auto MemberCall(T* target, M method) {
        if constexpr (std::is_base_of_v<Object, std::remove_cv_t<T>>) {
            // The cell the object clears when it dies (shared with every Ref to it): a handler
            // called after an earlier one destroyed its target does nothing.
            using Base = std::conditional_t<std::is_same_v<T, T>, const Object, T>;  // Object is complete here
            const auto& life = static_cast<Base*>(target)->life();
            std::shared_ptr<Object* const> cell(life, &life->object);
            return [target, method, cell = std::move(cell)](Args... args) -> R {
                if (!*cell) return DeadTargetResult();
                return std::invoke(method, target, std::forward<Args>(args)...);
            };
        } else {
            return [target, method](Args... args) -> R { return std::invoke(method, target, std::forward<Args>(args)...); };
        }
    }

    // What a call to a destroyed target gives: nothing, or a default value.
    static R DeadTargetResult() {
        if constexpr (std::is_void_v<R>) {
            return;
        } else if constexpr (std::is_default_constructible_v<R>) {
            return R{};
        } else {
            throw MissingReferenceException("The target of the delegate has been destroyed.");
        }
    }

    // Shared and never changed once made, so copies are cheap and a running call is stable.
    std::shared_ptr<const std::vector<Entry>> list_;
};

// The engine's common no-result callback.
using Action = Delegate<void()>;

} // namespace Zemble
