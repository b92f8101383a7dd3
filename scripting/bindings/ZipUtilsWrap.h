#pragma once
// Lua class "ZipUtils (static table)".
namespace ZLua {
class LuaState;
}

class ZipUtilsWrap {
public:
    static void Register(ZLua::LuaState& state);
};
