#pragma once
// Lua class "FPSSampler".
namespace ZLua {
class LuaState;
}

class FPSSamplerWrap {
public:
    static void Register(ZLua::LuaState& state);
};
