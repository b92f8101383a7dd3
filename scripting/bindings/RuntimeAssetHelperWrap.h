#pragma once
// Lua class "RuntimeAssetHelper (static table)".
namespace ZLua {
class LuaState;
}

class RuntimeAssetHelperWrap {
public:
    static void Register(ZLua::LuaState& state);
};
