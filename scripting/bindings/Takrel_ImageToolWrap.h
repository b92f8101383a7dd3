#pragma once
// Lua static library "ImageTool" (global module): the photo permission and the photo album.
namespace ZLua {
class LuaState;
}

class Takrel_ImageToolWrap {
public:
    static void Register(ZLua::LuaState& state);
};
