#pragma once
// Lua static library "StreamingAssets" (global module): reads files shipped in the package.
namespace ZLua {
class LuaState;
}

class Takrel_StreamingAssetsWrap {
public:
    static void Register(ZLua::LuaState& state);
};
