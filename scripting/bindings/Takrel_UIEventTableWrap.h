#pragma once
// Lua class "UIEventTable".
namespace ZLua {
class LuaState;
}

class Takrel_UIEventTableWrap {
public:
    static void Register(ZLua::LuaState& state);
};
