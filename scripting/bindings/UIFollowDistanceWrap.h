#pragma once
// Lua class "UIFollowDistance".
namespace ZLua {
class LuaState;
}

class UIFollowDistanceWrap {
public:
    static void Register(ZLua::LuaState& state);
};
