#include "actors/render/SortingOrderOverrider.h"
#include "platform/lua/Bind.h"
#include "scripting/registry/BindingCatalog.h"

// Lua class "SortingOrderOverrider".
class Takrel_SortingOrderOverriderWrap {
public:
    static void Register(ZLua::LuaState& state);
};

HOST_LUA_BINDING(Takrel_SortingOrderOverriderWrap);

void Takrel_SortingOrderOverriderWrap::Register(ZLua::LuaState& state) {
    using namespace ZLua;
    using S = Takrel::SortingOrderOverrider;
    // Setting re-applies the order to the collected renderers at once.
    ClassBuilder<S, Zemble::ScriptBehaviour, NilAsFalse>(state, "Takrel.SortingOrderOverrider")
        .Property<&S::SortingOrder, &S::SetSortingOrder>("SortingOrder")
        .End();
}
