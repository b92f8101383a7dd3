/*
 * Builds a static Lua library with one function, which sets or removes the network-state listener.
 */
#include "scripting/bindings/Takrel_NetWorkStateWrap.h"

#include "framework/native/NetWorkState.h"
#include "platform/lua/Bind.h"
#include "platform/lua/LuaStack.h"
#include "scripting/bindings/NativeCallbackTypes.h"
#include "scripting/registry/BindingCatalog.h"

HOST_LUA_BINDING(Takrel_NetWorkStateWrap);

namespace {

using Takrel::NetWorkState;

// SetNetWorkStateListener([listener]): no listener removes the current one.
int SetNetWorkStateListener(lua_State* L) {
    switch (lua_gettop(L)) {
    case 0: NetWorkState::SetNetWorkStateListener(nullptr); return 0;
    // An explicit nil counts as one argument, so it comes here and through the callback
    // conversion, not to the branch above.
    case 1: NetWorkState::SetNetWorkStateListener(ZLua::StackTraits<NetWorkState::Callback>::Check(L, 1)); return 0;
    default: ZLua::LuaStack::ThrowInvalidMethod(L, "Takrel.NetWorkState", "SetNetWorkStateListener");
    }
}

} // namespace

void Takrel_NetWorkStateWrap::Register(ZLua::LuaState& state) {
    // Runs ahead of the builder, so that what it installs is in place before scripts can reach the
    // setter.
    NativeCallbackTypes::Install();
    ZLua::StaticLibraryBuilder(state, "Takrel.NetWorkState", "NetWorkState")
        .Function<&SetNetWorkStateListener>("SetNetWorkStateListener")
        .End();
}
