#pragma once
// Lua class "AttachObject".
namespace ZLua {
class LuaState;
}

class AttachObjectWrap {
public:
    static void Register(ZLua::LuaState& state);
};
