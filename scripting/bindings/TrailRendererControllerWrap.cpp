#include "actors/components/TrailRendererController.h"
#include "platform/lua/Bind.h"
#include "scripting/registry/BindingCatalog.h"

// Lua class "TrailRendererController".
class TrailRendererControllerWrap {
public:
    static void Register(ZLua::LuaState& state);
};

HOST_LUA_BINDING(TrailRendererControllerWrap);

void TrailRendererControllerWrap::Register(ZLua::LuaState& state) {
    using namespace ZLua;
    using T = Takrel::TrailRendererController;
    ClassBuilder<T, Zemble::ScriptBehaviour>(state, "TrailRendererController")
        .Method<&T::RefreshTrailRender>("RefreshTrailRender")
        .End();
}
