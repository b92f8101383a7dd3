#pragma once
// Lua class "CameraFollow2".
namespace ZLua {
class LuaState;
}

class CameraFollow2Wrap {
public:
    static void Register(ZLua::LuaState& state);
};
