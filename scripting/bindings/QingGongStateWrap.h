#pragma once
// Lua enum "QingGongState".
namespace ZLua {
class LuaState;
}

class QingGongStateWrap {
public:
    static void Register(ZLua::LuaState& state);
};
