#include "platform/engine/assets/Shader.h"
#include "platform/lua/Bind.h"
#include "render/environment/scene/WaterWaveCom.h"
#include "scripting/registry/BindingCatalog.h"

// Lua class "WaterWaveCom".
class WaterWaveComWrap {
public:
    static void Register(ZLua::LuaState& state);
};

HOST_LUA_BINDING(WaterWaveComWrap);

void WaterWaveComWrap::Register(ZLua::LuaState& state) {
    using namespace ZLua;
    using W = Vesk::Rendering::WaterWaveCom;
    ClassBuilder<W, Zemble::ScriptBehaviour>(state, "WaterWaveCom")
        .Method<&W::StartWave>("StartWave")
        .Method<&W::StopWave>("StopWave")
        .Field<&W::shader>("shader")
        .End();
}
