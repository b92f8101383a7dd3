#pragma once
// Lua class "GuideMask".
namespace ZLua {
class LuaState;
}

class GuideMaskWrap {
public:
    static void Register(ZLua::LuaState& state);
};
