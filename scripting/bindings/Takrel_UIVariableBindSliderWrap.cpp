#include "framework/ui/binding/UIVariableBindSlider.h"
#include "platform/lua/Bind.h"
#include "scripting/registry/BindingCatalog.h"

// Lua class "UIVariableBindSlider".
class Takrel_UIVariableBindSliderWrap {
public:
    static void Register(ZLua::LuaState& state);
};

HOST_LUA_BINDING(Takrel_UIVariableBindSliderWrap);

void Takrel_UIVariableBindSliderWrap::Register(ZLua::LuaState& state) {
    using namespace ZLua;
    using S = Takrel::UIVariableBindSlider;
    // TweenType has no table: its values travel as boxed enum values.
    ClassBuilder<S, Takrel::UIVariableBind, NilAsFalse>(state, "Takrel.UIVariableBindSlider")
        .Method<&S::BindVariables>("BindVariables")
        .Method<&S::UnbindVariables>("UnbindVariables")
        .Field<&S::tweenSpeed>("tweenSpeed")
        .Field<&S::tweenType>("tweenType")
        .Property<&S::TweenSpeed, &S::SetTweenSpeed>("TweenSpeed")
        .End();
}
