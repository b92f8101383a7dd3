#pragma once
// Lua class "AssetID".
namespace ZLua {
class LuaState;
}

class Takrel_AssetIDWrap {
public:
    static void Register(ZLua::LuaState& state);
};
