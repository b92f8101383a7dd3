#pragma once
// References to Lua values kept by host code: a registry reference number (1 or more while held,
// below 1 once released), the state it belongs to, and for functions the protected-call protocol.
// A reference dropped on another thread is released on the main thread's next Step.
#include <lua.hpp>

#include <limits>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/core/ScriptCallScope.h"
#include "platform/lua/LuaException.h"
#include "platform/lua/StackTraitsFwd.h"

namespace ZLua {

class LuaState;
struct StateLink;

class LuaRef {
public:
    // References the value at index of L's stack.
    LuaRef(lua_State* L, int index);
    virtual ~LuaRef();
    LuaRef(const LuaRef&) = delete;
    LuaRef& operator=(const LuaRef&) = delete;

    int Reference() const { return ref_; }
    LuaState* State() const;
    lua_State* L() const;
    // Held and its state still open.
    bool IsAlive() const;
    // Pushes the referenced value (nil once released) onto L.
    void Push(lua_State* L) const;
    // Releases the reference now (main thread). Later pushes give nil.
    void Dispose();
    // Holder counting for shared holders (delegate adapters): Release disposes when the count
    // drops to the given number of remaining holders or below.
    void AddRef() { ++holders_; }
    void Release(int keep = 0);

    // Two references are the same when they are one handle or both hold the same number.
    static bool Same(const LuaRef* a, const LuaRef* b);

protected:
    std::shared_ptr<StateLink> link_;
    // The state's main thread, kept so a call reaches it without going through the link and
    // the state; used only while State() is not null.
    lua_State* mainL_ = nullptr;
    int ref_ = -1;
    int holders_ = 1;
};

class LuaFunction : public LuaRef {
public:
    LuaFunction(lua_State* L, int index);

    // ---- protected-call protocol: BeginPCall, pushes, PCall, reads, EndPCall ----
    // Inlined into every bridge: a delegate call into Lua is little more than these steps.
    [[gnu::always_inline]] void BeginPCall();
    template <class T>
    void Push(const T& value);
    void PushNil();
    // Pushes n values already on the stack is not needed: push through the typed pushes.
    [[gnu::always_inline]] void PCall();
    template <class T>
    T Check();
    [[gnu::always_inline]] void EndPCall();
    int ArgCount() const { return argCount_; }
    int ResultPosition() const { return resultPos_; }
    bool InCall() const { return base_ != -1; }

    // Begin, push the arguments, protected call, end.
    template <class... A>
    void Call(const A&... args);
    // The same reading the first result as R.
    template <class R, class... A>
    R Invoke(const A&... args);

    // Increments the argument count for values pushed directly onto L() (message buffers).
    void CountPushed(int n = 1) { argCount_ += n; }

private:
    void CheckReadable();
    // The protocol's rare paths, kept out of its inline steps (every delegate call runs them).
    [[noreturn]] void ThrowNotCallable() const;
    [[noreturn]] void ThrowCallError(LuaState* state);
    void SaveRunningCall() { saved_.emplace_back(base_, resultPos_); }
    void RestoreRunningCall() {
        base_ = saved_.back().first;
        resultPos_ = saved_.back().second;
        saved_.pop_back();
    }
    int tracebackRef_ = LUA_NOREF; // the state's, fixed for its life
    int base_ = -1;
    int argCount_ = 0;
    int resultPos_ = -1;
    std::vector<std::pair<int, int>> saved_;
};

class LuaTable : public LuaRef {
public:
    using LuaRef::LuaRef;
    // Reads a field (nil reads as T's empty value through its stack traits).
    template <class T>
    T Get(const std::string& key);
    template <class T>
    void Set(const std::string& key, const T& value);
    std::shared_ptr<LuaFunction> GetFunction(const std::string& key);
};

} // namespace ZLua

#include "platform/lua/LuaState.h"
#include "platform/lua/StackTraits.h"

namespace ZLua {

// Inline: every protected call asks for its state several times.
inline LuaState* LuaRef::State() const { return link_ ? link_->state : nullptr; }

inline lua_State* LuaRef::L() const { return State() ? mainL_ : nullptr; }

inline bool LuaRef::IsAlive() const { return ref_ > 0 && State() != nullptr; }

// ---- the protected-call protocol, inline: every delegate call into Lua runs it ----

inline void LuaFunction::BeginPCall() {
    if (!State() || ref_ <= 0) ThrowNotCallable();
    lua_State* l = mainL_;
    // Only a call begun inside another one has positions to come back to.
    if (base_ != -1) SaveRunningCall();
    lua_rawgeti(l, LUA_REGISTRYINDEX, tracebackRef_);
    base_ = lua_gettop(l);
    lua_rawgeti(l, LUA_REGISTRYINDEX, ref_);
    argCount_ = 0;
    resultPos_ = -1;
}

inline void LuaFunction::PCall() {
    resultPos_ = base_ + 1;
    int status;
    {
        Zemble::ScriptCallScope call;
        status = lua_pcall(mainL_, argCount_, LUA_MULTRET, base_);
    }
    if (status != 0) ThrowCallError(State());
}

inline void LuaFunction::EndPCall() {
    if (base_ == -1) return;
    if (State()) lua_settop(mainL_, base_ - 1);
    argCount_ = 0;
    if (!saved_.empty()) {
        RestoreRunningCall();
    } else {
        base_ = -1;
        resultPos_ = -1;
    }
}

// Lua function and table arguments: a new reference held by the host (nil gives none).
template <class R>
struct RefTraits {
    static constexpr int kType = std::is_same_v<R, LuaFunction> ? LUA_TFUNCTION : LUA_TTABLE;
    static std::shared_ptr<R> Check(lua_State* L, int i) {
        int t = lua_type(L, i);
        if (t == LUA_TNIL || t == LUA_TNONE) return nullptr;
        if (t != kType) LuaStack::ThrowTypeError(L, i, kType == LUA_TFUNCTION ? "function" : "table");
        return std::make_shared<R>(L, i);
    }
    static std::shared_ptr<R> Get(lua_State* L, int i) { return Check(L, i); }
    static bool Test(lua_State* L, int i) {
        int t = lua_type(L, i);
        return t == LUA_TNIL || t == kType;
    }
    // The referenced value itself; nil for none or a disposed reference.
    static void Push(lua_State* L, const std::shared_ptr<R>& v) {
        if (v) static_cast<const LuaRef&>(*v).Push(L); // LuaFunction's argument pushes hide this one
        else lua_pushnil(L);
    }
};
template <>
struct StackTraits<std::shared_ptr<LuaFunction>> : RefTraits<LuaFunction> {};
template <>
struct StackTraits<std::shared_ptr<LuaTable>> : RefTraits<LuaTable> {};

template <class T>
void LuaFunction::Push(const T& value) {
    StackTraits<T>::Push(L(), value);
    ++argCount_;
}

template <class T>
T LuaFunction::Check() {
    lua_State* l = L();
    int pos = resultPos_++;
    if constexpr (std::is_integral_v<T> && !std::is_same_v<T, bool>) {
        // A function's number result is truncated toward zero and clamped to the type (NaN
        // gives 0; unsigned types wrap negatives), as delegate results are read; only a value
        // that is no number at all fails.
        try {
            if (LuaInt64::IsInt64(l, pos)) return static_cast<T>(LuaInt64::Bits(l, pos));
            const double d = LuaStack::CheckNumber(l, pos);
            if constexpr (std::is_unsigned_v<T>) {
                if (d < 0) return static_cast<T>(LuaStack::ToInt64(d));
                const uint64_t u = LuaStack::ToUInt64(d);
                return u > std::numeric_limits<T>::max() ? std::numeric_limits<T>::max() : static_cast<T>(u);
            } else {
                const int64_t v = LuaStack::ToInt64(d);
                if (v < std::numeric_limits<T>::min()) return std::numeric_limits<T>::min();
                if (v > std::numeric_limits<T>::max()) return std::numeric_limits<T>::max();
                return static_cast<T>(v);
            }
        } catch (const Zemble::Exception&) {
            EndPCall();
            throw;
        }
    } else if constexpr (requires { StackTraits<T>::Check(l, pos); }) {
        // Reads fail with host exceptions; the call ends before one leaves.
        try {
            return StackTraits<T>::Check(l, pos);
        } catch (const Zemble::Exception&) {
            EndPCall();
            throw;
        }
    } else {
        return StackTraits<T>::Get(l, pos);
    }
}

// The whole call holds what scripts destroy (not only the protected call): the end of the call
// still touches this function, which a destroyed owner may have held.
template <class... A>
void LuaFunction::Call(const A&... args) {
    Zemble::ScriptCallScope call;
    BeginPCall();
    (Push(args), ...);
    PCall();
    EndPCall();
}

template <class R, class... A>
R LuaFunction::Invoke(const A&... args) {
    Zemble::ScriptCallScope call;
    BeginPCall();
    (Push(args), ...);
    PCall();
    R result = Check<R>();
    EndPCall();
    return result;
}

template <class T>
T LuaTable::Get(const std::string& key) {
    lua_State* l = L();
    int top = lua_gettop(l);
    Push(l);
    lua_getfield(l, -1, key.c_str());
    try {
        T value = StackTraits<T>::Check(l, -1);
        lua_settop(l, top);
        return value;
    } catch (const Zemble::Exception&) {
        lua_settop(l, top);
        throw;
    }
}

template <class T>
void LuaTable::Set(const std::string& key, const T& value) {
    lua_State* l = L();
    int top = lua_gettop(l);
    Push(l);
    StackTraits<T>::Push(l, value);
    lua_setfield(l, -2, key.c_str());
    lua_settop(l, top);
}

} // namespace ZLua
