/*
 * Gives scripts the one call Follow on a FollowTarget component, bound directly; other members
 * come through its ScriptBehaviour base class.
 */
#include "actors/components/FollowTarget.h"
#include "platform/lua/Bind.h"
#include "scripting/registry/BindingCatalog.h"

// Lua class "FollowTarget".
class FollowTargetWrap {
public:
    static void Register(ZLua::LuaState& state);
};

HOST_LUA_BINDING(FollowTargetWrap);

void FollowTargetWrap::Register(ZLua::LuaState& state) {
    using Takrel::FollowTarget;
    ZLua::ClassBuilder<FollowTarget, Zemble::ScriptBehaviour>(state, "FollowTarget")
        .Method<&FollowTarget::Follow>("Follow")
        .End();
}
