#pragma once
// Lua static library "DeviceTool" (global module): device and package queries, brightness, safe areas.
namespace ZLua {
class LuaState;
}

class Takrel_DeviceToolWrap {
public:
    static void Register(ZLua::LuaState& state);
};
