#include "platform/engine/assets/Sprite.h"
#include "platform/lua/Bind.h"
#include "scripting/registry/BindingCatalog.h"
#include "ui/MeshSprite.h"

// Lua class "MeshSprite".
class MeshSpriteWrap {
public:
    static void Register(ZLua::LuaState& state);
};

HOST_LUA_BINDING(MeshSpriteWrap);

void MeshSpriteWrap::Register(ZLua::LuaState& state) {
    using namespace ZLua;
    using M = MeshSprite;
    // Read from the stored field in place; written through the property, which rebuilds.
    ClassBuilder<M, Zemble::ScriptBehaviour>(state, "MeshSprite")
        .Method<&M::GenerateFilter>("GenerateFilter")
        .Property<&M::m_sprite, &M::SetSprite>("sprite")
        .End();
}
