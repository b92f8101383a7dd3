#include "scripting/bindings/Takrel_SignalHandleWrap.h"

#include "framework/core/SignalHandle.h"
#include "platform/lua/Bind.h"
#include "scripting/registry/BindingCatalog.h"

HOST_LUA_BINDING(Takrel_SignalHandleWrap);

void Takrel_SignalHandleWrap::Register(ZLua::LuaState& state) {
    using namespace ZLua;
    using Takrel::SignalHandle;
    // No New: handles come from the subscriptions that return them.
    ClassBuilder<SignalHandle, void, NilAsFalse>(state, "Takrel.SignalHandle")
        .Method<&SignalHandle::Dispose>("Dispose")
        .End();
}
