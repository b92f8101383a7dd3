/*
 * Registers ShowFPS for Lua with one method and two data members bound directly, so no host
 * accessor runs when a script uses fpsMeasuringDelta or text.
 */
#include <string>

#include "devtools/ShowFPS.h"
#include "platform/lua/Bind.h"
#include "scripting/registry/BindingCatalog.h"

// Lua class "ShowFPS".
class ShowFPSWrap {
public:
    static void Register(ZLua::LuaState& state);
};

HOST_LUA_BINDING(ShowFPSWrap);

void ShowFPSWrap::Register(ZLua::LuaState& state) {
    using namespace ZLua;
    ClassBuilder<ShowFPS, Zemble::ScriptBehaviour>(state, "ShowFPS")
        .Method<&ShowFPS::SetSwich>("SetSwich")
        .Field<&ShowFPS::fpsMeasuringDelta>("fpsMeasuringDelta")
        .Field<&ShowFPS::text>("text")
        .End();
}
