/*
 * Lets scripts tune the frame-rate sampler and listen to it. The two settings are written through
 * setters, and FPSEvent is bound as an event, not as a plain field or property.
 */
#include "devtools/FPSSampler.h"
#include "platform/lua/Bind.h"
#include "scripting/registry/BindingCatalog.h"

// Lua class "FPSSampler".
class FPSSamplerWrap {
public:
    static void Register(ZLua::LuaState& state);
};

HOST_LUA_BINDING(FPSSamplerWrap);

void FPSSamplerWrap::Register(ZLua::LuaState& state) {
    using namespace ZLua;
    ClassBuilder<FPSSampler, Zemble::ScriptBehaviour>(state, "FPSSampler")
        .Property<&FPSSampler::SamplePeriod, &FPSSampler::SetSamplePeriod>("SamplePeriod")
        .Property<&FPSSampler::ThresholdDeltaTime, &FPSSampler::SetThresholdDeltaTime>("ThresholdDeltaTime")
        .Event<&FPSSampler::FPSEvent>("FPSEvent")
        .End();
}
