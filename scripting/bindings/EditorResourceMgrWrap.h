#pragma once
// Lua class "EditorResourceMgr (static table)".
namespace ZLua {
class LuaState;
}

class EditorResourceMgrWrap {
public:
    static void Register(ZLua::LuaState& state);
};
