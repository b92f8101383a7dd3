/*
 * Declares the registration entry for EmojiText; LuaState stays an incomplete type.
 */
#pragma once
// Lua class "EmojiText".
namespace ZLua {
class LuaState;
}

class EmojiTextSpace_EmojiTextWrap {
public:
    static void Register(ZLua::LuaState& state);
};
