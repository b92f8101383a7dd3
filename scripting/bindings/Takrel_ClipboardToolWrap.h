#pragma once
// Lua static library "ClipboardTool" (global module): the device clipboard.
namespace ZLua {
class LuaState;
}

class Takrel_ClipboardToolWrap {
public:
    static void Register(ZLua::LuaState& state);
};
