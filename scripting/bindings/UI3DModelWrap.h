#pragma once
// Lua class "UI3DModel".
namespace ZLua {
class LuaState;
}

class UI3DModelWrap {
public:
    static void Register(ZLua::LuaState& state);
};
