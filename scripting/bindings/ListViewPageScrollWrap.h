#pragma once
// Lua class "ListViewPageScroll".
namespace ZLua {
class LuaState;
}

class ListViewPageScrollWrap {
public:
    static void Register(ZLua::LuaState& state);
};
