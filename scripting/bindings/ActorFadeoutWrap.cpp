#include "actors/components/ActorFadeout.h"
#include "platform/lua/Bind.h"
#include "scripting/registry/BindingCatalog.h"

// Lua class "ActorFadeout".
class ActorFadeoutWrap {
public:
    static void Register(ZLua::LuaState& state);
};

HOST_LUA_BINDING(ActorFadeoutWrap);

// Scripts only hold, compare and print the component: its fades are driven by the host.
void ActorFadeoutWrap::Register(ZLua::LuaState& state) {
    ZLua::ClassBuilder<ActorFadeout, Zemble::ScriptBehaviour>(state, "ActorFadeout").End();
}
