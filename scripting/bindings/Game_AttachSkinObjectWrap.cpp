/*
 * Gives scripts the one call ResetBone on an AttachSkinObject component. The C++ class sits in the
 * Game namespace, but its Lua name carries no such prefix.
 */
#include "actors/components/AttachSkinObject.h"
#include "platform/lua/Bind.h"
#include "scripting/registry/BindingCatalog.h"

// Lua class "AttachSkinObject".
class Game_AttachSkinObjectWrap {
public:
    static void Register(ZLua::LuaState& state);
};

HOST_LUA_BINDING(Game_AttachSkinObjectWrap);

void Game_AttachSkinObjectWrap::Register(ZLua::LuaState& state) {
    using namespace ZLua;
    using S = Game::AttachSkinObject;
    ClassBuilder<S, Zemble::ScriptBehaviour>(state, "AttachSkinObject").Method<&S::ResetBone>("ResetBone").End();
}
