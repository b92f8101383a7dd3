#pragma once
// Lua class "PageView".
namespace ZLua {
class LuaState;
}

class Takrel_PageViewWrap {
public:
    static void Register(ZLua::LuaState& state);
};
