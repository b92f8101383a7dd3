#pragma once
// Lua class "UIImageMirror".
namespace ZLua {
class LuaState;
}

class Takrel_UIImageMirrorWrap {
public:
    static void Register(ZLua::LuaState& state);
};
