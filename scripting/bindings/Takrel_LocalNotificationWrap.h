#pragma once
// Lua static library "LocalNotification" (global module): local notifications, once or repeating.
namespace ZLua {
class LuaState;
}

class Takrel_LocalNotificationWrap {
public:
    static void Register(ZLua::LuaState& state);
};
