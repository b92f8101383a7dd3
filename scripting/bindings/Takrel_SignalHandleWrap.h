#pragma once
// Lua class "SignalHandle".
namespace ZLua {
class LuaState;
}

class Takrel_SignalHandleWrap {
public:
    static void Register(ZLua::LuaState& state);
};
