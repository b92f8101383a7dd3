#include "scripting/bindings/ApplicationBrightnessWrap.h"

#include "platform/lua/Bind.h"
#include "render/pipeline/ApplicationBrightness.h"
#include "scripting/registry/BindingCatalog.h"

HOST_LUA_BINDING(ApplicationBrightnessWrap);

void ApplicationBrightnessWrap::Register(ZLua::LuaState& state) {
    using namespace ZLua;
    using A = ApplicationBrightness;
    StaticLibraryBuilder(state, "ApplicationBrightness")
        .Method<&A::SetApplicationBrightnessTo>("SetApplicationBrightnessTo")
        .Method<&A::GetApplicationBrightness>("GetApplicationBrightness")
        .End();
}
