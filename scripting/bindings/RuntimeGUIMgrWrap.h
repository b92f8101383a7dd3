#pragma once
// Lua class "RuntimeGUIMgr".
namespace ZLua {
class LuaState;
}

class RuntimeGUIMgrWrap {
public:
    static void Register(ZLua::LuaState& state);
};
