#pragma once
// Lua class "EventDispatcher".
namespace ZLua {
class LuaState;
}

class EventDispatcherWrap {
public:
    static void Register(ZLua::LuaState& state);
};
