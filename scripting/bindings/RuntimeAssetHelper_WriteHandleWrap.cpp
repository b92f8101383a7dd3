/*
 * Binds the handle type returned by RuntimeAssetHelper's streamed write, so that a script can call
 * Stop on it. Scripts may also create one empty or wrap an existing CoroutineHandle.
 */
#include "scripting/bindings/RuntimeAssetHelper_WriteHandleWrap.h"

#include "boot/RuntimeAssetHelper.h"
#include "platform/engine/core/Coroutine.h"
#include "platform/lua/Bind.h"
#include "scripting/registry/BindingCatalog.h"

HOST_LUA_BINDING(RuntimeAssetHelper_WriteHandleWrap);

void RuntimeAssetHelper_WriteHandleWrap::Register(ZLua::LuaState& state) {
    using namespace ZLua;
    using Handle = RuntimeAssetHelper::WriteHandle;
    // A value type: Stop works on the copy the Lua value holds.
    ClassBuilder<Handle>(state, "RuntimeAssetHelper.WriteHandle", "WriteHandle")
        .Method<&Handle::Stop>("Stop")
        .Constructors<Ctor<>, Ctor<Zemble::CoroutineHandle>>()
        .End();
}
