/*
 * Exposes the ApplicationBrightness functions to Lua as a static library: there is no instance and
 * no base class, and scripts call them with a dot on the table, as in
 * ApplicationBrightness.GetApplicationBrightness().
 */
#include "platform/lua/Bind.h"
#include "framework/native/ApplicationBrightness.h"
#include "scripting/registry/BindingCatalog.h"

// Lua class "ApplicationBrightness".
class ApplicationBrightnessWrap {
public:
    static void Register(ZLua::LuaState& state);
};

HOST_LUA_BINDING(ApplicationBrightnessWrap);

void ApplicationBrightnessWrap::Register(ZLua::LuaState& state) {
    using namespace ZLua;
    using A = ApplicationBrightness;
    StaticLibraryBuilder(state, "ApplicationBrightness")
        .Method<&A::SetApplicationBrightnessTo>("SetApplicationBrightnessTo")
        .Method<&A::GetApplicationBrightness>("GetApplicationBrightness")
        .End();
}
