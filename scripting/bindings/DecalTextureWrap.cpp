#include "platform/engine/assets/Texture.h"
#include "platform/lua/Bind.h"
#include "render/environment/scene/DecalTexture.h"
#include "scripting/registry/BindingCatalog.h"

// Lua class "DecalTexture".
class DecalTextureWrap {
public:
    static void Register(ZLua::LuaState& state);
};

HOST_LUA_BINDING(DecalTextureWrap);

void DecalTextureWrap::Register(ZLua::LuaState& state) {
    using namespace ZLua;
    using D = Vesk::Rendering::DecalTexture;
    // Read from the field; written through the property, which updates the material.
    ClassBuilder<D, Zemble::ScriptBehaviour>(state, "DecalTexture")
        .Property<&D::mainTexture, &D::SetMainTexture>("MainTexture")
        .End();
}
