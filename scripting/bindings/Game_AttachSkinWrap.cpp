/*
 * Makes the skin attachment component a Lua class: scripts attach and clear meshes and set or
 * reset the root bone, each call bound directly.
 */
#include "actors/components/AttachSkin.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"
#include "platform/lua/Bind.h"
#include "scripting/registry/BindingCatalog.h"

// Lua class "AttachSkin".
class Game_AttachSkinWrap {
public:
    static void Register(ZLua::LuaState& state);
};

HOST_LUA_BINDING(Game_AttachSkinWrap);

// The host class lives in Game; scripts reach it from the globals.
void Game_AttachSkinWrap::Register(ZLua::LuaState& state) {
    using namespace ZLua;
    using S = Game::AttachSkin;
    // AttachPrefab and AttachRootBone have getters only. A script changes the root bone through
    // SetRootBone and ResetRootBone, not by assigning the property.
    ClassBuilder<S, Zemble::ScriptBehaviour>(state, "AttachSkin")
        .Method<&S::AttachMesh>("AttachMesh")
        .Method<&S::ClearMeshes>("ClearMeshes")
        .Method<&S::SetRootBone>("SetRootBone")
        .Method<&S::ResetRootBone>("ResetRootBone")
        .Property<&S::AttachPrefab>("AttachPrefab")
        .Property<&S::AttachRootBone>("AttachRootBone")
        .End();
}
