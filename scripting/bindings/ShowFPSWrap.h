#pragma once
// Lua class "ShowFPS".
namespace ZLua {
class LuaState;
}

class ShowFPSWrap {
public:
    static void Register(ZLua::LuaState& state);
};
