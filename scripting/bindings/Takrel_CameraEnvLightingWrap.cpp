/*
 * Lets Lua scripts read and write a camera's ambient, reflection and fog settings. Register hands
 * the class builder a getter and setter for each setting, so a script assignment goes through the
 * component's own setter. The binding class is declared here again because its header is not
 * included; keep both declarations identical.
 */
#include "render/materials/CameraEnvLighting.h"
#include "platform/lua/Bind.h"
#include "scripting/registry/BindingCatalog.h"

// Lua class "Takrel.CameraEnvLighting".
class Takrel_CameraEnvLightingWrap {
public:
    static void Register(ZLua::LuaState& state);
};

HOST_LUA_BINDING(Takrel_CameraEnvLightingWrap);

void Takrel_CameraEnvLightingWrap::Register(ZLua::LuaState& state) {
    using namespace ZLua;
    using C = Takrel::CameraEnvLighting;
    // Each pair is ordered getter first, setter second, and the string is the name scripts use.
    ClassBuilder<C, Zemble::ScriptBehaviour, NilAsFalse>(state, "Takrel.CameraEnvLighting")
        .Property<&C::AmbientMode, &C::SetAmbientMode>("AmbientMode")
        .Property<&C::AmbientIntensity, &C::SetAmbientIntensity>("AmbientIntensity")
        .Property<&C::AmbientLight, &C::SetAmbientLight>("AmbientLight")
        .Property<&C::AmbientSkyColor, &C::SetAmbientSkyColor>("AmbientSkyColor")
        .Property<&C::AmbientEquatorColor, &C::SetAmbientEquatorColor>("AmbientEquatorColor")
        .Property<&C::AmbientGroundColor, &C::SetAmbientGroundColor>("AmbientGroundColor")
        .Property<&C::CustomReflection, &C::SetCustomReflection>("CustomReflection")
        .Property<&C::ReflectionIntensity, &C::SetReflectionIntensity>("ReflectionIntensity")
        .Property<&C::Fog, &C::SetFog>("Fog")
        .End();
}
