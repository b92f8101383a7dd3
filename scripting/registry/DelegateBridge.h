#pragma once
// The target of a delegate made from a Lua function: holds the function (and, in the self
// form, the table passed first as self) and calls it with the delegate's arguments.
//
// Call protocol: begin (the function reference saves the running call's positions, so a
// function that triggers its own delegate nests correctly), push self in the self form, push
// the arguments, protected call asking for all results, read the result (and the out argument),
// end (the stack drops back to where it was). A Lua error comes back as a LuaException with the
// Lua message; a read of the wrong kind fails after the call has ended.
//
// A bridge whose Lua state has been disposed (a restart) never touches Lua again: a call does
// nothing, returns the zero value and logs once. A released bridge fails with a null reference.
#include <lua.hpp>

#include <memory>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>

#include "platform/engine/base/Errors.h"
#include "platform/engine/core/ScriptCallScope.h"
#include "platform/engine/math/Rect.h"
#include "platform/lua/LuaDebug.h"
#include "platform/lua/LuaDelegate.h"
#include "platform/lua/LuaException.h"
#include "platform/lua/LuaRef.h"
#include "platform/lua/LuaStack.h"
#include "scripting/registry/BridgeValues.h"

namespace Takrel {

class DelegateBridgeBase : public ZLua::LuaDelegate {
public:
    using LuaDelegate::LuaDelegate;
    // Logs once that this bridge's Lua state is gone.
    void ReportDisposed();

private:
    bool reportedDisposed_ = false;
};

template <class Sig>
class DelegateBridge;

template <class R, class... A>
class DelegateBridge<R(A...)> final : public DelegateBridgeBase {
public:
    using DelegateBridgeBase::DelegateBridgeBase;

    R Call(A... args) { return Run(false, args...); }
    R CallAsMethod(A... args) { return Run(true, args...); }
    // CallAsMethod under the name older callers know it by.
    R CallWithSelf(A... args) { return Run(true, args...); }

private:
    template <class T>
    static constexpr bool kOut = std::is_lvalue_reference_v<T> && !std::is_const_v<std::remove_reference_t<T>> &&
                                 std::is_enum_v<std::remove_reference_t<T>>;
    static constexpr bool kHasOut = (kOut<A> || ...);
    static constexpr bool kPlain = std::is_void_v<R> && sizeof...(A) == 0;

    R Run(bool asMethod, A... args) {
        // The function may release this bridge while it runs: the scope keeps the function
        // object until the call has ended.
        ZLua::LuaFunction* fn = Function().get();
        if (!fn) throw Zemble::NullReferenceException(ZLua::LuaStack::NullReferenceText());
        const CallScope scope(*this);
        // What the script destroys keeps its storage until the call has ended here.
        const Zemble::ScriptCallScope hold;
        if (!fn->State()) {
            ReportDisposed();
            (ZeroOut<A>(args), ...);
            return Bridge::Zero<R>();
        }
        fn->BeginPCall();
        lua_State* L = fn->L();
        try {
            if (asMethod) {
                const auto& self = Self();
                if (self && self->IsAlive()) self->Push(L);
                else lua_pushnil(L);
                fn->CountPushed();
            }
            if constexpr (!kPlain) (PushOne<A>(*fn, L, args), ...);
        } catch (...) {
            // Whatever failed (a host error, an allocation, a Lua error of the layer), the
            // call ends here, so the next one does not nest inside it. Passed on as it is.
            fn->EndPCall();
            throw;
        }
        fn->PCall();
        if constexpr (std::is_void_v<R> && !kHasOut) {
            fn->EndPCall();
        } else {
            int pos = fn->ResultPosition();
            bool nilRect = false;
            std::conditional_t<std::is_void_v<R>, int, R> result{};
            try {
                // The result first: its error names it, not an out argument after it.
                if constexpr (std::is_same_v<R, Zemble::Rect>) nilRect = lua_isnil(L, pos) != 0;
                if constexpr (!std::is_void_v<R>) {
                    if (!nilRect) result = Bridge::ReadResult<R, !kHasOut>(L, pos);
                }
                if constexpr (kHasOut) ReadOuts(L, pos + (std::is_void_v<R> ? 0 : 1), args...);
            } catch (...) {
                fn->EndPCall();
                throw;
            }
            fn->EndPCall();
            // A nil rectangle has no value to unpack.
            if (nilRect) throw Zemble::NullReferenceException(ZLua::LuaStack::NullReferenceText());
            if constexpr (!std::is_void_v<R>) return result;
        }
    }

    template <class T>
    static void PushOne(ZLua::LuaFunction& fn, lua_State* L, const std::remove_reference_t<T>& value) {
        if constexpr (kOut<T>) {
            (void)fn;
            (void)L;
            (void)value;
        } else {
            fn.CountPushed(Bridge::PushArg(L, value));
        }
    }

    template <class T>
    static void ZeroOut(std::remove_reference_t<T>& value) {
        if constexpr (kOut<T>) value = std::remove_reference_t<T>{};
        else (void)value;
    }

    // Out arguments follow the result, in parameter order; nil is a null reference.
    static void ReadOuts(lua_State* L, int pos, std::remove_reference_t<A>&... args) {
        (ReadOut<A>(L, pos, args), ...);
    }
    template <class T>
    static void ReadOut(lua_State* L, int& pos, std::remove_reference_t<T>& value) {
        if constexpr (kOut<T>) {
            using E = std::remove_reference_t<T>;
            int t = lua_type(L, pos);
            if (t == LUA_TNONE) ZLua::LuaStack::ThrowArgError(L, pos, ZLua::DisplayNameOf<E>(), "no value");
            value = ZLua::HostObjects::CheckEnum<E>(L, pos);
            ++pos;
        } else {
            (void)L;
            (void)pos;
            (void)value;
        }
    }
};

} // namespace Takrel
