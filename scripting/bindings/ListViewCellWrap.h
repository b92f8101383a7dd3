#pragma once
// Lua class "ListViewCell".
namespace ZLua {
class LuaState;
}

class ListViewCellWrap {
public:
    static void Register(ZLua::LuaState& state);
};
