/*
 * Exposes the image loader to Lua with each of its four settings under two names. One name is
 * bound straight to the data member, the other to a getter and setter pair, so the spelling a
 * script uses decides whether the setter runs.
 */
#include "framework/ui/display/LoadRawImageURL.h"
#include "platform/lua/Bind.h"
#include "scripting/registry/BindingCatalog.h"

// Lua class "Takrel.LoadRawImageURL".
class Takrel_LoadRawImageURLWrap {
public:
    // The header declares this class as well and is not included here; the two declarations must
    // stay identical.
    static void Register(ZLua::LuaState& state);
};

HOST_LUA_BINDING(Takrel_LoadRawImageURLWrap);

void Takrel_LoadRawImageURLWrap::Register(ZLua::LuaState& state) {
    using namespace ZLua;
    using R = Takrel::LoadRawImageURL;
    // The lower-case names are the stored fields; URL loads, url only stores.
    ClassBuilder<R, Zemble::ScriptBehaviour, NilAsFalse>(state, "Takrel.LoadRawImageURL")
        .Field<&R::url>("url")
        .Field<&R::autoFitNativeSize>("autoFitNativeSize")
        .Field<&R::autoUpdateAspectRatio>("autoUpdateAspectRatio")
        .Field<&R::autoDisable>("autoDisable")
        .Property<&R::AutoFitNativeSize, &R::SetAutoFitNativeSize>("AutoFitNativeSize")
        .Property<&R::AutoUpdateAspectRatio, &R::SetAutoUpdateAspectRatio>("AutoUpdateAspectRatio")
        .Property<&R::AutoDisable, &R::SetAutoDisable>("AutoDisable")
        .Property<&R::URL, &R::SetURL>("URL")
        .End();
}
