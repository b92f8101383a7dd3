#pragma once
// Lua class "UI3DDisplay".
namespace ZLua {
class LuaState;
}

class Takrel_UI3DDisplayWrap {
public:
    static void Register(ZLua::LuaState& state);
};
