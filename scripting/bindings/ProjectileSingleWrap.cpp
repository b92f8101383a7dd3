/*
 * Binds ProjectileSingle to Lua with Projectile as its base class, so the chain continues through
 * that binding to ScriptBehaviour. Beyond the two play methods it also declares the Update
 * lifecycle step.
 */
#include "actors/components/ProjectileSingle.h"
#include "platform/engine/core/Transform.h"
#include "platform/lua/Bind.h"
#include "scripting/registry/BindingCatalog.h"

// Lua class "ProjectileSingle".
class ProjectileSingleWrap {
public:
    static void Register(ZLua::LuaState& state);
};

HOST_LUA_BINDING(ProjectileSingleWrap);

void ProjectileSingleWrap::Register(ZLua::LuaState& state) {
    using namespace ZLua;
    using P = Takrel::ProjectileSingle;
    ClassBuilder<P, Takrel::Projectile>(state, "ProjectileSingle")
        .Method<&P::Play>("Play")
        .Method<&P::Play2>("Play2")
        .Lifecycle<LifecycleStep::Update>()
        .End();
}
