#pragma once
// Lua class "Takrel.ListView".
namespace ZLua {
class LuaState;
}

class Takrel_ListViewWrap {
public:
    static void Register(ZLua::LuaState& state);
};
