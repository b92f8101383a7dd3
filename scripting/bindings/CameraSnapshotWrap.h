#pragma once
// Lua class "CameraSnapshot".
namespace ZLua {
class LuaState;
}

class CameraSnapshotWrap {
public:
    static void Register(ZLua::LuaState& state);
};
