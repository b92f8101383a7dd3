/*
 * Makes the fix button component a Lua class: showing, hiding, placing, its click and close
 * handlers, and its image, prefab and rect fields. Everything binds directly to the component.
 */
#include "platform/engine/assets/Texture2D.h"
#include "platform/engine/core/GameObject.h"
#include "platform/lua/Bind.h"
#include "scripting/registry/BindingCatalog.h"
#include "ui/FixButtonComponent.h"

// Lua class "FixButtonComponent".
class FixButtonComponentWrap {
public:
    static void Register(ZLua::LuaState& state);
};

HOST_LUA_BINDING(FixButtonComponentWrap);

void FixButtonComponentWrap::Register(ZLua::LuaState& state) {
    using namespace ZLua;
    using F = FixButtonComponent;
    // Instance can be read and replaced from Lua. The spelling Destory is part of the script
    // interface, so changing the string breaks scripts that call it.
    ClassBuilder<F, Zemble::ScriptBehaviour>(state, "FixButtonComponent")
        .Method<&F::Hide>("Hide")
        .Method<&F::Show>("Show")
        .Method<&F::Destory>("Destory")
        .Method<&F::SetOffset>("SetOffset")
        .Method<&F::OnLuaClickFix>("OnLuaClickFix")
        .Method<&F::OnLuaCloseFix>("OnLuaCloseFix")
        .Method<&F::IsMessageBoxOpen>("IsMessageBoxOpen")
        .Field<&F::image>("image")
        .Field<&F::prefab>("prefab")
        .Field<&F::rect>("rect")
        .StaticProperty<&F::Instance, &F::SetInstance>("Instance")
        .End();
}
