#pragma once
// Lua class "WriteHandle (value type)".
namespace ZLua {
class LuaState;
}

class RuntimeAssetHelper_WriteHandleWrap {
public:
    static void Register(ZLua::LuaState& state);
};
