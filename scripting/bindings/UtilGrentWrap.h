#pragma once
// Lua static table "UtilGrent" (global module): the scripts' web, file, cache and screenshot helpers.
namespace ZLua {
class LuaState;
}

class UtilGrentWrap {
public:
    static void Register(ZLua::LuaState& state);
};
