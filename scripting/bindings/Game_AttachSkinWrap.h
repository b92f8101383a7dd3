#pragma once
// Lua class "AttachSkin".
namespace ZLua {
class LuaState;
}

class Game_AttachSkinWrap {
public:
    static void Register(ZLua::LuaState& state);
};
