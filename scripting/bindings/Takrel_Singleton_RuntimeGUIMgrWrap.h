#pragma once
// Lua class "Singleton_RuntimeGUIMgr (module Takrel)".
namespace ZLua {
class LuaState;
}

class Takrel_Singleton_RuntimeGUIMgrWrap {
public:
    static void Register(ZLua::LuaState& state);
};
