#pragma once
// Lua class "CurveMove".
namespace ZLua {
class LuaState;
}

class CurveMoveWrap {
public:
    static void Register(ZLua::LuaState& state);
};
