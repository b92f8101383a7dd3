/*
 * Declares the registration entry for EmojiTableObject without the Lua binding headers.
 */
#pragma once
// Lua class "EmojiTableObject".
namespace ZLua {
class LuaState;
}

class EmojiTableObjectWrap {
public:
    static void Register(ZLua::LuaState& state);
};
