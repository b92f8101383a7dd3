#pragma once
// Lua class "VideoController".
namespace ZLua {
class LuaState;
}

class VideoControllerWrap {
public:
    static void Register(ZLua::LuaState& state);
};
