#pragma once
// Lua class "SimpleShadow".
namespace ZLua {
class LuaState;
}

class Takrel_SimpleShadowWrap {
public:
    static void Register(ZLua::LuaState& state);
};
