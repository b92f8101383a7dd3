#pragma once
// Lua class "ListViewPageScroll2".
namespace ZLua {
class LuaState;
}

class ListViewPageScroll2Wrap {
public:
    static void Register(ZLua::LuaState& state);
};
