#pragma once
// Lua class "BackgroundDome".
namespace ZLua {
class LuaState;
}

class BackgroundDomeWrap {
public:
    static void Register(ZLua::LuaState& state);
};
