#pragma once
// Lua class "LuaDynamicAtlas (static table)".
namespace ZLua {
class LuaState;
}

class LuaDynamicAtlasWrap {
public:
    static void Register(ZLua::LuaState& state);
};
