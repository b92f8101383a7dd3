#pragma once
// Lua enum table "CalendarUnit" (global module): the repeat units of local notifications.
namespace ZLua {
class LuaState;
}

class Takrel_LocalNotification_CalendarUnitWrap {
public:
    static void Register(ZLua::LuaState& state);
};
