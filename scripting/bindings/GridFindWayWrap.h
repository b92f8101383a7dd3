#pragma once
// Lua class "GridFindWay".
namespace ZLua {
class LuaState;
}

class GridFindWayWrap {
public:
    static void Register(ZLua::LuaState& state);
};
