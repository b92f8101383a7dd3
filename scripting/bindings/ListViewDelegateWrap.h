#pragma once
// Lua class "ListViewDelegate".
namespace ZLua {
class LuaState;
}

class ListViewDelegateWrap {
public:
    static void Register(ZLua::LuaState& state);
};
