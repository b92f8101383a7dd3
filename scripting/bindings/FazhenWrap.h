#pragma once
// Lua class "Fazhen".
namespace ZLua {
class LuaState;
}

class FazhenWrap {
public:
    static void Register(ZLua::LuaState& state);
};
