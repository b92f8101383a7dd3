/*
 * Declares the registration entry for AttachSkinObject; LuaState stays incomplete.
 */
#pragma once
// Lua class "AttachSkinObject".
namespace ZLua {
class LuaState;
}

class Game_AttachSkinObjectWrap {
public:
    static void Register(ZLua::LuaState& state);
};
