#pragma once
// Lua class "LoopScene".
namespace ZLua {
class LuaState;
}

class LoopSceneWrap {
public:
    static void Register(ZLua::LuaState& state);
};
