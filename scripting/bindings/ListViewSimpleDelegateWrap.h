#pragma once
// Lua class "ListViewSimpleDelegate".
namespace ZLua {
class LuaState;
}

class ListViewSimpleDelegateWrap {
public:
    static void Register(ZLua::LuaState& state);
};
