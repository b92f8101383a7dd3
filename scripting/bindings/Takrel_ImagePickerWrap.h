#pragma once
// Lua static library "ImagePicker" (global module): camera and photo-library picks.
namespace ZLua {
class LuaState;
}

class Takrel_ImagePickerWrap {
public:
    static void Register(ZLua::LuaState& state);
};
