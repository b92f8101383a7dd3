#pragma once
// Lua class "CameraFollow".
namespace ZLua {
class LuaState;
}

class CameraFollowWrap {
public:
    static void Register(ZLua::LuaState& state);
};
