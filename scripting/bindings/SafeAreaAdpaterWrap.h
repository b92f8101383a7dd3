#pragma once
// Lua class "SafeAreaAdpater".
namespace ZLua {
class LuaState;
}

class SafeAreaAdpaterWrap {
public:
    static void Register(ZLua::LuaState& state);
};
