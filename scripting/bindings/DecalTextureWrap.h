#pragma once
// Lua class "DecalTexture".
namespace ZLua {
class LuaState;
}

class DecalTextureWrap {
public:
    static void Register(ZLua::LuaState& state);
};
