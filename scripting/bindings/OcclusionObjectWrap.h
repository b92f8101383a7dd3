#pragma once
// Lua class "OcclusionObject".
namespace ZLua {
class LuaState;
}

class OcclusionObjectWrap {
public:
    static void Register(ZLua::LuaState& state);
};
