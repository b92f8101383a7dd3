#include "render/materials/ShaderProperty.h"
#include "platform/lua/Bind.h"
#include "scripting/registry/BindingCatalog.h"

// Lua static table "ShaderProperty".
class ShaderPropertyWrap {
public:
    static void Register(ZLua::LuaState& state);
};

HOST_LUA_BINDING(ShaderPropertyWrap);

void ShaderPropertyWrap::Register(ZLua::LuaState& state) {
    ZLua::StaticLibraryBuilder table(state, "ShaderProperty");
    // One read-only variable per id, in the host's order; each getter is the host's cached slot.
#define TAKREL_SHADER_PROPERTY_VAR(Name) table.StaticProperty<&ShaderProperty::Name>(#Name);
    TAKREL_SHADER_PROPERTIES(TAKREL_SHADER_PROPERTY_VAR)
#undef TAKREL_SHADER_PROPERTY_VAR
    table.End();
}
