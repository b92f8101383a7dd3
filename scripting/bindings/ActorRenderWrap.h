#pragma once
// Lua class "ActorRender".
namespace ZLua {
class LuaState;
}

class ActorRenderWrap {
public:
    static void Register(ZLua::LuaState& state);
};
