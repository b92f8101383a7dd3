#pragma once
// Lua class "VideoMovie".
namespace ZLua {
class LuaState;
}

class VideoMovieWrap {
public:
    static void Register(ZLua::LuaState& state);
};
