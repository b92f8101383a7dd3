#pragma once
// Lua class "ListenTrigger".
namespace ZLua {
class LuaState;
}

class ListenTriggerWrap {
public:
    static void Register(ZLua::LuaState& state);
};
