#pragma once
// The registration DSL: a binding class states its members table-like and the bridges are
// generated from the host signatures at compile time (plain static functions, no reflection).
//
//   ZLua::ClassBuilder<Takrel::AssetID>(state, "Takrel.AssetID")
//       .Constructors<ZLua::Ctor<>, ZLua::Ctor<std::string, std::string>>()
//       .Method<&AssetID::IsEmpty>("IsEmpty")
//       .Field<&AssetID::BundleName>("BundleName")
//       .ToString()
//       .End();
//
// See platform/lua/README.md for every form, the overload dispatcher and hand-written bridges.
#include <lua.hpp>

#include <algorithm>
#include <cstddef>
#include <memory>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>

#include "platform/engine/base/Event.h"
#include "platform/lua/Bridge.h"
#include "platform/lua/EventToken.h"
#include "platform/lua/HostObjects.h"
#include "platform/lua/Lifecycle.h"
#include "platform/lua/LuaDelegate.h"
#include "platform/lua/LuaRef.h"
#include "platform/lua/LuaState.h"
#include "platform/lua/StackTraits.h"
#include "platform/lua/Variant.h"

namespace ZLua {

// A member name as a template argument (overload dispatchers name themselves in error texts).
template <size_t N>
struct Name {
    char text[N];
    constexpr Name(const char (&s)[N]) { std::copy_n(s, N, text); }
};

// Argument-reading conventions of a family of binding classes. Booleans are strict by default
// (a boolean only); NilAsFalse reads nil as false, as the framework-class bindings expect.
struct StrictBooleans {
    static constexpr bool kNilAsFalse = false;
};
struct NilAsFalse {
    static constexpr bool kNilAsFalse = true;
};

namespace bind {

template <class T>
using Bare = std::remove_cvref_t<T>;
// A non-const lvalue reference parameter is an out parameter: a placeholder in Lua, a result after.
template <class P>
inline constexpr bool kOut = std::is_lvalue_reference_v<P> && !std::is_const_v<std::remove_reference_t<P>>;

template <class F>
struct Callable;
template <class R, class... P>
struct Callable<R (*)(P...)> {
    using Result = R;
    using Params = std::tuple<P...>;
    using Class = void;
    static constexpr bool kMember = false;
};
template <class R, class... P>
struct Callable<R (*)(P...) noexcept> : Callable<R (*)(P...)> {};
template <class R, class C, class... P>
struct Callable<R (C::*)(P...)> {
    using Result = R;
    using Params = std::tuple<P...>;
    using Class = C;
    static constexpr bool kMember = true;
};
template <class R, class C, class... P>
struct Callable<R (C::*)(P...) const> : Callable<R (C::*)(P...)> {};
template <class R, class C, class... P>
struct Callable<R (C::*)(P...) noexcept> : Callable<R (C::*)(P...)> {};
template <class R, class C, class... P>
struct Callable<R (C::*)(P...) const noexcept> : Callable<R (C::*)(P...)> {};

template <class Params>
struct EndsWithRest : std::false_type {};
template <class... P>
    requires(sizeof...(P) > 0)
struct EndsWithRest<std::tuple<P...>>
    : std::is_same<Bare<std::tuple_element_t<sizeof...(P) - 1, std::tuple<P...>>>, RestArgs> {};

template <class P, class Policy = StrictBooleans>
Bare<P> Read(lua_State* L, int pos) {
    if constexpr (kOut<P>) {
        return Bare<P>{};
    } else if constexpr (Policy::kNilAsFalse && std::is_same_v<Bare<P>, bool>) {
        return LuaStack::CheckBooleanOrNil(L, pos);
    } else {
        return StackTraits<Bare<P>>::Check(L, pos);
    }
}

template <class P, class Policy = StrictBooleans>
bool TestArg(lua_State* L, int pos) {
    if constexpr (kOut<P>) {
        return true;
    } else if constexpr (Policy::kNilAsFalse && std::is_same_v<Bare<P>, bool>) {
        return lua_type(L, pos) == LUA_TBOOLEAN || lua_type(L, pos) == LUA_TNIL;
    } else {
        return StackTraits<Bare<P>>::Test(L, pos);
    }
}

template <class T>
void PushValue(lua_State* L, const T& value) {
    if constexpr (std::is_pointer_v<T> && std::is_class_v<std::remove_pointer_t<T>>) {
        StackTraits<std::remove_const_t<std::remove_pointer_t<T>>*>::Push(L, const_cast<std::remove_const_t<std::remove_pointer_t<T>>*>(value));
    } else {
        StackTraits<Bare<T>>::Push(L, value);
    }
}

template <class Params>
struct FirstParam {
    using type = void;
};
template <class P0, class... P>
struct FirstParam<std::tuple<P0, P...>> {
    using type = Bare<P0>;
};
template <class P>
struct PointeeClass {
    using type = void;
};
template <class T>
    requires std::is_class_v<T>
struct PointeeClass<T*> {
    using type = std::remove_cv_t<T>;
};

// A callable as a candidate of a dispatcher (and the body of a fixed-signature bridge).
// kStatic: a free function that takes an object of its class first but is a static member of
// it (Object.Destroy(obj)), where nil is an ordinary argument.
template <auto F, class Policy = StrictBooleans, bool kStatic = false>
struct FnImpl {
    using Sig = Callable<decltype(F)>;
    using R = typename Sig::Result;
    static constexpr int kSelf = Sig::kMember ? 1 : 0;
    static constexpr int kCount = kSelf + static_cast<int>(std::tuple_size_v<typename Sig::Params>);
    // A trailing RestArgs parameter takes any number of values (none included).
    static constexpr bool kRest = EndsWithRest<typename Sig::Params>::value;
    static bool Accepts(int n) { return kRest ? n >= kCount - 1 : n == kCount; }
    // A free function registered on class Self whose first parameter is a pointer to Self (or a
    // base of it) is a member called through a bridge: its first argument is the object, and nil
    // there (a dot call, a nil or destroyed object) is the null-reference error, as for members.
    using FirstObject = typename PointeeClass<typename FirstParam<typename Sig::Params>::type>::type;
    template <class Self>
    static constexpr bool ObjectFirstFor() {
        if constexpr (Sig::kMember || kStatic || std::is_void_v<Self> || std::is_void_v<FirstObject>) return false;
        else return std::is_base_of_v<FirstObject, Self>;
    }

    template <class... P, size_t... I>
    static bool TestImpl([[maybe_unused]] lua_State* L, std::tuple<P...>*, std::index_sequence<I...>) {
        return (TestArg<P, Policy>(L, kSelf + 1 + static_cast<int>(I)) && ...);
    }
    static bool Test(lua_State* L) {
        using Params = typename Sig::Params;
        return TestImpl(L, static_cast<Params*>(nullptr), std::make_index_sequence<std::tuple_size_v<Params>>());
    }

    template <class Self, class... P, size_t... I>
    static int CallImpl(lua_State* L, std::tuple<P...>*, std::index_sequence<I...>) {
        using C = typename Sig::Class;
        [[maybe_unused]] C* self = nullptr;
        if constexpr (Sig::kMember) self = StackTraits<C*>::Check(L, 1);
        // Every argument is read (and so checked) before the host is called.
        std::tuple<Bare<P>...> args{Read<P, Policy>(L, kSelf + 1 + static_cast<int>(I))...};
        if constexpr (Sig::kMember) {
            if (!self) LuaStack::ThrowNullReference();
        } else if constexpr (ObjectFirstFor<Self>()) {
            if (!std::get<0>(args)) LuaStack::ThrowNullReference();
        }
        int pushed = 0;
        if constexpr (std::is_void_v<R>) {
            if constexpr (Sig::kMember) (self->*F)(static_cast<P&&>(std::get<I>(args))...);
            else F(static_cast<P&&>(std::get<I>(args))...);
        } else {
            if constexpr (Sig::kMember) {
                decltype(auto) result = (self->*F)(static_cast<P&&>(std::get<I>(args))...);
                PushValue<Bare<R>>(L, result);
            } else {
                decltype(auto) result = F(static_cast<P&&>(std::get<I>(args))...);
                PushValue<Bare<R>>(L, result);
            }
            pushed = 1;
        }
        // Out parameters follow the result, in parameter order.
        (
            [&] {
                if constexpr (kOut<P>) {
                    PushValue<Bare<P>>(L, std::get<I>(args));
                    ++pushed;
                }
            }(),
            ...);
        return pushed;
    }
    // Self: the class the bridge is registered on (void: a static table).
    template <class Self = void>
    static int Call(lua_State* L) {
        using Params = typename Sig::Params;
        return CallImpl<Self>(L, static_cast<Params*>(nullptr), std::make_index_sequence<std::tuple_size_v<Params>>());
    }
};

template <auto F, class Policy = StrictBooleans, class Self = void, bool kStatic = false>
int FixedBody(lua_State* L) {
    using Impl = FnImpl<F, Policy, kStatic>;
    if (!Impl::Accepts(lua_gettop(L))) LuaStack::ThrowCount(L);
    return Impl::template Call<Self>(L);
}

template <class Cand, class Self = void>
bool TryCandidate(lua_State* L, int n, int sameCount, int& result) {
    if (!Cand::Accepts(n)) return false;
    // A count with one candidate reads with the raising checks; several are told apart by type.
    if (sameCount > 1 && !Cand::Test(L)) return false;
    result = Cand::template Call<Self>(L);
    return true;
}

template <class C>
const std::string& FullName() {
    return DisplayNameOf<C>();
}

template <class C, Name N, class... Cands>
int OverloadBody(lua_State* L) {
    int n = lua_gettop(L);
    int sameCount = ((Cands::Accepts(n) ? 1 : 0) + ... + 0);
    int result = 0;
    if (!(TryCandidate<Cands, C>(L, n, sameCount, result) || ...)) LuaStack::ThrowInvalidMethod(L, FullName<C>(), N.text);
    return result;
}

template <class C, class Policy, class... P>
struct CtorImpl {
    static constexpr int kCount = static_cast<int>(sizeof...(P));
    static bool Accepts(int n) { return n == kCount; }
    template <size_t... I>
    static bool TestImpl([[maybe_unused]] lua_State* L, std::index_sequence<I...>) {
        return (TestArg<P, Policy>(L, 1 + static_cast<int>(I)) && ...);
    }
    static bool Test(lua_State* L) { return TestImpl(L, std::index_sequence_for<P...>()); }
    template <size_t... I>
    static int CallImpl(lua_State* L, std::index_sequence<I...>) {
        std::tuple<Bare<P>...> args{Read<P, Policy>(L, 1 + static_cast<int>(I))...};
        if constexpr (kBoxedByValue<C>) {
            HostObjects::PushValue<C>(L, C(static_cast<P&&>(std::get<I>(args))...));
        } else {
            HostObjects::Push<C>(L, std::make_shared<C>(static_cast<P&&>(std::get<I>(args))...));
        }
        return 1;
    }
    template <class = void>
    static int Call(lua_State* L) {
        return CallImpl(L, std::index_sequence_for<P...>());
    }
};

template <class C, class... Ctors>
int NewBody(lua_State* L) {
    int n = lua_gettop(L);
    int sameCount = ((Ctors::Accepts(n) ? 1 : 0) + ... + 0);
    int result = 0;
    if (!(TryCandidate<Ctors>(L, n, sameCount, result) || ...)) LuaStack::ThrowInvalidCtor(L, FullName<C>());
    return result;
}

// self of an instance variable: a plain read; nil, a non-host value or a released object fail
// (the guard turns that into the nil-index text), another class is the host's cast error.
template <class C>
C* VariableSelf(lua_State* L, bool allowDestroyed) {
    ObjectBox* box = LuaStack::ToBox(L, 1);
    if (!box || !box->Object()) LuaStack::ThrowNullReference();
    if (box->Destroyed() && !allowDestroyed) LuaStack::ThrowNullReference();
    void* p = CastBox(box, TypeIdOf<C>());
    if (!p) throw InvalidCastException("Specified cast is not valid.");
    return static_cast<C*>(p);
}

template <auto M>
struct Member;
template <class C, class T, T C::*M>
struct Member<M> {
    using Class = C;
    using Type = T;
};

// Getter of a field or property. A field read of a destroyed engine object whose memory is
// still reachable succeeds; a property of one reports the nil-index text.
template <class C, auto G>
int GetterBody(lua_State* L) {
    if constexpr (std::is_member_object_pointer_v<decltype(G)>) {
        C* self = VariableSelf<C>(L, true);
        PushValue<Bare<decltype(self->*G)>>(L, self->*G);
    } else if constexpr (std::is_member_function_pointer_v<decltype(G)>) {
        C* self = VariableSelf<C>(L, false);
        decltype(auto) value = (self->*G)();
        PushValue<Bare<decltype(value)>>(L, value);
    } else {
        C* self = VariableSelf<C>(L, false);
        decltype(auto) value = G(self);
        PushValue<Bare<decltype(value)>>(L, value);
    }
    return 1;
}

template <class F>
struct SetterArg;
template <class C, class V>
struct SetterArg<void (C::*)(V)> {
    using type = V;
};
template <class C, class V>
struct SetterArg<void (C::*)(V) noexcept> {
    using type = V;
};
template <class C, class V>
struct SetterArg<void (*)(C*, V)> {
    using type = V;
};

template <class C, auto S, class Policy = StrictBooleans>
int SetterBody(lua_State* L) {
    if constexpr (std::is_member_object_pointer_v<decltype(S)>) {
        C* self = VariableSelf<C>(L, true);
        using T = Bare<decltype(self->*S)>;
        self->*S = Read<T, Policy>(L, 2);
    } else {
        C* self = VariableSelf<C>(L, false);
        using V = typename SetterArg<decltype(S)>::type;
        Bare<V> value = Read<Bare<V>, Policy>(L, 2);
        if constexpr (std::is_member_function_pointer_v<decltype(S)>) (self->*S)(static_cast<V&&>(value));
        else S(self, static_cast<V&&>(value));
    }
    return 0;
}

// Static variables: a pointer to a variable, or a function (getter R(), setter void(V)).
template <auto G>
int StaticGetterBody(lua_State* L) {
    if constexpr (std::is_function_v<std::remove_pointer_t<decltype(G)>>) {
        decltype(auto) value = G();
        PushValue<Bare<decltype(value)>>(L, value);
    } else {
        PushValue<Bare<decltype(*G)>>(L, *G);
    }
    return 1;
}

template <class F>
struct StaticSetterArg;
template <class V>
struct StaticSetterArg<void (*)(V)> {
    using type = V;
};

template <auto S, class Policy = StrictBooleans>
int StaticSetterBody(lua_State* L) {
    if constexpr (std::is_function_v<std::remove_pointer_t<decltype(S)>>) {
        using V = typename StaticSetterArg<decltype(S)>::type;
        Bare<V> value = Read<Bare<V>, Policy>(L, 2);
        S(static_cast<V&&>(value));
    } else {
        *S = Read<Bare<decltype(*S)>, Policy>(L, 2);
    }
    return 0;
}

// Host events: EventTraits<E> names the delegate type and how a delegate is added and removed.
template <class E>
struct EventDelegateOf {
    using type = typename E::DelegateType;
};
template <class... A>
struct EventDelegateOf<Zemble::Event<A...>> {
    using type = typename Zemble::Event<A...>::Handler;
};
template <class E>
struct EventTraits {
    using Delegate = typename EventDelegateOf<E>::type;
    static void Add(E& e, const Delegate& d) { e.Add(d); }
    static void Remove(E& e, const Delegate& d) { e.Remove(d); }
};

template <class D>
std::shared_ptr<void> MakeDelegate(lua_State* L, int index) {
    return std::make_shared<D>(StackTraits<D>::Check(L, index));
}

template <class C, auto E>
int EventGetterBody(lua_State* L) {
    using Ev = Bare<decltype(std::declval<C&>().*E)>;
    using D = typename EventTraits<Ev>::Delegate;
    EventToken::Push(L, TypeIdOf<D>(), &MakeDelegate<D>);
    return 1;
}

template <class C, auto E>
int EventSetterBody(lua_State* L) {
    using Ev = Bare<decltype(std::declval<C&>().*E)>;
    using D = typename EventTraits<Ev>::Delegate;
    C* self = StackTraits<C*>::Check(L, 1);
    if (lua_type(L, 2) != LUA_TUSERDATA) {
        const char* name = lua_tostring(L, 3);
        LuaStack::ThrowEventError(L, FullName<C>(), name ? name : "?");
    }
    EventToken* token = EventToken::At(L, 2);
    if (!token || token->delegateType != TypeIdOf<D>()) throw InvalidCastException("Specified cast is not valid.");
    if (token->op != EventToken::Add && token->op != EventToken::Remove) return 0;
    if (!self) LuaStack::ThrowNullReference();
    const D& d = *static_cast<D*>(token->delegate.get());
    if (token->op == EventToken::Add) EventTraits<Ev>::Add(self->*E, d);
    else EventTraits<Ev>::Remove(self->*E, d);
    return 0;
}

template <class C>
int ToStringBody(lua_State* L) {
    LuaStack::CheckArgCount(L, 1);
    C* self = StackTraits<C*>::Check(L, 1);
    if (!self) LuaStack::ThrowNullReference();
    std::string text = self->ToString();
    lua_pushlstring(L, text.data(), text.size());
    return 1;
}

template <class C>
std::string ToText(void* object) {
    return static_cast<C*>(object)->ToString();
}

template <class C, LifecycleStep Step>
int LifecycleBody(lua_State* L) {
    static_assert(std::is_base_of_v<Zemble::Component, C>, "lifecycle steps belong to components");
    static_assert(std::is_base_of_v<Zemble::ScriptBehaviour, C> || Step == LifecycleStep::Awake || Step == LifecycleStep::OnEnable ||
                      Step == LifecycleStep::OnDisable || Step == LifecycleStep::OnDestroy,
                  "Start, Update and LateUpdate belong to script components");
    LuaStack::CheckArgCount(L, 1);
    C* self = StackTraits<C*>::Check(L, 1);
    if (!self) LuaStack::ThrowNullReference();
    if constexpr (std::is_base_of_v<Zemble::ScriptBehaviour, C>) detail::LifecycleAccess::Run(static_cast<Zemble::ScriptBehaviour*>(self), Step);
    else detail::LifecycleAccess::Run(static_cast<Zemble::Component*>(self), Step);
    return 0;
}

template <class E>
int IntToEnumBody(lua_State* L) {
    // Unchecked: a missing or non-numeric argument gives the value numbered 0.
    int32_t n = LuaStack::ToInt32(lua_tonumber(L, 1));
    HostObjects::PushEnum<E>(L, static_cast<E>(n));
    return 1;
}

template <class E>
bool EnumTypeTest(lua_State* L, int index) {
    return HostObjects::TestEnum<E>(L, index);
}

} // namespace bind

// A callable as an overload candidate: Fn<&C::Method>, Fn<&Function>, Fn<+[](C* self) {...}>.
template <auto F, class Policy = StrictBooleans>
using Fn = bind::FnImpl<F, Policy>;
// A static member that takes an object of its class first, nil included: StaticFn<&Destroy>.
template <auto F, class Policy = StrictBooleans>
using StaticFn = bind::FnImpl<F, Policy, true>;

// A constructor signature for Constructors<...>.
template <class... P>
struct Ctor {};

template <class C, class Base = void, class Policy = StrictBooleans>
class ClassBuilder {
public:
    ClassBuilder(LuaState& state, const std::string& fullName, const char* luaName = nullptr) : state_(state) {
        state_.BeginClass<C, Base>(fullName, luaName);
    }

    // A function member with one host signature (exact-count check).
    template <auto F>
    ClassBuilder& Method(const char* name) {
        state_.RegFunction(name, &Guarded<&bind::FixedBody<F, Policy, C>>);
        return *this;
    }
    // A static member whose first parameter is an object of the class, which may be nil.
    template <auto F>
    ClassBuilder& StaticMethod(const char* name) {
        state_.RegFunction(name, &Guarded<&bind::FixedBody<F, Policy, C, true>>);
        return *this;
    }
    // A hand-written bridge body (run under the guard).
    template <int (*Body)(lua_State*)>
    ClassBuilder& Function(const char* name) {
        state_.RegFunction(name, &Guarded<Body>);
        return *this;
    }
    // A raw Lua C function, registered as it is.
    ClassBuilder& RawFunction(const char* name, lua_CFunction fn) {
        state_.RegFunction(name, fn);
        return *this;
    }
    // Overloads: by argument count, then by type tests in the listed order.
    template <Name N, class... Cands>
    ClassBuilder& Overload() {
        state_.RegFunction(N.text, &Guarded<&bind::OverloadBody<C, N, Cands...>>);
        return *this;
    }
    // New, choosing among the listed signatures.
    template <class... Ctors>
    ClassBuilder& Constructors() {
        state_.RegFunction("New", &Guarded<&bind::NewBody<C, typename CtorFor<Ctors>::type...>>);
        return *this;
    }
    // A variable: getter and optional setter (member functions, data members, or functions of C*).
    template <auto G, auto S = nullptr>
    ClassBuilder& Property(const char* name) {
        lua_CFunction setter = nullptr;
        if constexpr (!std::is_null_pointer_v<decltype(S)>) setter = &GuardedSetter<&bind::SetterBody<C, S, Policy>>;
        state_.RegVar(name, &GuardedGetter<&bind::GetterBody<C, G>>, setter);
        return *this;
    }
    // A read-write field.
    template <auto M>
    ClassBuilder& Field(const char* name) {
        return Property<M, M>(name);
    }
    template <auto M>
    ClassBuilder& ReadOnlyField(const char* name) {
        return Property<M>(name);
    }
    // A write-only variable.
    template <auto S>
    ClassBuilder& WriteOnly(const char* name) {
        state_.RegVar(name, nullptr, &GuardedSetter<&bind::SetterBody<C, S, Policy>>);
        return *this;
    }
    template <auto G, auto S = nullptr>
    ClassBuilder& StaticProperty(const char* name) {
        lua_CFunction setter = nullptr;
        if constexpr (!std::is_null_pointer_v<decltype(S)>) setter = &Guarded<&bind::StaticSetterBody<S, Policy>>;
        state_.RegVar(name, &Guarded<&bind::StaticGetterBody<G>>, setter);
        return *this;
    }
    template <auto E>
    ClassBuilder& Event(const char* name) {
        state_.RegVar(name, &Guarded<&bind::EventGetterBody<C, E>>, &Guarded<&bind::EventSetterBody<C, E>>);
        return *this;
    }
    // A Lua delegate constructor for D under the given name.
    template <class D>
    ClassBuilder& DelegateConstructor(const char* name) {
        state_.RegFunction(name, &Guarded<&ZLua::DelegateConstructor<D>>);
        return *this;
    }
    // An engine-called step (Awake, Start, OnEnable, OnDisable, OnDestroy, Update, LateUpdate)
    // as a Lua method of its engine name.
    template <LifecycleStep Step>
    ClassBuilder& Lifecycle() {
        state_.RegFunction(LifecycleName(Step), &Guarded<&bind::LifecycleBody<C, Step>>);
        return *this;
    }
    // ToString (C::ToString() const) and the class's text form for __tostring.
    ClassBuilder& ToString() {
        state_.CurrentClass().toText = &bind::ToText<C>;
        state_.RegFunction("ToString", &Guarded<&bind::ToStringBody<C>>);
        return *this;
    }
    void End() { state_.EndClass(); }

private:
    template <class T>
    struct CtorFor;
    template <class... P>
    struct CtorFor<Ctor<P...>> {
        using type = bind::CtorImpl<C, Policy, P...>;
    };

    LuaState& state_;
};

// A static library: static functions and variables under a name, no instances.
class StaticLibraryBuilder {
public:
    StaticLibraryBuilder(LuaState& state, const std::string& fullName, const char* luaName = nullptr) : state_(state) {
        state_.BeginStaticLibrary(fullName, luaName);
    }
    template <auto F>
    StaticLibraryBuilder& Method(const char* name) {
        static_assert(!bind::FnImpl<F>::Sig::kMember, "a static library has only static members");
        state_.RegFunction(name, &Guarded<&bind::FixedBody<F>>);
        return *this;
    }
    template <int (*Body)(lua_State*)>
    StaticLibraryBuilder& Function(const char* name) {
        state_.RegFunction(name, &Guarded<Body>);
        return *this;
    }
    template <auto G, auto S = nullptr>
    StaticLibraryBuilder& StaticProperty(const char* name) {
        lua_CFunction setter = nullptr;
        if constexpr (!std::is_null_pointer_v<decltype(S)>) setter = &Guarded<&bind::StaticSetterBody<S>>;
        state_.RegVar(name, &Guarded<&bind::StaticGetterBody<G>>, setter);
        return *this;
    }
    StaticLibraryBuilder& Constant(const char* name, double value) {
        state_.RegConstant(name, value);
        return *this;
    }
    void End() { state_.EndStaticLibrary(); }

private:
    LuaState& state_;
};

// An enum table: one read-only variable per value, IntToEnum, and the type-test hook.
template <class E>
class EnumBuilder {
public:
    EnumBuilder(LuaState& state, const std::string& fullName, const char* luaName = nullptr) : state_(state) {
        state_.BeginEnum<E>(fullName, luaName);
    }
    EnumBuilder& Value(const char* name, E value) {
        state_.RegEnumValue(name, static_cast<int64_t>(value));
        return *this;
    }
    void End() {
        state_.RegFunction("IntToEnum", &Guarded<&bind::IntToEnumBody<E>>);
        ClassInfo& cls = state_.CurrentClass();
        state_.EndEnum();
        cls.typeTest = &bind::EnumTypeTest<E>;
    }

private:
    LuaState& state_;
};

} // namespace ZLua
