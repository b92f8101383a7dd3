#include "platform/lua/Bind.h"
#include "render/pipeline/frame/MsaaControl.h"
#include "scripting/registry/BindingCatalog.h"

// Lua class "Vesk.Rendering.SRP.MsaaControl".
class Vesk_Rendering_SRP_MsaaControlWrap {
public:
    static void Register(ZLua::LuaState& state);
};

HOST_LUA_BINDING(Vesk_Rendering_SRP_MsaaControlWrap);

void Vesk_Rendering_SRP_MsaaControlWrap::Register(ZLua::LuaState& state) {
    using namespace ZLua;
    using M = Vesk::Rendering::SRP::MsaaControl;
    StaticLibraryBuilder(state, "Vesk.Rendering.SRP.MsaaControl")
        .Method<&M::SetMainCameraOverrideMsaaSamples>("SetMainCameraOverrideMsaaSamples")
        .Method<&M::SetUICameraOverrideMsaaSamples>("SetUICameraOverrideMsaaSamples")
        .Method<&M::IncreaseMsaaUICount>("IncreaseMsaaUICount")
        .Method<&M::DecreaseMsaaUICount>("DecreaseMsaaUICount")
        .End();
}
