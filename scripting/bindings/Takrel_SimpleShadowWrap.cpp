/*
 * Exposes the simple shadow component to Lua: its material, size, ground mask, offset and scale
 * distance. Each property is bound to a getter and setter pair, so assignments from scripts run
 * the C++ setter.
 */
#include "actors/movement/SimpleShadowMesh.h"  // completes the manager's mesh type
#include "actors/movement/SimpleShadow.h"
#include "platform/engine/assets/Material.h"
#include "platform/lua/Bind.h"
#include "scripting/registry/BindingCatalog.h"

// Lua class "SimpleShadow".
class Takrel_SimpleShadowWrap {
public:
    static void Register(ZLua::LuaState& state);
};

HOST_LUA_BINDING(Takrel_SimpleShadowWrap);

void Takrel_SimpleShadowWrap::Register(ZLua::LuaState& state) {
    using namespace ZLua;
    using S = Takrel::SimpleShadow;
    // The material can be set in two ways, through RawSetShadowMaterial or by assigning
    // ShadowMaterial; these call different C++ members and should not be merged.
    ClassBuilder<S, Zemble::ScriptBehaviour, NilAsFalse>(state, "Takrel.SimpleShadow")
        .Method<&S::RawSetShadowMaterial>("RawSetShadowMaterial")
        .Property<&S::ShadowMaterial, &S::SetShadowMaterial>("ShadowMaterial")
        .Property<&S::ShadowSize, &S::SetShadowSize>("ShadowSize")
        .Property<&S::GroundMask, &S::SetGroundMask>("GroundMask")
        .Property<&S::Offset, &S::SetOffset>("Offset")
        .Property<&S::ScaleDistance, &S::SetScaleDistance>("ScaleDistance")
        .End();
}
