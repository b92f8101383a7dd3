#include "actors/components/Projectile.h"
#include "platform/engine/core/Transform.h"
#include "platform/lua/Bind.h"
#include "scripting/registry/BindingCatalog.h"

// Lua class "Projectile".
class ProjectileWrap {
public:
    static void Register(ZLua::LuaState& state);
};

HOST_LUA_BINDING(ProjectileWrap);

void ProjectileWrap::Register(ZLua::LuaState& state) {
    using namespace ZLua;
    using P = Takrel::Projectile;
    // Play is virtual: the override of the component's own class runs.
    ClassBuilder<P, Zemble::ScriptBehaviour>(state, "Projectile").Method<&P::Play>("Play").End();
}
