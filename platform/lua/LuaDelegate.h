#pragma once
// Lua functions behind host delegates.
//  - LuaDelegate: the base of every adapter (the target of a Lua-backed delegate): the function
//    reference, the self table (self form) and equality by the two references.
//  - LuaDelegateOf<R(A...)>: the generic adapter whose Call runs the protected-call protocol.
//  - DelegateTraits<D>: the per-type slots (creator, type check, push) that the delegate factory
//    installs; the layer's defaults serve std::function types and any D constructible from a
//    callable.
//  - DelegateStackTraits<D>: how a delegate type crosses the stack through those slots; the
//    layer uses it for std::function<Sig>, and a delegate type opts in by specialising
//    StackTraits<D> as DelegateStackTraits<D>.
#include <lua.hpp>

#include <concepts>
#include <cstdint>
#include <functional>
#include <typeinfo>
#include <type_traits>
#include <memory>
#include <utility>

#include "platform/engine/base/Delegate.h"
#include "platform/engine/base/NamedDelegate.h"
#include "platform/engine/core/ScriptCallScope.h"
#include "platform/lua/Bridge.h"
#include "platform/lua/DelegateConstructorPolicy.h"
#include "platform/lua/HostObjects.h"
#include "platform/lua/LuaRef.h"

namespace ZLua {

class LuaDelegate {
public:
    LuaDelegate(std::shared_ptr<LuaFunction> function, std::shared_ptr<LuaTable> self, bool withSelf)
        : function_(std::move(function)), self_(std::move(self)), withSelf_(withSelf) {}
    virtual ~LuaDelegate() = default;

    // The host call bound to this adapter, kept so that further delegates can be made over it.
    std::shared_ptr<const void> boundMethod;

    const std::shared_ptr<LuaFunction>& Function() const { return function_; }
    const std::shared_ptr<LuaTable>& Self() const { return self_; }
    bool WithSelf() const { return withSelf_; }
    // No live function and no live self table.
    bool IsNone() const;
    // Clears the bound method and gives up the references: the function's is disposed when at
    // most one other holder counts on it, the self table's when none does. Later calls fail
    // with a null reference.
    void Release();

    // Same function and same self table (released ones count as absent).
    bool Equals(const LuaDelegate& other) const;

protected:
    // Begins a call: the function, then the self table in the self form.
    LuaFunction& Begin();

    // Held for the length of a call: a Release from inside the call (the Lua function dropping
    // its own delegate) keeps the function object until the outermost call has ended, so the
    // call can end on it. Cheaper than a shared copy of the function on every call; calls
    // into Lua run on the main thread only.
    class CallScope {
    public:
        explicit CallScope(LuaDelegate& delegate) : delegate_(delegate) { ++delegate_.running_; }
        ~CallScope() {
            // Only a call that released its function has one to drop: kept out of line.
            if (--delegate_.running_ == 0 && delegate_.retired_) delegate_.DropRetired();
        }
        CallScope(const CallScope&) = delete;
        CallScope& operator=(const CallScope&) = delete;

    private:
        LuaDelegate& delegate_;
    };

private:
    void DropRetired();

    std::shared_ptr<LuaFunction> function_;
    std::shared_ptr<LuaTable> self_;
    bool withSelf_ = false;
    int running_ = 0;                       // calls in progress
    std::shared_ptr<LuaFunction> retired_;  // released during a call, dropped when it ends
};

template <class Sig>
class LuaDelegateOf;

template <class R, class... A>
class LuaDelegateOf<R(A...)> : public LuaDelegate {
public:
    using LuaDelegate::LuaDelegate;
    R Call(const A&... args) {
        // Held to the end of the call, which still touches the function.
        Zemble::ScriptCallScope call;
        LuaFunction& fn = Begin();
        (fn.Push(args), ...);
        fn.PCall();
        if constexpr (std::is_void_v<R>) {
            fn.EndPCall();
        } else {
            R result = fn.template Check<R>();
            fn.EndPCall();
            return result;
        }
    }
};

template <class D>
struct DelegateTraits {
    using Creator = std::function<D(std::shared_ptr<LuaFunction>, std::shared_ptr<LuaTable>, bool)>;
    // Installed per Lua-state start by the delegate factory; empty slots use the defaults below.
    static inline Creator creator;
    static inline std::function<bool(lua_State*, int)> check;
    static inline std::function<void(lua_State*, const D&)> push;
};

namespace detail {
template <class D>
struct DelegateSignature;
template <class R, class... A>
struct DelegateSignature<std::function<R(A...)>> {
    using type = R(A...);
    // The shared do-nothing delegate: ignores its arguments, returns the zero value.
    static const std::function<R(A...)>& Empty() {
        static const std::function<R(A...)> empty = [](const A&...) -> R {
            if constexpr (!std::is_void_v<R>) return R{};
        };
        return empty;
    }
    template <class Adapter>
    static std::function<R(A...)> Make(const std::shared_ptr<Adapter>& adapter) {
        return [adapter](const A&... args) -> R { return adapter->Call(args...); };
    }
};
// Engine delegates have identity: the function's reference number and the self table's, so
// the same Lua function (and self table) makes equal delegates and removal finds them.
template <class R, class... A>
struct DelegateSignature<Zemble::Delegate<R(A...)>> {
    using type = R(A...);
    static const Zemble::Delegate<R(A...)>& Empty() {
        static const Zemble::Delegate<R(A...)> empty([](A...) -> R {
            if constexpr (!std::is_void_v<R>) return R{};
        });
        return empty;
    }
    template <class Adapter>
    static Zemble::Delegate<R(A...)> Make(const std::shared_ptr<Adapter>& adapter) {
        auto key = reinterpret_cast<const void*>(static_cast<intptr_t>(adapter->Function()->Reference()));
        auto self = reinterpret_cast<const void*>(static_cast<intptr_t>(adapter->Self() ? adapter->Self()->Reference() : 0));
        return Zemble::Delegate<R(A...)>::FromIdentity(
            Zemble::DelegateIdentity::Key(key, self, &typeid(LuaDelegate)),
            [adapter](A... args) -> R { return adapter->Call(args...); }, adapter);
    }
};

void PushDelegateBox(lua_State* L, ClassInfo& cls, std::shared_ptr<void> copy, void* pointer);

// The std::function of a delegate type's signature.
template <class D>
struct FunctionOf;
template <class Sig>
struct FunctionOf<std::function<Sig>> {
    using type = std::function<Sig>;
};
template <class Sig>
struct FunctionOf<Zemble::Delegate<Sig>> {
    using type = std::function<Sig>;
};
template <class Tag, class Sig>
struct FunctionOf<Zemble::NamedDelegate<Tag, Sig>> {
    using type = std::function<Sig>;
};
template <class D>
constexpr bool kIsFunction = false;
template <class Sig>
constexpr bool kIsFunction<std::function<Sig>> = true;
} // namespace detail

template <class D>
struct DelegateStackTraits {
    // The default creator: a generic adapter called through a D made from a callable.
    // The default creator: a generic adapter called through a D made from a callable. The
    // state's weak record gives a live function (and self table) one adapter for all its delegates.
    static D DefaultCreate(std::shared_ptr<LuaFunction> fn, std::shared_ptr<LuaTable> self, bool withSelf) {
        if constexpr (requires { typename detail::DelegateSignature<D>::type; }) {
            using Sig = typename detail::DelegateSignature<D>::type;
            if (!fn || fn->Reference() <= 0) return detail::DelegateSignature<D>::Empty();
            LuaState* state = fn->State();
            int selfRef = withSelf ? (self ? self->Reference() : 0) : -1;
            if (state) {
                if (auto found = std::dynamic_pointer_cast<LuaDelegateOf<Sig>>(state->FindDelegate(fn->Reference(), selfRef))) {
                    return detail::DelegateSignature<D>::Make(found);
                }
            }
            int fnRef = fn->Reference();
            auto adapter = std::make_shared<LuaDelegateOf<Sig>>(std::move(fn), std::move(self), withSelf);
            if (state) state->RecordDelegate(fnRef, selfRef, adapter);
            return detail::DelegateSignature<D>::Make(adapter);
        } else {
            throw LuaException("Delegate " + DisplayNameOf<D>() + " not register");
        }
    }
    static D Create(std::shared_ptr<LuaFunction> fn, std::shared_ptr<LuaTable> self, bool withSelf) {
        if (DelegateTraits<D>::creator) return DelegateTraits<D>::creator(std::move(fn), std::move(self), withSelf);
        return DefaultCreate(std::move(fn), std::move(self), withSelf);
    }
    // A Lua function becomes a new delegate; a host delegate of D is that delegate (a plain
    // std::function takes a copy of any delegate of its signature); nil is none.
    static D Check(lua_State* L, int i) {
        int t = lua_type(L, i);
        if (t == LUA_TNIL || t == LUA_TNONE) return D();
        if (t == LUA_TFUNCTION) return Create(std::make_shared<LuaFunction>(L, i), nullptr, false);
        ObjectBox* box = LuaStack::ToBox(L, i);
        if (!box) LuaStack::ThrowTypeError(L, i, DisplayNameOf<D>());
        if (box->cls->type != TypeIdOf<D>()) {
            // A callback parameter (a plain std::function) takes any delegate of its signature.
            if constexpr (detail::kIsFunction<D>) {
                if (box->Object() && box->cls->toFunction && box->cls->delegateFunction == TypeIdOf<D>()) {
                    D out;
                    box->cls->toFunction(box->Object(), &out);
                    return out;
                }
            }
            throw InvalidCastException("Specified cast is not valid.");
        }
        return *static_cast<D*>(box->Object());
    }
    static D Get(lua_State* L, int i) { return Check(L, i); }
    // Overload choice: the installed check, else the layer's delegate-type test.
    static bool Test(lua_State* L, int i) {
        if (DelegateTraits<D>::check) return DelegateTraits<D>::check(L, i);
        return TypeTest(L, i);
    }
    // The delegate-type test: nil, or a host value whose object is gone or is exactly a D (for
    // a plain std::function, any delegate of its signature); never a plain Lua function.
    static bool TypeTest(lua_State* L, int i) {
        int t = lua_type(L, i);
        if (t == LUA_TNIL) return true;
        ObjectBox* box = LuaStack::ToBox(L, i);
        if (!box) return false;
        if (!box->Object() || box->cls->type == TypeIdOf<D>()) return true;
        if constexpr (detail::kIsFunction<D>) return box->cls->toFunction && box->cls->delegateFunction == TypeIdOf<D>();
        return false;
    }
    // None is nil; any other delegate a host value with the one delegate metatable.
    static void Push(lua_State* L, const D& d) {
        if (DelegateTraits<D>::push) {
            DelegateTraits<D>::push(L, d);
            return;
        }
        PushDefault(L, d);
    }
    static void PushDefault(lua_State* L, const D& d) {
        if (!d) {
            lua_pushnil(L);
            return;
        }
        LuaState* state = LuaState::Get(L);
        ClassInfo& cls = HostObjects::ClassOf<D>(*state);
        if constexpr (requires(const D& a) { { a == a } -> std::convertible_to<bool>; })
            cls.delegateEquals = [](const void* a, const void* b) { return *static_cast<const D*>(a) == *static_cast<const D*>(b); };
        if constexpr (requires(const D& a) { D::Combine(a, a); D::Remove(a, a); }) {
            cls.delegateAdd = &Guarded<&DelegateStackTraits::Add>;
            cls.delegateSub = &Guarded<&DelegateStackTraits::Sub>;
        }
        if constexpr (requires { typename detail::FunctionOf<D>::type; }) {
            using F = typename detail::FunctionOf<D>::type;
            cls.delegateFunction = TypeIdOf<F>();
            cls.toFunction = [](const void* delegate, void* out) { *static_cast<F*>(out) = *static_cast<const D*>(delegate); };
        }
        auto copy = std::make_shared<D>(d);
        void* pointer = copy.get();
        detail::PushDelegateBox(L, cls, std::move(copy), pointer);
    }
    // d + f: the delegate with f's delegate appended; d - f: without the last entry equal to it.
    static int Add(lua_State* L) {
        D result = D::Combine(Check(L, 1), Check(L, 2));
        Push(L, result);
        return 1;
    }
    static int Sub(lua_State* L) {
        D result = D::Remove(Check(L, 1), Check(L, 2));
        Push(L, result);
        return 1;
    }
    // A delegate from a function (and a self table when there are two or more values) at
    // positions 1 and 2, as the Lua delegate constructors make them.
    static D FromConstructorArgs(lua_State* L) {
        int n = lua_gettop(L);
        LuaStack::CheckFunctionOrNil(L, 1);
        if (lua_type(L, 1) == LUA_TNONE || (kConstructorNeedsFunction<D> && lua_isnil(L, 1))) LuaStack::ThrowTypeError(L, 1, "function");
        auto fn = lua_isfunction(L, 1) ? std::make_shared<LuaFunction>(L, 1) : nullptr;
        if (n == 1) return Create(std::move(fn), nullptr, false);
        LuaStack::CheckTableOrNil(L, 2);
        auto self = lua_istable(L, 2) ? std::make_shared<LuaTable>(L, 2) : nullptr;
        return Create(std::move(fn), std::move(self), true);
    }
};

template <class Sig>
struct StackTraits<std::function<Sig>> : DelegateStackTraits<std::function<Sig>> {};
template <class Sig>
struct StackTraits<Zemble::Delegate<Sig>> : DelegateStackTraits<Zemble::Delegate<Sig>> {};
// Named delegate types cross like delegates, each as its own type.
template <class Tag, class Sig>
struct StackTraits<Zemble::NamedDelegate<Tag, Sig>> : DelegateStackTraits<Zemble::NamedDelegate<Tag, Sig>> {};

// The bridge of a Lua delegate constructor for D: Delegate(fn) or Delegate(fn, self).
template <class D>
int DelegateConstructor(lua_State* L) {
    D d = DelegateStackTraits<D>::FromConstructorArgs(L);
    StackTraits<D>::Push(L, d);
    return 1;
}

} // namespace ZLua
