#pragma once
// Lua class "ProfilerTools".
namespace ZLua {
class LuaState;
}

class ProfilerToolsWrap {
public:
    static void Register(ZLua::LuaState& state);
};
