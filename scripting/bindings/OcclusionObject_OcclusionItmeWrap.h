/*
 * Declares the call that registers OcclusionObject.OcclusionItme with a Lua state.
 */
#pragma once
// Lua class "OcclusionObject.OcclusionItme".
namespace ZLua {
class LuaState;
}

class OcclusionObject_OcclusionItmeWrap {
public:
    static void Register(ZLua::LuaState& state);
};
