#pragma once
// Lua class "UIPrefabLoader".
namespace ZLua {
class LuaState;
}

class UIPrefabLoaderWrap {
public:
    static void Register(ZLua::LuaState& state);
};
