/*
 * Registers ShrinkButton for Lua on top of ScriptBehaviour, binding its tween clean-up and
 * red-point members directly, with no adapter and no constructor listed here.
 */
#include "platform/lua/Bind.h"
#include "scripting/registry/BindingCatalog.h"
#include "ui/ShrinkButton.h"

// Lua class "ShrinkButton".
class ShrinkButtonWrap {
public:
    static void Register(ZLua::LuaState& state);
};

HOST_LUA_BINDING(ShrinkButtonWrap);

void ShrinkButtonWrap::Register(ZLua::LuaState& state) {
    using namespace ZLua;
    using S = ShrinkButton;
    ClassBuilder<S, Zemble::ScriptBehaviour>(state, "ShrinkButton")
        .Method<&S::ClearTween>("ClearTween")
        .Method<&S::CheckRedPoint>("CheckRedPoint")
        .Method<&S::GetRedPoint>("GetRedPoint")
        .End();
}
