#include "platform/engine/assets/Material.h"
#include "platform/lua/Bind.h"
#include "scripting/registry/BindingCatalog.h"
#include "ui/UIGrey.h"

// Lua class "UIGrey".
class UIGreyWrap {
public:
    static void Register(ZLua::LuaState& state);
};

HOST_LUA_BINDING(UIGreyWrap);

void UIGreyWrap::Register(ZLua::LuaState& state) {
    using namespace ZLua;
    ClassBuilder<UIGrey, Zemble::EventSystems::UIBehaviour>(state, "UIGrey")
        .Method<&UIGrey::GetIsGrey>("GetIsGrey")
        .Method<&UIGrey::SetIsGrey>("SetIsGrey")
        .End();
}
