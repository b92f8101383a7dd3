#include "platform/engine/core/Transform.h"
#include "platform/lua/Bind.h"
#include "scripting/registry/BindingCatalog.h"
#include "ui/UIAttachName.h"

// Lua class "UIAttachName".
class UIAttachNameWrap {
public:
    static void Register(ZLua::LuaState& state);
};

HOST_LUA_BINDING(UIAttachNameWrap);

void UIAttachNameWrap::Register(ZLua::LuaState& state) {
    using namespace ZLua;
    ClassBuilder<UIAttachName, Zemble::ScriptBehaviour>(state, "UIAttachName")
        .Field<&UIAttachName::target>("target")
        .Field<&UIAttachName::parent>("parent")
        .End();
}
