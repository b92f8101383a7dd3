/*
 * Makes the bundle download handler a Lua class that scripts can construct, destroy and
 * prioritise.
 */
#include "scripting/bindings/DownloadHandlerBundleWrap.h"

#include <string>

#include "boot/DownloadHandlerBundle.h"
#include "platform/lua/Bind.h"
#include "scripting/registry/BindingCatalog.h"

HOST_LUA_BINDING(DownloadHandlerBundleWrap);

void DownloadHandlerBundleWrap::Register(ZLua::LuaState& state) {
    using namespace ZLua;
    using H = DownloadHandlerBundle;
    using Callback = DownloadBuffer::Callback;
    // The two constructors share their first four parameters; the second takes one more trailing
    // int, so the argument count tells them apart.
    ClassBuilder<H, Zemble::DownloadHandlerScript>(state, "DownloadHandlerBundle")
        .Method<&H::OnDestroy>("OnDestroy")
        .Method<&H::SetPriority>("SetPriority")
        .Constructors<Ctor<std::string, int, Callback, int>, Ctor<std::string, int, Callback, int, int>>()
        .End();
}
