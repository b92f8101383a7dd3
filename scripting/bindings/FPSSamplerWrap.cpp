#include "scripting/bindings/FPSSamplerWrap.h"

#include "devtools/FPSSampler.h"
#include "platform/lua/Bind.h"
#include "scripting/registry/BindingCatalog.h"

HOST_LUA_BINDING(FPSSamplerWrap);

void FPSSamplerWrap::Register(ZLua::LuaState& state) {
    using namespace ZLua;
    ClassBuilder<FPSSampler, Zemble::ScriptBehaviour>(state, "FPSSampler")
        .Property<&FPSSampler::SamplePeriod, &FPSSampler::SetSamplePeriod>("SamplePeriod")
        .Property<&FPSSampler::ThresholdDeltaTime, &FPSSampler::SetThresholdDeltaTime>("ThresholdDeltaTime")
        .Event<&FPSSampler::FPSEvent>("FPSEvent")
        .End();
}
