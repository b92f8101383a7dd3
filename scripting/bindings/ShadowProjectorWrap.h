#pragma once
// Lua class "ShadowProjector".
namespace ZLua {
class LuaState;
}

class ShadowProjectorWrap {
public:
    static void Register(ZLua::LuaState& state);
};
