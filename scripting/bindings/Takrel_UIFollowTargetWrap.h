#pragma once
// Lua class "UIFollowTarget (the framework's follower)".
namespace ZLua {
class LuaState;
}

class Takrel_UIFollowTargetWrap {
public:
    static void Register(ZLua::LuaState& state);
};
