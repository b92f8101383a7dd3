#pragma once
// Lua class "AnimatorCull".
namespace ZLua {
class LuaState;
}

class AnimatorCullWrap {
public:
    static void Register(ZLua::LuaState& state);
};
