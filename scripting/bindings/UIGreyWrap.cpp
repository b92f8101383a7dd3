#include "scripting/bindings/UIGreyWrap.h"

#include "platform/engine/assets/Material.h"
#include "platform/lua/Bind.h"
#include "scripting/registry/BindingCatalog.h"
#include "ui/UIGrey.h"

HOST_LUA_BINDING(UIGreyWrap);

void UIGreyWrap::Register(ZLua::LuaState& state) {
    using namespace ZLua;
    ClassBuilder<UIGrey, Zemble::EventSystems::UIBehaviour>(state, "UIGrey")
        .Method<&UIGrey::GetIsGrey>("GetIsGrey")
        .Method<&UIGrey::SetIsGrey>("SetIsGrey")
        .End();
}
