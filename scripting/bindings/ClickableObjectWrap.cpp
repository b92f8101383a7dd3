/*
 * Lets scripts set a click listener on a ClickableObject and switch whether it can be clicked.
 * Both calls bind directly to the component, with ScriptBehaviour as the Lua base class.
 */
#include "ui/ClickableObject.h"
#include "platform/lua/Bind.h"
#include "scripting/registry/BindingCatalog.h"

// Lua class "ClickableObject".
class ClickableObjectWrap {
public:
    static void Register(ZLua::LuaState& state);
};

HOST_LUA_BINDING(ClickableObjectWrap);

void ClickableObjectWrap::Register(ZLua::LuaState& state) {
    using Takrel::ClickableObject;
    ZLua::ClassBuilder<ClickableObject, Zemble::ScriptBehaviour>(state, "ClickableObject")
        .Method<&ClickableObject::SetClickListener>("SetClickListener")
        .Method<&ClickableObject::SetClickable>("SetClickable")
        .End();
}
