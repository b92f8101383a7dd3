#include "platform/lua/Bind.h"
#include "render/environment/scene/ReflectionCom.h"
#include "scripting/registry/BindingCatalog.h"

// Lua class "ReflectionCom".
class ReflectionComWrap {
public:
    static void Register(ZLua::LuaState& state);
};

HOST_LUA_BINDING(ReflectionComWrap);

void ReflectionComWrap::Register(ZLua::LuaState& state) {
    using namespace ZLua;
    using R = Vesk::Rendering::ReflectionCom;
    // Both are read when the component is next enabled.
    ClassBuilder<R, Zemble::ScriptBehaviour>(state, "ReflectionCom")
        .Field<&R::clipPlaneOffset>("clipPlaneOffset")
        .Field<&R::isUIReflection>("isUIReflection")
        .End();
}
