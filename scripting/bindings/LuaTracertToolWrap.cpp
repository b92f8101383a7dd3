#include "scripting/bindings/LuaTracertToolWrap.h"

#include <string>

#include "boot/LuaTracertTool.h"
#include "platform/lua/Bind.h"
#include "scripting/bindings/StaticOverload.h"
#include "scripting/registry/BindingCatalog.h"

HOST_LUA_BINDING(LuaTracertToolWrap);

namespace {
void Start1(const std::string& host) { LuaTracertTool::StartTrace(host, 5000, 30); }
void Start2(const std::string& host, int timeoutMs) { LuaTracertTool::StartTrace(host, timeoutMs, 30); }
void Start3(const std::string& host, int timeoutMs, int maxHops) { LuaTracertTool::StartTrace(host, timeoutMs, maxHops); }
} // namespace

void LuaTracertToolWrap::Register(ZLua::LuaState& state) {
    using namespace ZLua;
    StaticLibraryBuilder(state, "LuaTracertTool")
        .Function<&HostBindings::StaticOverload<"LuaTracertTool", "StartTrace", Fn<&Start1>, Fn<&Start2>, Fn<&Start3>>>("StartTrace")
        .Method<&LuaTracertTool::StopTrace>("StopTrace")
        .End();
}
