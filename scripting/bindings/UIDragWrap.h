#pragma once
// Lua class "UIDrag".
namespace ZLua {
class LuaState;
}

class UIDragWrap {
public:
    static void Register(ZLua::LuaState& state);
};
