#pragma once
// Lua class "TrailRendererController".
namespace ZLua {
class LuaState;
}

class TrailRendererControllerWrap {
public:
    static void Register(ZLua::LuaState& state);
};
