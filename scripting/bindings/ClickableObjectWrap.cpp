#include "scripting/bindings/ClickableObjectWrap.h"

#include "ui/ClickableObject.h"
#include "platform/lua/Bind.h"
#include "scripting/registry/BindingCatalog.h"

HOST_LUA_BINDING(ClickableObjectWrap);

void ClickableObjectWrap::Register(ZLua::LuaState& state) {
    using Takrel::ClickableObject;
    ZLua::ClassBuilder<ClickableObject, Zemble::ScriptBehaviour>(state, "ClickableObject")
        .Method<&ClickableObject::SetClickListener>("SetClickListener")
        .Method<&ClickableObject::SetClickable>("SetClickable")
        .End();
}
