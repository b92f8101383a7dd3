/*
 * Repeats the class declaration in the source file; change both together.
 */
#pragma once
// Lua class "CircleRawImage".
namespace ZLua {
class LuaState;
}

class Takrel_CircleRawImageWrap {
public:
    static void Register(ZLua::LuaState& state);
};
