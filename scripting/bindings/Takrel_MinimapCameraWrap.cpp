/*
 * Gives Lua the minimap camera's conversions between world and UV positions, its shared instance
 * and its map texture. Instance is bound with a getter alone, while MapTexture also has a setter
 * that assignments go through.
 */
#include "scene/MinimapCamera.h"
#include "platform/lua/Bind.h"
#include "scripting/registry/BindingCatalog.h"

// Lua class "MinimapCamera".
class Takrel_MinimapCameraWrap {
public:
    static void Register(ZLua::LuaState& state);
};

HOST_LUA_BINDING(Takrel_MinimapCameraWrap);

void Takrel_MinimapCameraWrap::Register(ZLua::LuaState& state) {
    using namespace ZLua;
    using M = Takrel::MinimapCamera;
    ClassBuilder<M, Zemble::ScriptBehaviour, NilAsFalse>(state, "Takrel.MinimapCamera")
        .Method<&M::TransformWorldToUV>("TransformWorldToUV")
        .Method<&M::TransformUVToWorld>("TransformUVToWorld")
        .StaticProperty<&M::Instance>("Instance")
        .Property<&M::MapTexture, &M::SetMapTexture>("MapTexture")
        .End();
}
