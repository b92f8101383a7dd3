#pragma once
// Lua class "Swaychain".
namespace ZLua {
class LuaState;
}

class SwaychainWrap {
public:
    static void Register(ZLua::LuaState& state);
};
