#pragma once
// Lua class "Scheduler" (global module): the main-thread scheduler's static members.
namespace ZLua {
class LuaState;
}

class Takrel_SchedulerWrap {
public:
    static void Register(ZLua::LuaState& state);
};
