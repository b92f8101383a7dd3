#pragma once
// Lua class "LockRotation".
namespace ZLua {
class LuaState;
}

class LockRotationWrap {
public:
    static void Register(ZLua::LuaState& state);
};
