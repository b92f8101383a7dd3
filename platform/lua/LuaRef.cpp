/*
 * Takes, hands out and gives back registry references to Lua values. Holders reach the state
 * through a shared link, so a reference may outlive its state: State() then gives null and pushes
 * give nil. A reference dropped on the main thread is given back at once, one dropped on another
 * thread is queued through the link.
 */
#include "platform/lua/LuaRef.h"

#include "platform/lua/LuaState.h"

namespace ZLua {

LuaRef::LuaRef(lua_State* L, int index) {
    LuaState* state = LuaState::Get(L);
    if (!state) throw LuaException("not a state of the binding layer");
    link_ = state->Link();
    mainL_ = state->L();
    if (L != state->L()) {
        // A value on a coroutine's stack: move a copy to the main stack for the reference.
        lua_pushvalue(L, index);
        lua_xmove(L, state->L(), 1);
        ref_ = state->Ref(-1);
        lua_pop(state->L(), 1);
    } else {
        ref_ = state->Ref(index);
    }
}

LuaRef::~LuaRef() {
    if (ref_ <= 0 || !link_) return;
    // A reference dropped off the main thread (or during collection) is released later.
    if (std::this_thread::get_id() == link_->mainThread) {
        LuaState* state = link_->state;
        if (state && !state->Closing()) state->Unref(ref_);
    } else {
        LuaState::DelayDispose(link_, ref_);
    }
    ref_ = -1;
}

void LuaRef::Push(lua_State* L) const {
    if (IsAlive()) lua_rawgeti(L, LUA_REGISTRYINDEX, ref_);
    else lua_pushnil(L);
}

void LuaRef::Dispose() {
    if (ref_ > 0) {
        if (LuaState* state = State()) state->Unref(ref_);
    }
    ref_ = -1;
    holders_ = 0;
}

void LuaRef::Release(int keep) {
    // With keep 0 and two holders the first Release only counts down to 1 and the second disposes;
    // with keep 1 the first one already disposes.
    if (holders_ <= keep + 1) {
        Dispose();
    } else {
        --holders_;
    }
}

bool LuaRef::Same(const LuaRef* a, const LuaRef* b) {
    if (a == b) return true;
    bool aLive = a && a->ref_ > 0;
    bool bLive = b && b->ref_ > 0;
    // Null and released references count as the same nothing.
    if (!aLive && !bLive) return true;
    return aLive && bLive && a->ref_ == b->ref_;
}

// ---- LuaFunction ----

LuaFunction::LuaFunction(lua_State* L, int index) : LuaRef(L, index), tracebackRef_(State()->TracebackRef()) {}

void LuaFunction::PushNil() {
    lua_pushnil(L());
    ++argCount_;
}

void LuaFunction::ThrowNotCallable() const {
    if (!State()) throw LuaDisposedException("LuaFunction has been disposed", link_.get());
    throw Zemble::NullReferenceException(LuaStack::NullReferenceText());
}

void LuaFunction::ThrowCallError(LuaState* state) {
    lua_State* l = state->L();
    // The text is copied first, because EndPCall cuts the stack below the error object.
    std::string error = lua_isstring(l, -1) ? lua_tostring(l, -1) : "error object is not a string";
    EndPCall();
    throw LuaException(error, state->TakeLastError());
}

// ---- LuaTable ----

std::shared_ptr<LuaFunction> LuaTable::GetFunction(const std::string& key) {
    lua_State* l = L();
    if (!l) return nullptr;
    int top = lua_gettop(l);
    Push(l);
    lua_getfield(l, -1, key.c_str());
    std::shared_ptr<LuaFunction> fn;
    // The new LuaFunction holds its own registry reference, so it stays valid after the stack is
    // cut back to top.
    if (lua_isfunction(l, -1)) fn = std::make_shared<LuaFunction>(l, -1);
    lua_settop(l, top);
    return fn;
}

} // namespace ZLua
