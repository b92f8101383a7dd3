#pragma once
// Lua static library "NetWorkState" (global module): one listener for network-state reports.
namespace ZLua {
class LuaState;
}

class Takrel_NetWorkStateWrap {
public:
    static void Register(ZLua::LuaState& state);
};
