#pragma once
// Lua class "FollowTarget".
namespace ZLua {
class LuaState;
}

class FollowTargetWrap {
public:
    static void Register(ZLua::LuaState& state);
};
