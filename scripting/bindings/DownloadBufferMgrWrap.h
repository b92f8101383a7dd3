#pragma once
// Lua class "DownloadBufferMgr (static table)".
namespace ZLua {
class LuaState;
}

class DownloadBufferMgrWrap {
public:
    static void Register(ZLua::LuaState& state);
};
