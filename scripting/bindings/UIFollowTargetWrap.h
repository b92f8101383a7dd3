#pragma once
// Lua class "UIFollowTarget".
namespace ZLua {
class LuaState;
}

class UIFollowTargetWrap {
public:
    static void Register(ZLua::LuaState& state);
};
