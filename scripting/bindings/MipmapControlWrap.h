#pragma once
// Lua class "MipmapControl".
namespace ZLua {
class LuaState;
}

class MipmapControlWrap {
public:
    static void Register(ZLua::LuaState& state);
};
