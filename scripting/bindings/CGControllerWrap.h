#pragma once
// Lua class "CGController".
namespace ZLua {
class LuaState;
}

class CGControllerWrap {
public:
    static void Register(ZLua::LuaState& state);
};
