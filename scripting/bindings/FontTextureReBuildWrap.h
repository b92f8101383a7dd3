/*
 * Declares the registration entry for FontTextureReBuild without the binding headers.
 */
#pragma once
// Lua class "FontTextureReBuild".
namespace ZLua {
class LuaState;
}

class FontTextureReBuildWrap {
public:
    static void Register(ZLua::LuaState& state);
};
