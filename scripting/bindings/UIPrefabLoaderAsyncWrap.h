#pragma once
// Lua class "UIPrefabLoaderAsync".
namespace ZLua {
class LuaState;
}

class UIPrefabLoaderAsyncWrap {
public:
    static void Register(ZLua::LuaState& state);
};
