/*
 * Exposes the quality-controlled component to Lua, with methods to set and reset an override
 * level. The isBestFlagByArt flag is bound to the data member itself, so no accessor runs when a
 * script uses it.
 */
#include "render/materials/QualityControlActive.h"
#include "platform/lua/Bind.h"
#include "scripting/registry/BindingCatalog.h"

// Lua class "QualityControlActive".
class Takrel_QualityControlActiveWrap {
public:
    static void Register(ZLua::LuaState& state);
};

HOST_LUA_BINDING(Takrel_QualityControlActiveWrap);

void Takrel_QualityControlActiveWrap::Register(ZLua::LuaState& state) {
    using namespace ZLua;
    using C = QualityControlActive;
    ClassBuilder<C, Zemble::ScriptBehaviour, NilAsFalse>(state, "Takrel.QualityControlActive")
        .Method<&C::SetOverrideLevel>("SetOverrideLevel")
        .Method<&C::ResetOverrideLevel>("ResetOverrideLevel")
        .Field<&C::isBestFlagByArt>("isBestFlagByArt")
        .End();
}
