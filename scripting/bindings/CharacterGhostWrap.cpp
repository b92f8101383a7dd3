/*
 * Exposes CharacterGhost to Lua, so that scripts can configure a character's ghost images, show
 * them and stop them.
 */
#include "actors/render/CharacterGhost.h"
#include "platform/lua/Bind.h"
#include "scripting/registry/BindingCatalog.h"

// Lua class "CharacterGhost".
class CharacterGhostWrap {
public:
    static void Register(ZLua::LuaState& state);
};

HOST_LUA_BINDING(CharacterGhostWrap);

void CharacterGhostWrap::Register(ZLua::LuaState& state) {
    using namespace ZLua;
    using G = CharacterGhost;
    // "Material" and "Root" can be read and assigned, the latter through their setters. The ghost
    // type limit and the speed factor are set by method calls and have no matching getter here.
    ClassBuilder<G, Zemble::ScriptBehaviour>(state, "CharacterGhost")
        .Method<&G::SetMaxGhostTypeNum>("SetMaxGhostTypeNum")
        .Method<&G::SetSkinnedMeshRenderer>("SetSkinnedMeshRenderer")
        .Method<&G::SetSpeedFactor>("SetSpeedFactor")
        .Method<&G::ShowGhost>("ShowGhost")
        .Method<&G::Stop>("Stop")
        .Method<&G::Bind>("Bind")
        .Property<&G::Material, &G::SetMaterial>("Material")
        .Property<&G::Root, &G::SetRoot>("Root")
        .End();
}
